#pragma once

#include <QString>

#include "printing/printing.h"

namespace fretloom::gui {

// SVG drawings and printing, from the module that holds them, loaded the first time either is
// wanted. Null, with the reason in *why, when the module cannot be loaded.
const printing::Functions* Printing(QString* why);
// Where Printing() loads the module from from now on; empty finds it beside the program.
void SetPrintingModule(const QString& path);

}  // namespace fretloom::gui
