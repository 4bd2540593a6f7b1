/*
 * Maps frets to horizontal positions on the board and back, and finds where each note falls along
 * a string.
 */
#include "music/fretboard.h"

#include <cstdlib>

namespace fretloom::music {

namespace {

constexpr std::array<int, kFretColumnCount> kFretColumnLeft = {
    590,   1000,  1800,  2600,  3370,  4150,  4920,  5660,  6355,  7025,  7690,  8370, 8995,
    9580,  10175, 10730, 11280, 11820, 12315, 12790, 13270, 13720, 14130, 14560, 14940};

// The wires were laid out in 16-bit arithmetic; the closed form stays inside it.
static_assert(FretWireLeft(kFretWireCount - 1) <= 32767);

}  // namespace

int FretColumnLeft(int fret) { return kFretColumnLeft.at(static_cast<std::size_t>(fret)); }

int FretAtLeft(int left)
{
    // Nearest column by distance; the strict comparison lets a tie go to the lower fret.
    int best = 0;
    for (int f = 1; f <= kLastFret; ++f)
        if (std::abs(FretColumnLeft(f) - left) < std::abs(FretColumnLeft(best) - left))
            best = f;
    return best;
}

StringPlacement PlaceString(NoteIndex open)
{
    StringPlacement placement{};
    for (int r = 0; r < kRunsPerString; ++r) {
        for (int k = 0; k < kNoteCount; ++k) {
            // The fret of note k in the r-th run of twelve above the open note: an open note of 4
            // puts note 4 at fret 0 and note 0 at fret 8 in run 1; frets off the board are
            // skipped.
            const int f = kNoteCount * r + k - Mod12(open);
            if (f >= 0 && f <= kLastFret)
                placement[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)] = f;
        }
    }
    return placement;
}

}  // namespace fretloom::music
