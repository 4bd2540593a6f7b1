#pragma once

#include <array>

#include "app/controls.h"
#include "music/fretboard.h"

namespace fretloom::app {

class frmMain;

// Sets the Left of the 24 fret wires.
void LayOutFretWires(std::array<PictureBox, music::kFretWireCount>& imgFret);

// Lays out the fret wires, then fills the ten lists in order and selects the first defaults
// (standard tuning string by string, key "E", "Custom Scale"); each selection runs its handler.
void InitializeMainForm(frmMain& form);

}  // namespace fretloom::app
