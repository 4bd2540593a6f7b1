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

// Top of string t's row (1 = top row .. 6 = bottom row).
constexpr int StringRowTop(int string) { return 5880 + 360 * (string - 1); }

// The string that marker slot s (0..17) lies on: the bottom string owns slots 0..2.
constexpr int StringOfSlot(int slot) { return kStringCount - slot / kRunsPerString; }

// String t's slots, one per run, lowest frets first.
constexpr std::array<int, kRunsPerString> SlotsOfString(int string)
{
    const int first = kRunsPerString * (kStringCount - string);
    return {first, first + 1, first + 2};
}

// The slot that detection reads the selection from: string 1's last run.
inline constexpr int kDetectionSlot = SlotsOfString(1)[kRunsPerString - 1];

// Top of the markers in slot s: the top of their string's row.
constexpr int SlotTop(int slot) { return StringRowTop(StringOfSlot(slot)); }

// Per run and note: the fret where that marker stands on a string whose open note is given, or
// nothing when the run has no fret of that note. Run r holds frets 12r - open .. 12r + 11 - open,
// so the runs split where the note order wraps from G to Ab and each fret gets exactly one marker.
using StringPlacement = std::array<std::array<std::optional<int>, kNoteCount>, kRunsPerString>;
StringPlacement PlaceString(NoteIndex open);

}  // namespace fretloom::music
