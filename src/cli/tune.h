#pragma once

#include <string>

// "fretloom tune": listening through the module that holds the audio input and the detector.
namespace fretloom::cli {

struct TuneRequest {
    std::string input;    // a source's name; empty for the default input
    bool once = false;    // print the first steady reading and end
    bool sharp = false;   // name notes with sharps
    bool inputs = false;  // list the inputs instead of listening
};

// Runs the request, printing to stdout. Returns false, with why in error, when the module, the
// sound server or the input cannot be used; otherwise it returns when done (with once or inputs)
// and listens until the process is interrupted.
bool Tune(const TuneRequest& request, std::string& error);

}  // namespace fretloom::cli
