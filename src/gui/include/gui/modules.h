#pragma once

#include <QString>

namespace fretloom::gui {

// The path of one of the program's loadable modules (e.g. "fretloom_synth.so"): below the program
// in the build tree, beside its bin/ folder when installed.
QString ModuleBesideProgram(const QString& fileName);

}  // namespace fretloom::gui
