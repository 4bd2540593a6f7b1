#pragma once

namespace fretloom::app {

class frmMain;

// Lays out the fret wires, then fills the ten lists in order and selects the first defaults
// (standard tuning string by string, key "E", "Custom Scale"); each selection runs its handler.
void InitializeMainForm(frmMain& form);

}  // namespace fretloom::app
