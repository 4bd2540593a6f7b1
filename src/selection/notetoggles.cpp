#include "selection/notetoggles.h"

#include "app/frmmain.h"
#include "music/notes.h"
#include "selection/colours.h"

namespace fretloom::selection {

void ToggleNote(app::frmMain& form, int note)
{
    // Raises the preset colouring only when another scale was shown, so toggles made while
    // "Custom Scale" is shown build up a selection.
    form.cboScales.SetListIndex(0);

    // Marker by marker, from each marker's own colour: anything not plain turns plain.
    for (auto& marker : form.Markers(note))
        marker.foreColor = marker.foreColor == ColorPlain ? ColorSelected : ColorPlain;

    form.lblScale.caption.clear();
}

void ClearNotes(app::frmMain& form)
{
    for (int slot = 0; slot < app::kMarkerSlots; ++slot)
        for (int note = 0; note < app::kNotes; ++note)
            form.Markers(note)[static_cast<std::size_t>(slot)].foreColor = ColorPlain;
    form.cboScales.SetListIndex(0);
    form.lblScale.caption.clear();
}

void SwitchNoteNames(app::frmMain& form)
{
    const bool sharp = !form.SharpNames;
    for (int note : {0, 2, 5, 7, 10})
        form.NoteToggle(note).caption = music::NoteName(note, sharp);
    for (int slot = 0; slot < app::kMarkerSlots; ++slot)
        for (int note : {0, 2, 5, 7, 10})
            form.Markers(note)[static_cast<std::size_t>(slot)].caption = music::NoteName(note, sharp);
    form.SharpNames = sharp;
}

}  // namespace fretloom::selection
