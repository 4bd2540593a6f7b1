#pragma once

#include <optional>

#include <QString>

namespace fretloom::cli {

// What the arguments ask for: a command, which has then run, or the window.
struct Launch {
    std::optional<int> exitStatus;  // set when a command ran or the arguments were bad: end with it
    QString file;                   // a board for the window to open; empty for none
};

// Reads the arguments before any application object exists. Runs "detect", "find", "board", the chord
// commands "chord", "chords" and "shapes", "tune", the practice commands "quiz" and "stats", --help
// and --version with no display and no window toolkit, printing to stdout; bad arguments, and an
// input that cannot be listened to, get one message on stderr and status 2.
Launch Dispatch(int argc, char* argv[]);

}  // namespace fretloom::cli
