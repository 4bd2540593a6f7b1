#include "synth/engine.h"

// The loadable module's entry point; the program finds it by name.
extern "C" __attribute__((visibility("default"))) fretloom::synth::Engine*
fretloom_synth_open(const fretloom::synth::Options* options, std::string* error)
{
    return fretloom::synth::Open(*options, *error).release();
}
