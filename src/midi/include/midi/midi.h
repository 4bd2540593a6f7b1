#pragma once

#include <cstdint>
#include <string>
#include <vector>

// MIDI input through the ALSA sequencer. It lives in a module that the program loads when it first
// listens for MIDI (kFunctionsSymbol), so the sound card library costs the start-up nothing. The
// module hands over the bytes of the messages it receives; what they mean is the music layer's
// (music/midi.h).
namespace fretloom::midi {

// A port of another client that the program's input hears.
struct Port {
    int client = 0;
    int port = 0;
    std::string name;  // for people: the port's name, after its client's where the port's leaves it out
};

class Sequencer;  // an open sequencer client, made by open

struct Functions {
    // Opens a sequencer client called clientName with one input port, connects every readable MIDI
    // port of the other clients to it, and goes on connecting ports as they appear. Null, and why in
    // error ("there is no /dev/snd/seq: ..."), when it cannot.
    Sequencer* (*open)(const char* clientName, std::string& error);
    // The file descriptors that become readable when something arrives.
    std::vector<int> (*descriptors)(Sequencer* sequencer);
    // Takes what has arrived without waiting: the MIDI bytes of every message, appended to bytes, and
    // whether the ports heard came or went. False, with why in error, when the sequencer failed.
    bool (*read)(Sequencer* sequencer, std::vector<std::uint8_t>& bytes, bool& portsChanged, std::string& error);
    // The ports heard now: those the program connected and those connected from outside (aconnect).
    std::vector<Port> (*ports)(Sequencer* sequencer);
    // The input port's address, as aconnect names it: client and port.
    void (*address)(const Sequencer* sequencer, int& client, int& port);
    void (*close)(Sequencer* sequencer);
};

// const Functions* fretloom_midi_functions(): the module's one entry point.
using FunctionsFunction = const Functions* (*)();
inline constexpr const char* kFunctionsSymbol = "fretloom_midi_functions";
inline constexpr const char* kModuleFile = "fretloom_midi.so";

// The functions themselves, for what links the module's code directly.
const Functions& LinkedFunctions();

}  // namespace fretloom::midi
