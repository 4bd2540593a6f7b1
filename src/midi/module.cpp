#include "midi/midi.h"

// The loadable module's entry point; the program finds it by name.
extern "C" __attribute__((visibility("default"))) const fretloom::midi::Functions* fretloom_midi_functions()
{
    return &fretloom::midi::LinkedFunctions();
}
