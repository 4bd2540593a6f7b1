#pragma once

#include <array>
#include <optional>

#include "music/notes.h"
#include "music/tunings.h"

// Where the pieces of the fretboard stand, in twips from the main window's top-left corner, and
// which marker of each note stands at which fret.
namespace fretloom::music {

inline constexpr int kFretColumnCount = kLastFret + 1;  // frets 0..24, each with a column and a number
inline constexpr int kFretWireCount = 24;
// Each note has three markers on every string, one per run of twelve frets.
inline constexpr int kRunsPerString = 3;
inline constexpr int kMarkerSlotCount = kRunsPerString * kStringCount;
// Boards of other instruments have up to eight strings; the designed six use the first 18 slots.
inline constexpr int kMostMarkerSlots = kRunsPerString * 8;

inline constexpr int kBoardTop = 5760;
inline constexpr int kBoardHeight = 2280;
inline constexpr int kFretNumberTop = 5400;
inline constexpr int kMarkerWidth = 300;
inline constexpr int kMarkerHeight = 255;
inline constexpr int kWireWidth = 90;
inline constexpr int kWireDesignLeft = 960;

// Parking Left for a marker whose note has no fret in its slot: right of the 15360-twip client area.
inline constexpr int OffBoardLeft = 16000;

// Left of the markers and the fret number of fret f, 0..24. A measured table, not a formula.
// Throws std::out_of_range for any other fret.
int FretColumnLeft(int fret);

// The fret whose column Left is nearest to left.
int FretAtLeft(int left);

// Left of fret wire w (0..23): 817 twips apart at the nut, each next gap 20 twips narrower.
constexpr int FretWireLeft(int wire) { return 1500 + 817 * wire - 10 * wire * (wire - 1); }

// Where the rows of a board with a number of strings stand. Six strings stand as designed. Fewer
// keep the designed band and stand in its middle, so nothing else moves; seven grow the band
// downwards into the gap above the note toggles, and eight also rise a little and stand closer,
// each row still taller than a tuning list.
struct BoardRows {
    int boardTop = kBoardTop;          // the headstock's and the wires' top
    int boardHeight = kBoardHeight;    // and their height
    int fretNumberTop = kFretNumberTop;
    int firstRowTop = 5880;            // the top row's markers and tuning list
    int rowPitch = 360;                // from one row's top to the next
    bool operator==(const BoardRows&) const = default;
};

// The rows of a board of strings (4..8; any other count stands as six).
constexpr BoardRows RowsOf(int strings)
{
    BoardRows r;
    if (strings == 4 || strings == 5) {
        r.firstRowTop += (kStringCount - strings) * r.rowPitch / 2;
    } else if (strings == 7) {
        r.boardHeight += r.rowPitch;
    } else if (strings == 8) {
        r.rowPitch = 330;
        r.boardTop -= 120;
        r.fretNumberTop -= 120;
        r.firstRowTop -= 120;
        r.boardHeight = 120 + strings * r.rowPitch;
    }
    return r;
}

// Top of string t's row (1 = top row .. strings = bottom row).
constexpr int StringRowTop(int string, int strings = kStringCount)
{
    const BoardRows r = RowsOf(strings);
    return r.firstRowTop + r.rowPitch * (string - 1);
}

// The string that marker slot s lies on: the bottom string owns slots 0..2, the top string the last
// three in use. Slots past a board's strings lie on none (0).
constexpr int StringOfSlot(int slot, int strings = kStringCount)
{
    return slot < kRunsPerString * strings ? strings - slot / kRunsPerString : 0;
}

// String t's slots, one per run, lowest frets first.
constexpr std::array<int, kRunsPerString> SlotsOfString(int string, int strings = kStringCount)
{
    const int first = kRunsPerString * (strings - string);
    return {first, first + 1, first + 2};
}

// The slot that detection reads the selection from: string 1's last run. Every marker of a note
// has the same colour, so on any board this slot says what is selected.
inline constexpr int kDetectionSlot = SlotsOfString(1)[kRunsPerString - 1];

// Top of the markers in slot s: the top of their string's row.
constexpr int SlotTop(int slot, int strings = kStringCount) { return StringRowTop(StringOfSlot(slot, strings), strings); }

// Per run and note: the fret where that marker stands on a string whose open note is given, or
// nothing when the run has no fret of that note. Run r holds frets 12r - open .. 12r + 11 - open,
// so the runs split where the note order wraps from G to Ab and each fret gets exactly one marker.
using StringPlacement = std::array<std::array<std::optional<int>, kNoteCount>, kRunsPerString>;
StringPlacement PlaceString(NoteIndex open);

}  // namespace fretloom::music
