#pragma once

#include <QString>

namespace fretloom::launcher {

// The window program lives in a module of its own, so that the commands, which answer in the
// terminal, load nothing of the window toolkit. The module exports one function under this name.
inline constexpr const char* kWindowEntry = "fretloom_window_main";
inline constexpr const char* kWindowModule = "fretloom_window.so";

// Runs the window until it ends and returns the exit status. argc and argv are main's own (the
// toolkit keeps them); file is a board to open, or empty for none.
using WindowMain = int (*)(int& argc, char** argv, const QString& file);

}  // namespace fretloom::launcher
