#include "fretboard/modstringcontrol.h"

#include "app/frmmain.h"
#include "fretboard/geometry.h"

namespace fretloom::fretboard {

void PlaceStringNotes(app::frmMain& form, const app::ComboBox& list, std::uint8_t& a, std::uint8_t& b,
                      std::uint8_t& c)
{
    for (int f = 0; f < app::kFretNumbers; ++f)
        form.lblFret[static_cast<std::size_t>(f)].left = FretColumnLeft(f);

    const int n = list.ListIndex();
    if (n < 0 || n > 11)
        return;

    // Run r takes the notes of frets 12r - n .. 12r + 11 - n, so the runs split where the note
    // order wraps from G to Ab and each fret column gets exactly one marker.
    const std::uint8_t slots[3] = {a, b, c};
    for (int r = 0; r < 3; ++r) {
        for (int k = 0; k < app::kNotes; ++k) {
            const int f = 12 * r + k - n;
            form.Markers(k)[slots[r]].left = (f >= 0 && f <= 24) ? FretColumnLeft(f) : OffBoardLeft;
        }
    }
}

}  // namespace fretloom::fretboard
