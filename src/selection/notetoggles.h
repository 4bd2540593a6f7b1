#pragma once

namespace fretloom::app {
class frmMain;
}

namespace fretloom::selection {

// A note button: back to "Custom Scale" (which clears a preset's colours when it was shown), then
// flip each of the note's markers between plain and selected, and empty the detected scale's name.
void ToggleNote(app::frmMain& form, int note);

// "Clear": every marker plain, "Custom Scale" selected, the detected scale's name emptied.
void ClearNotes(app::frmMain& form);

// "Enharmonics": switches the five notes between the naturals between flat and sharp names on
// their markers and buttons.
void SwitchNoteNames(app::frmMain& form);

}  // namespace fretloom::selection
