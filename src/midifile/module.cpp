#include "midifile/midifile.h"

// The loadable module's entry point; the program finds it by name.
extern "C" __attribute__((visibility("default"))) const fretloom::midifile::Functions* fretloom_midifile_functions()
{
    return &fretloom::midifile::LinkedFunctions();
}
