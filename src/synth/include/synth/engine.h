#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

// The guitar synthesizer behind a small interface of its own. The program never links the
// synthesizer library: it loads the module that holds it (kOpenSymbol) when sound is first
// wanted, so none of that library's dependencies load before the first frame.
namespace fretloom::synth {

// General MIDI program 26, "Acoustic Guitar (steel)", counted from 0.
inline constexpr int kSteelStringGuitar = 25;
// Not a program: the General MIDI percussion channel, where each key is a drum (76 a high wood
// block, 77 a low one, 37 a side stick), as a metronome clicks.
inline constexpr int kPercussion = 128;

// One note: a MIDI key, when it starts after the request and how long it is held, and the General
// MIDI program (counted from 0) that sounds it.
struct Note {
    int pitch = 0;
    int startMs = 0;
    int lengthMs = 0;
    int velocity = 100;
    int program = kSteelStringGuitar;
};

struct Options {
    // A soundfont file; empty takes the synthesizer's default General MIDI soundfont.
    std::string soundfont;
    // An audio driver by the synthesizer's name for it; "auto" takes the first of the desktop's
    // drivers that opens; empty opens none, and the caller renders with Engine::Render.
    std::string driver = "auto";
    int periodFrames = 256;
};

class Engine {
public:
    virtual ~Engine() = default;
    // Schedules notes relative to the next rendered frame; safe from any thread.
    virtual void Play(std::span<const Note> notes) = 0;
    // Drops every scheduled note and stops every sounding one at once; every loop ends.
    virtual void Silence() = 0;
    // A pattern that repeats every periodMs until it is stopped, each note's start within the period:
    // a metronome, a drone, a progression played over and over. The first period starts startMs after
    // the next rendered frame; each later one exactly periodMs of frames after it, on the engine's
    // clock, however late the caller is. A loop of the same id is replaced. Returns the frame on which
    // the first period starts. Safe from any thread.
    virtual std::int64_t StartLoop(int id, std::span<const Note> pattern, int periodMs, int startMs = 0) = 0;
    // Ends loop id: its notes not yet begun are dropped and those sounding end now.
    virtual void StopLoop(int id) = 0;
    // Renders frames of stereo audio; for an engine opened without a driver.
    virtual void Render(float* left, float* right, int frames) = 0;
    // Frames rendered so far, by Render or by the driver: the engine's clock.
    virtual std::int64_t RenderedFrames() const = 0;
    virtual int SampleRate() const = 0;
    // Frames per driver period; 0 without a driver.
    virtual int PeriodFrames() const = 0;
    // The driver that opened, or empty.
    virtual std::string Driver() const = 0;
};

// Opens an engine, or returns null and says why in error. Never writes to stdout or stderr.
std::unique_ptr<Engine> Open(const Options& options, std::string& error);

// The module's one entry point: Open with a raw pointer, so that nothing but the C calling
// convention crosses the boundary of the loaded module. The engine is deleted by the caller.
using OpenFunction = Engine* (*)(const Options* options, std::string* error);
inline constexpr const char* kOpenSymbol = "fretloom_synth_open";

}  // namespace fretloom::synth
