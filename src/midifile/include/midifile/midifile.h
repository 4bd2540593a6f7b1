#pragma once

#include <string>

#include "music/progressions.h"

// Writing Standard MIDI Files. libsmf lives in a module that the program loads the first time it
// writes one (kFunctionsSymbol), so that no other command loads it. What a file holds is the music
// layer's (music::Song); the module only writes it.
namespace fretloom::midifile {

struct Functions {
    // Writes song to path as a Standard MIDI File of one track: the tempo, 4/4, the program, then
    // the notes on channel 1. The file is written beside path and takes its place only when whole.
    // False, with why in error ("the folder “x” cannot be written: Permission denied").
    bool (*write)(const music::Song& song, const std::string& path, std::string& error);
};

// const Functions* fretloom_midifile_functions(): the module's one entry point.
using FunctionsFunction = const Functions* (*)();
inline constexpr const char* kFunctionsSymbol = "fretloom_midifile_functions";
inline constexpr const char* kModuleFile = "fretloom_midifile.so";

// The functions themselves, for what links the module's code directly (the tests).
const Functions& LinkedFunctions();

}  // namespace fretloom::midifile
