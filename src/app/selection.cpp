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

}  // namespace fretloom::app
