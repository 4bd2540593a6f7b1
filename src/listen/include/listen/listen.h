#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "music/tuner.h"

// Hearing: audio input from the sound server and a pitch detector. Both live in a module that the
// program loads the first time it listens (kFunctionsSymbol), so the sound server's client library
// and the FFT library cost the start-up nothing. The module estimates; what an estimate means
// (gates, smoothing, notes, strings) is the music layer's (music/tuner.h).
namespace fretloom::listen {

// One input the sound server offers: a microphone, a line input, or the monitor of an output.
struct Source {
    std::string name;         // what InputOptions::source takes
    std::string description;  // for people
    bool monitor = false;     // it hears what an output plays
    bool isDefault = false;   // the server's default input
};

struct InputOptions {
    std::string source;      // a source's name; empty takes the server's default input
    int sampleRate = 48000;  // the server converts from the source's own rate
    // The server hands the samples over this many at a time: 10.7 ms at 48 kHz. Shorter periods
    // wake the program more often and cost more than the detector itself.
    int periodFrames = 512;
};

struct DetectorOptions {
    int sampleRate = 48000;
    double lowestHz = 60;     // sets the window: 2048 samples at 48 kHz down to 47 Hz, 4096 below
    double highestHz = 1400;  // fret 24 of the high E string is 1319 Hz
    double threshold = 0.8;   // a period's lobe within this share of the highest wins when it comes first
};

// An estimate is made every this many frames: 2.7 ms at 48 kHz. The tracker's runs of estimates
// (music::TunerGates::frames) are counted in these.
inline constexpr int kHopFrames = 128;

class Input;     // an open input, made by open
class Detector;  // a detector and its window, made by newDetector

struct Functions {
    // Opens an input delivering mono float samples at options.sampleRate, or returns null and
    // says why in error ("the input “x” cannot be opened: there is no such input").
    Input* (*open)(const InputOptions& options, std::string& error);
    // Reads exactly count frames, waiting for them. False, with why in error, when the input failed.
    bool (*read)(Input* input, float* frames, int count, std::string& error);
    void (*close)(Input* input);
    // The server's inputs, the default one marked. False, with why in error, when there is no server.
    bool (*sources)(std::vector<Source>& sources, std::string& error);

    Detector* (*newDetector)(const DetectorOptions& options);
    // Adds the newest count frames to the detector's window and estimates the window's pitch; the
    // level is that of the newest frames. Count may be anything up to the window.
    music::PitchEstimate (*detect)(Detector* detector, const float* frames, int count);
    // The window in samples, the first part of the latency from a note to its reading.
    int (*windowFrames)(const Detector* detector);
    void (*deleteDetector)(Detector* detector);
};

// const Functions* fretloom_listen_functions(): the module's one entry point.
using FunctionsFunction = const Functions* (*)();
inline constexpr const char* kFunctionsSymbol = "fretloom_listen_functions";
inline constexpr const char* kModuleFile = "fretloom_listen.so";

// The functions themselves, for what links the module's code directly (the tests).
const Functions& LinkedFunctions();

// The tracker's state after the frames of one read: an estimate every kHopFrames, each tracked in
// turn. Frames short of a whole hop at the end are not looked at.
inline music::TunerState Hear(const Functions& listening, Detector* detector, std::span<const float> frames,
                              music::TunerState state, const music::TunerGates& gates)
{
    for (std::size_t at = 0; at + kHopFrames <= frames.size(); at += kHopFrames)
        state = music::TrackPitch(std::move(state), listening.detect(detector, &frames[at], kHopFrames), gates);
    return state;
}

}  // namespace fretloom::listen
