#pragma once

#include "music/noteset.h"

namespace fretloom::app {

class frmMain;

// Recolours all 216 markers from the key and scale lists: the key's markers tonic, the scale's
// other notes selected, the rest plain. Rewrites flags from the catalogue when a scale is selected
// and keeps them as they are when none is.
void ApplyScalePreset(frmMain& form, music::NoteSet& flags);

}  // namespace fretloom::app
