/*
 * Recolours every note marker from the scale and key lists. A valid scale index replaces the
 * caller's flags with that scale's offsets, so the flags passed in are used only when no scale
 * index is chosen.
 */
#include "app/modscalepresets.h"

#include <optional>

#include "app/colors.h"
#include "app/frmmain.h"
#include "music/catalogue.h"
#include "music/colouring.h"

namespace fretloom::app {

void ApplyScalePreset(frmMain& form, music::NoteSet& flags)
{
    const int scale = form.cboScales.ListIndex();
    if (music::IsScaleIndex(scale))
        flags = music::Scale(scale).offsets;

    const int key = form.cboKey.ListIndex();
    // With no valid key chosen, PresetMarks gets nullopt rather than an out-of-range index.
    const music::NoteMarks marks =
        music::PresetMarks(music::IsNote(key) ? std::optional<music::NoteIndex>(key) : std::nullopt, flags);
    for (int note = 0; note < music::kNoteCount; ++note)
        for (auto& marker : form.Markers(note))
            marker.foreColor = ColorOf(marks[static_cast<std::size_t>(note)]);
}

}  // namespace fretloom::app
