#include "listen/listen.h"

// The loadable module's entry point; the program finds it by name.
extern "C" __attribute__((visibility("default"))) const fretloom::listen::Functions* fretloom_listen_functions()
{
    return &fretloom::listen::LinkedFunctions();
}
