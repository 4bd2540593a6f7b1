/*
 * Reads board state back out of the main window: which notes are marked, judged by each note's
 * marker in the detection slot, and the open notes and pitches of every string.
 */
#include "app/selection.h"

#include "app/colors.h"
#include "app/frmmain.h"
#include "music/fretboard.h"

namespace fretloom::app {

music::NoteSet SelectedNotes(const frmMain& form)
{
    music::NoteSet selected;
    for (int note = 0; note < music::kNoteCount; ++note)
        if (MarkOf(form.Markers(note)[music::kDetectionSlot].foreColor) != music::Mark::Plain)
            selected = selected.With(note);
    return selected;
}

std::optional<OpenStrings> OpenStringsOf(const frmMain& form)
{
    OpenStrings strings;
    for (int string = 1; string <= form.Strings(); ++string) {
        const int open = form.StringList(string).ListIndex();
        // One unset string list makes the whole tuning unavailable, never a partial one.
        if (!music::IsNote(open))
            return std::nullopt;
        strings.notes.push_back(open);
        strings.pitches.push_back(music::OpenPitch(form.Instrument(), string, open));
    }
    return strings;
}

}  // namespace fretloom::app
