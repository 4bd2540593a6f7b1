#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "music/chords.h"
#include "music/notes.h"
#include "music/tunings.h"

// Where the hand plays a chord: voicings on a fretted instrument's strings, given their open
// pitches, so that any number of strings works, not only the guitar's six.
namespace fretloom::music {

inline constexpr int kMuted = -1;

struct ShapeOptions {
    int lastFret = kLastFret;
    int maxStretch = 4;       // frets from the lowest fretted note to the highest, both counted
    int maxFingers = 4;       // a barre across the lowest fretted fret counts as one
    int minStrings = 3;       // fewest strings that sound
    bool innerMutes = false;  // a muted string between sounding ones, which players rarely damp
    bool unisons = false;     // neighbouring strings on one pitch: the fretted one adds a stretch, not a note
};

// One voicing.
struct ChordShape {
    std::vector<int> frets;  // string 1 (the highest) first; 0 open, kMuted for a muted string
    int position = 0;        // the lowest fretted fret; 0 in open position: an open string sounds and
                             // every fretted note lies within maxStretch frets of the nut
    int strings = 0;         // how many strings sound
    int fingers = 0;         // ShapeFingers(frets)
    bool operator==(const ChordShape&) const = default;
};

// Shapes that lie in one stretch of the neck.
struct ShapeGroup {
    std::string name;  // "C shape" in standard tuning, after the open chord it moves; "Position 5" else
    char form = 0;     // 'C', 'A', 'G', 'E' or 'D' in standard tuning; 0 otherwise
    int first = 0;     // the positions it holds, both ends included
    int last = 0;
    std::vector<ChordShape> shapes;
};

struct ShapeSearch {
    std::vector<ShapeGroup> groups;
    std::string reason;  // why there is no shape; empty when there are shapes
};

// Where a CAGED form of a chord on root lies in standard tuning: its first fret (0 to 11) and how many
// frets it spans up to the next form. Forms are 'C', 'A', 'G', 'E' and 'D'; none for any other letter.
struct FormStretch {
    int first = 0;
    int frets = 0;
};
std::optional<FormStretch> CagedForm(char form, NoteIndex root);

// The open pitches of a six-string tuning, string 1 first, as pitch.h places them.
std::vector<int> OpenPitches(const Tuning& tuning);

// True for the guitar's standard tuning, E4 B3 G3 D3 A2 E2.
bool IsStandardTuning(std::span<const int> openPitches);

// The fingers that fret a shape: one per fretted string, except that the strings at the lowest
// fretted fret take one finger together when no open or muted string lies between them (a barre).
int ShapeFingers(std::span<const int> frets);

// Every playable voicing of chord on strings with these open pitches (string 1 first), frets 0 to
// options.lastFret: a fret or a mute on each string; every required note and nothing outside the
// chord; the lowest sounding pitch is the bass; fretted notes within options.maxStretch frets, open
// strings anywhere; at most options.maxFingers fingers; and, unless the options allow them, at least
// options.minStrings sounding strings side by side and no two neighbours on one pitch. Grouped by position up
// the neck: in standard tuning into the CAGED forms' stretches in turn, from the nut up (C, A, G, E,
// D, C .. for a C chord, E, D, C, A, G, E .. for an E chord), otherwise one group per position. In
// a group, by position, then the most strings sounding, then the fewest fingers, then the frets. With
// no shape, reason says why.
ShapeSearch ChordShapes(const Chord& chord, std::span<const int> openPitches, const ShapeOptions& options = {});

// The pitches a shape sounds, strummed from the lowest string up: each sounding string's open pitch
// plus its fret, string by string from the last to string 1.
std::vector<int> StrumPitches(std::span<const int> frets, std::span<const int> openPitches);

// The usual compact notation, the lowest string first: "x32010"; with a fret above 9, the frets
// apart: "x-10-12-12-12-10".
std::string CompactFrets(std::span<const int> frets);

}  // namespace fretloom::music
