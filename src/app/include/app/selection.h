#pragma once

#include "music/noteset.h"

namespace fretloom::app {

class frmMain;

// The selection as the markers of the detection slot show it: every note not plain there.
music::NoteSet SelectedNotes(const frmMain& form);

}  // namespace fretloom::app
