/*
 * Colours the markers for the chosen key and preset scale. Each slot's markers turn plain, the
 * scale's twelve degree flags are copied into flags, and each flagged degree above the key is
 * marked selected, with the key itself marked as tonic.
 */
#include "selection/modscalepresets.h"

#include "app/frmmain.h"
#include "music/catalogue.h"
#include "music/notes.h"
#include "selection/colours.h"

namespace fretloom::selection {

void ApplyScalePreset(app::frmMain& form, std::array<bool, 12>& flags)
{
    for (std::size_t slot = 0; slot < app::kMarkerSlots; ++slot) {
        const int key = form.cboKey.ListIndex();
        const bool keyed = key >= 0 && key <= 11;

        for (int note = 0; note < app::kNotes; ++note)
            form.Markers(note)[slot].foreColor = ColorPlain;

        const int scale = form.cboScales.ListIndex();
        // A scale index out of range leaves flags as the caller passed them, and those are used.
        if (scale >= 0 && scale < music::kScaleCount)
            flags = music::ScaleCatalogue()[static_cast<std::size_t>(scale)].flags();

        // Without a key from 0 to 11, the slot stays all plain.
        if (!keyed)
            continue;
        for (int d = 0; d < 12; ++d) {
            if (flags[static_cast<std::size_t>(d)])
                form.Markers(music::NoteAbove(key, d))[slot].foreColor = d == 0 ? ColorTonic : ColorSelected;
        }
    }
}

}  // namespace fretloom::selection
