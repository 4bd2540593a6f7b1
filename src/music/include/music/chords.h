#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "music/catalogue.h"
#include "music/notes.h"
#include "music/noteset.h"

// Chords: the chord catalogue, naming a set of notes, reading chord symbols, and the chords that a
// key and scale build.
//
// How a set of notes is named. A reading is a root, a chord type, a bass and the tones it leaves
// out. It explains every note: the root and the tones present are exactly the notes, and only the
// tones the catalogue lets a type leave out may be missing. Readings rank by, in turn:
//   1. fewer tones left out;
//   2. root position before a slash chord (the bass is the root);
//   3. the simpler type: the catalogue lists types from simple to complex;
//   4. the root, in the program's note order, Ab first.
// Equal readings are readings of the same notes that leave nothing out; only 2 to 4 part them:
//   - a symmetric chord is named from its bass: C Eb Gb A over Eb is Ebdim7, not Cdim7/Eb; the same
//     holds for aug (C E G#), 7b5 (C E Gb Bb is also Gb7b5) and sus2 against sus4 (C D G is Csus2
//     over C and Gsus4 over G; over D, Csus2/D, as sus2 comes first);
//   - 6 against m7 and m6 against m7b5 (C E G A, C Eb G A): over the root of one of them that one wins,
//     otherwise (over a third note, or with no bass) the sixth does, as sixths come first in the
//     catalogue; C E G A over E reads C6/E before Am7/E;
//   - seven-note chords are a whole diatonic set: C13, Fmaj13 and Gm13 share their notes, and over any
//     note that roots none of them the 13 comes first.
namespace fretloom::music {

// A position in the chord catalogue, 0 .. kChordTypeCount - 1.
using ChordTypeIndex = int;

enum class ChordFamily : std::uint8_t {
    Power,     // 5
    Triad,     // major, m, dim, aug, sus2, sus4
    Sixth,     // 6, m6
    Seventh,   // four tones with a seventh: 7, maj7 .. maj7#5
    Added,     // a triad with a ninth or an eleventh and no seventh: add9 .. add#11, and 6/9
    Extended,  // ninths, elevenths, thirteenths
    Altered,   // a seventh chord with an altered ninth, eleventh or thirteenth
};

// One chord type as the catalogue writes it.
struct ChordType {
    std::string_view suffix;   // after the root: "m7"; empty for the major triad
    std::string_view name;     // "minor seventh"
    ChordFamily family;
    std::string_view formula;  // interval names from the root, in order: "R m3 P5 m7"
    std::string_view leftOut;  // the formula's tones a reading may leave out: "P5"
    NoteSet tones;             // the formula as semitones above the root
    NoteSet optional;          // leftOut as semitones above the root
};

inline constexpr int kChordTypeCount = 36;

// The catalogue, simplest types first.
const std::array<ChordType, kChordTypeCount>& ChordCatalogue();

// Entry i; throws std::out_of_range outside the catalogue.
const ChordType& ChordTypeAt(ChordTypeIndex i);

// The entry with exactly this suffix ("" for the major triad); none for any other text.
std::optional<ChordTypeIndex> FindChordType(std::string_view suffix);

// Semitones above the root that an interval name of a formula stands for: "R" 0, "M3" 4, "M9" 2;
// none for a name formulas do not use.
std::optional<int> IntervalSemitones(std::string_view name);

// A chord: a type on a root, over a bass. The bass is the root for a chord in root position.
struct Chord {
    NoteIndex root = 0;
    ChordTypeIndex type = 0;
    NoteIndex bass = 0;
    bool Slash() const { return bass != root; }
    bool operator==(const Chord&) const = default;
};

// The notes a chord sounds with all of its tones, its bass included.
NoteSet ChordNotes(const Chord& chord);

// The notes it must sound: the tones it may not leave out, and the bass.
NoteSet RequiredNotes(const Chord& chord);

// One way to name a set of notes.
struct ChordReading {
    Chord chord;
    NoteSet leftOut;  // the type's tones that are not among the notes, as semitones above the root
    bool operator==(const ChordReading&) const = default;
};

// Every reading of notes, best first, ranked as described at the top of this header. With a bass,
// every reading stands over it (the bass is added to the notes if missing); without one, every
// reading is in root position. Empty where no catalogue chord explains all the notes.
std::vector<ChordReading> NameChord(NoteSet notes, std::optional<NoteIndex> bass = std::nullopt);

// True when a ranks before b in NameChord's order.
bool RanksBefore(const ChordReading& a, const ChordReading& b);

// "C", "D7/F#", "Bbm7": the root's name, the suffix, and "/" and the bass for a slash chord, with
// flat or sharp names as the switch says.
std::string ChordSymbol(const Chord& chord, bool sharp);

// The tones left out, as the formula names them, in its order ("P5 P11"); empty when none are.
std::string LeftOutText(const ChordReading& reading);

// The notes a reading sounds, in the formula's order from the root, a slash bass outside the type
// first: "D F# A C", "D C E G"; named in system.
std::string ChordNoteNames(const ChordReading& reading, bool sharp, NameSystem system = NameSystem::Letters);

// A reading as its columns read: "D7/F#", "dominant seventh", "R M3 P5 m7", "P5" (empty when
// nothing is left out), "D F# A C".
struct ReadingText {
    std::string symbol;
    std::string name;
    std::string formula;
    std::string leftOut;
    std::string notes;
    bool operator==(const ReadingText&) const = default;
};
ReadingText FormatReading(const ChordReading& reading, bool sharp);

// A chord symbol as people write it: a note name in any case ("C", "c#", "Bb"), a suffix of the
// catalogue or a common other spelling of one ("maj7", "M7", "min", "-7", "ø", "°7", "+"), and
// optionally "/" and a bass note ("D7/F#", "C6/9/E"). None for anything else.
std::optional<Chord> ParseChordSymbol(std::string_view text);

// ---- The chords of a key

// One chord built on a note of a scale.
struct KeyChord {
    NoteIndex root = 0;
    NoteSet notes;
    std::optional<ChordTypeIndex> type;  // none where no catalogue type has exactly these notes
    std::string numeral;                 // "ii7", "viiø7", "V?" without a type; empty except for
                                         // seven-note scales
    bool operator==(const KeyChord&) const = default;
};

// The chords on one note of a scale.
struct DegreeChords {
    NoteIndex root = 0;
    std::string degree;               // "1", "b3" .. "7": the root's degree above the key
    std::vector<KeyChord> triads;
    std::vector<KeyChord> sevenths;
    bool operator==(const DegreeChords&) const = default;
};

// For each note of scale on key, from the key upwards: for a seven-note scale the triad and the
// seventh chord stacked from the scale's own thirds, with Roman numerals counted in the scale
// (upper case for a major third, lower case otherwise, ° diminished, + augmented, ø half-
// diminished: I ii iii IV V vi vii° and Imaj7 ii7 iii7 IVmaj7 V7 vi7 viiø7 in a major key); for
// any other scale every catalogue triad and seventh chord on that note whose notes all lie in the
// scale, in catalogue order. Empty for "Custom Scale"; throws std::out_of_range for no scale.
std::vector<DegreeChords> ChordsOfScale(NoteIndex key, ScaleIndex scale);

// True for the scales whose chords ChordsOfScale stacks in thirds.
bool StacksThirds(ScaleIndex scale);

}  // namespace fretloom::music
