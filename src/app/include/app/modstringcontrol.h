#pragma once

#include <cstdint>

#include "app/controls.h"

namespace fretloom::app {

class frmMain;

// Puts the fret numbers at their columns, then moves the 36 markers of the string whose list is
// given (slots a, b, c) to the frets where their notes sound, parking the rest. No selection:
// only the fret numbers move.
void PlaceStringNotes(frmMain& form, const ComboBox& list, std::uint8_t a, std::uint8_t b, std::uint8_t c);

}  // namespace fretloom::app
