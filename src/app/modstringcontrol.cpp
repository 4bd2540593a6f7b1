/*
 * Places one string's note markers. It resets every fret column's position, then for each run it
 * moves each note's marker in that run's slot to the fret PlaceString gives, or off the board when
 * the run has no fret for that note.
 */
#include "app/modstringcontrol.h"

#include "app/frmmain.h"
#include "music/fretboard.h"

namespace fretloom::app {

void PlaceStringNotes(frmMain& form, const ComboBox& list, std::uint8_t a, std::uint8_t b, std::uint8_t c)
{
    for (int f = 0; f < music::kFretColumnCount; ++f)
        form.lblFret[static_cast<std::size_t>(f)].left = music::FretColumnLeft(f);

    const int open = list.ListIndex();
    // An unselected open-note list returns after the columns are reset, leaving that string's
    // markers where they were.
    if (!music::IsNote(open))
        return;

    const music::StringPlacement placement = music::PlaceString(open);
    const std::uint8_t slots[music::kRunsPerString] = {a, b, c};
    for (int r = 0; r < music::kRunsPerString; ++r) {
        for (int k = 0; k < music::kNoteCount; ++k) {
            const auto fret = placement[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)];
            form.Markers(k)[slots[r]].left = fret ? music::FretColumnLeft(*fret) : music::OffBoardLeft;
        }
    }
}

}  // namespace fretloom::app
