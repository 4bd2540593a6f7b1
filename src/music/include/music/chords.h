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
#include "music/spelling.h"

// Chords: the chord catalogue, naming a set of notes, reading and spelling chord symbols, and the
// chords that a key and scale build.
//
// How a set of notes is named. A reading is a root, a chord type, a bass and the tones of the type
// it leaves out. It explains every note: the tones it sounds are exactly the notes, and a tone is
// missing only where a rule below allows it, each at a cost.
//
// What may be left out, and what it costs:
//   - the perfect fifth of a chord with a sixth, a seventh or more, where the catalogue lists it: 2.
//     Never an altered fifth, never the fifth of a triad or of a plain sixth chord;
//   - the 11th under a 13th: 1, the tone players leave out first. Only the minor 13th has a natural
//     11th at all: over a major third it clashes a minor ninth above it, so 13, maj13 and 13sus4 are
//     written without it, and a major 13th with a natural 11th has no name;
//   - the ninth under an 11th or a 13th (m11, 13, maj13, m13, 13sus4, 13#11, maj13#11): 2, so that the
//     shell G B F E reads G13, and C Eb F G Bb reads Cm11 (Cm7 with its 11th);
//   - the third of the dominant 11th: 1. The 11th that sounds its third also costs 1, for the clash;
//     either way the 11th comes after 9sus4 or 6/9#11, which name the same notes without one;
//   - the root, in a rootless voicing: 6. Only with no bass given, and only in a chord whose third,
//     seventh and ninth all sound, the ninth standing in for the root, as a pianist voices a chord
//     over a bass player. It is the dearest omission: a rootless reading comes after every reading
//     that sounds its root. (Over a bass, a reading on another root is a slash chord, which names
//     both its root and its bass.)
// Nothing else is left out: not the third (of any type but the 11th), the seventh, a sixth, an
// altered tone or an added one. A tone with no rule for it is part of what the name says.
//
// How the bass counts. Given a bass, every reading stands over it (the bass joins the notes if
// missing), and a reading whose root is not the bass is a slash chord, which costs 3. So over C,
// C F Bb reads C7sus4 (no fifth, 2) before Bbsus2/C (3), and C Eb F G Bb reads Cm11 (no ninth, 2)
// before Eb6/9/C (3); but a slash chord that leaves nothing out comes before a root-position reading
// that leaves out two tones. Without a bass every reading is in root position.
//
// Readings rank by, in turn:
//   1. the lower cost;
//   2. fewer tones left out;
//   3. root position before a slash chord;
//   4. the simpler type: the catalogue lists types from simple to complex;
//   5. the root, in the program's note order, Ab first.
// No two readings of one set of notes over one bass share their root and type, so the order is
// strict. What it gives where readings tie:
//   - the common names win: G C D F A over G is G9sus4, which names all it sounds, then G11 without
//     its third (1), then F6/9/G (3); the shell G B F E is G13 without its fifth and ninth; over C,
//     C Eb F G is Cm(add11) and C D F G Csus2sus4; C D Eb F G Ab is Fm13 without its 11th (there is
//     no Ebmaj13, as a major 13th has no natural 11th); C D E F# G A is C6/9#11, then D11 (1);
//   - a symmetric chord is named from its bass: C Eb Gb A over Eb is the diminished seventh on Eb
//     (spelled D#dim7, see below), not Cdim7/Eb; the same
//     holds for aug (C E G#), 7b5 (C E Gb Bb is also Gb7b5) and sus2 against sus4 (C D G is Csus2
//     over C and Gsus4 over G; over D it is D7sus4 without its fifth). Without a bass, rule 5 decides;
//   - 6 against m7 and m6 against m7b5 (C E G A, C Eb G A): over the root of one of them that one
//     wins, otherwise (over a third note, or with no bass) the sixth does, as sixths come first in the
//     catalogue; C E G A over E reads C6/E before Am7/E;
//   - sus2sus4 against 7sus4 (C D F G): Csus2sus4 over C, G7sus4 over G and with no bass;
//   - the seven notes of a major scale are the minor 13th on its second degree and the major 13th
//     sharp 11 on its fourth: C D E F G A B reads Dm13 with no bass, Fmaj13#11 over F, and Dm13 over
//     any other note (m13 is the simpler type).
namespace fretloom::music {

// A position in the chord catalogue, 0 .. kChordTypeCount - 1.
using ChordTypeIndex = int;

enum class ChordFamily : std::uint8_t {
    Power,     // 5
    Triad,     // major, m, dim, aug, sus2, sus4, (b5)
    Sixth,     // 6, m6
    Seventh,   // four tones with a seventh: 7, maj7 .. maj7sus4
    Added,     // a triad with added tones and no seventh: add9 .. aug(add9), 6/9 .. 6/9#11
    Extended,  // ninths, elevenths, thirteenths: 9 .. 13sus4
    Altered,   // a seventh chord with an altered fifth, ninth, eleventh or thirteenth: 7b9 .. maj13#11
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

inline constexpr int kChordTypeCount = 61;

// The catalogue, simplest types first.
const std::array<ChordType, kChordTypeCount>& ChordCatalogue();

// Entry i; throws std::out_of_range outside the catalogue.
const ChordType& ChordTypeAt(ChordTypeIndex i);

// The entry with exactly this suffix ("" for the major triad); none for any other text.
std::optional<ChordTypeIndex> FindChordType(std::string_view suffix);

// Semitones above the root that an interval name of a formula stands for: "R" 0, "M3" 4, "M9" 2;
// none for a name formulas do not use.
std::optional<int> IntervalSemitones(std::string_view name);

// True where a type may leave out its root, in a rootless voicing: its third, its seventh and a
// ninth are in its formula and are never left out.
bool AllowsRootless(ChordTypeIndex type);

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

// What a reading costs by the rules at the top of this header: its omissions, a clash, a slash.
int ReadingCost(const ChordReading& reading);

// True when a ranks before b in NameChord's order.
bool RanksBefore(const ChordReading& a, const ChordReading& b);

// "C", "D7/Gb", "Bbm7": the root's designed name, the suffix, and "/" and the bass's designed name
// for a slash chord, with flat or sharp names as the Enharmonics switch says. Spelled symbols are
// ChordSymbol(chord, ChordSpelling) below.
std::string ChordSymbol(const Chord& chord, bool sharp);

// The tones left out, as the formula names them, in its order ("P5 P11"); empty when none are.
std::string LeftOutText(const ChordReading& reading);

// The notes a reading sounds, in the formula's order from the root, a slash bass outside the type
// first: "D Gb A C", "D C E G"; each by its designed name in system.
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

// ---- Spelling a chord

// Where the letters of a chord's notes come from. Every tone stands on the letter its interval
// names from the root (a third two letters up: D F# A, never D Gb A; G# B D F for G#dim7), so only
// the root's own name is to be chosen:
//   - root: as the user wrote it (a typed symbol), whatever the rest says;
//   - else key: as the key shown writes it (SpellInKey): E G# B and G#dim7 in A harmonic minor;
//   - else, with no key, a root on a black key is sharp where sharp is set; otherwise it takes
//     whichever of its two names spells the chord with fewer sharps and flats (C#m rather than Dbm
//     with its Fb, Db rather than C# with its E#), the flat name on a tie (Ebm, Gb).
// A slash bass that is a tone of the chord is spelled as that tone (D/F#); any other bass as the key
// writes it, or with no key as its degree above the root names it (C/D, C/Bb, C/Gb).
struct ChordSpelling {
    std::optional<SpelledKey> key;
    bool sharp = false;
    std::optional<SpelledNote> root;
};

// The root as spelling writes it.
SpelledNote RootSpelling(const Chord& chord, const ChordSpelling& spelling);

// The notes a reading sounds as spelling writes them, in ChordNoteNames' order.
std::vector<SpelledNote> SpelledChordNotes(const ChordReading& reading, const ChordSpelling& spelling);

// The bass as spelling writes it, from the root's spelling.
SpelledNote BassSpelling(const Chord& chord, const ChordSpelling& spelling);

// "D/F#", "G#dim7", "E#7" in A-sharp minor: the root as spelled, the suffix, and the bass as spelled.
std::string ChordSymbol(const Chord& chord, const ChordSpelling& spelling);

// "D F# A C": the notes of SpelledChordNotes, a space apart.
std::string ChordNoteNames(const ChordReading& reading, const ChordSpelling& spelling);

// A reading's columns, with the symbol and the notes spelled.
ReadingText FormatReading(const ChordReading& reading, const ChordSpelling& spelling);

// A chord symbol as people write it: a note in any case with any accidentals SpelledNote reads ("C",
// "c#", "Bb", "F##", "Cb"), a suffix of the catalogue or a common other spelling of one ("maj7",
// "M7", "min", "-7", "ø", "°7", "+", "7(b9)", "m(add4)", "69"), and optionally "/" and a bass note
// ("D7/F#", "C6/9/E"). None for anything else.
std::optional<Chord> ParseChordSymbol(std::string_view text);

// The same, with the root as it was written.
struct WrittenChord {
    Chord chord;
    SpelledNote root;
    bool operator==(const WrittenChord&) const = default;
};
std::optional<WrittenChord> ParseWrittenChord(std::string_view text);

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
