#pragma once

#include <QFont>

namespace fretloom::gui {

// Makes the design's font faces resolve to metric-compatible free fonts where the originals are
// not installed. Safe to call more than once; needs the application object.
void InstallFontSubstitutes();

// The font of every control that has none of its own, and of the results window's printed lines.
QFont DefaultFont();

}  // namespace fretloom::gui
