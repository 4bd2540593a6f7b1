#include "practice/progress.h"

// The loadable module's entry point; the program finds it by name.
extern "C" __attribute__((visibility("default"))) const fretloom::practice::Functions* fretloom_practice_functions()
{
    return &fretloom::practice::LinkedFunctions();
}
