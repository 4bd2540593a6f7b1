#include "printing/printing.h"

// The loadable module's entry point; the program finds it by name.
extern "C" __attribute__((visibility("default"))) const fretloom::printing::Functions* fretloom_printing_functions()
{
    return &fretloom::printing::LinkedFunctions();
}
