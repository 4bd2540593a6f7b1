#pragma once

#include <optional>
#include <vector>

#include "music/noteset.h"

namespace fretloom::app {

class frmMain;

// The selection as the markers of the detection slot show it: every note not plain there.
music::NoteSet SelectedNotes(const frmMain& form);

// The board's strings as the tuning lists have them, string 1 first, with the pitch each sounds
// open on the form's instrument.
struct OpenStrings {
    std::vector<music::NoteIndex> notes;
    std::vector<int> pitches;
};
// None while a list of the instrument's strings shows no note.
std::optional<OpenStrings> OpenStringsOf(const frmMain& form);

}  // namespace fretloom::app
