#pragma once

namespace fretloom::gui {

// Call before building a menu bar, once the application object exists; calling again changes
// nothing. Keeps every menu bar in its window rather than in a desktop's global menu, and makes
// the application's style one that gives the menu bar's overflow button an icon drawn in code.
// Every other look stays the style's own. Without it, building a menu bar reads that icon from an
// image file, and guessing the file's format loads every image format plugin the system has (and
// Qt SVG with them) before the first frame.
void PrepareMenuBar();

}  // namespace fretloom::gui
