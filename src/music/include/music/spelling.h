#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "music/catalogue.h"
#include "music/noteset.h"

// Spelling: the letter name a musician writes for a note in its context. A note set or a board
// names its notes by the Enharmonics switch (notes.h); a key, a scale or a chord names each note by
// the letter its degree stands on, with as many sharps or flats as that takes: the leading tone of
// A harmonic minor is G#, not Ab, and that of A-sharp harmonic minor G##.
//
// How accidentals are written: "#" for a sharp, "b" for a flat, "##" for a double sharp and "bb" for
// a double flat ("G##", "Bbb"). The double sharp is written "##" rather than "x" so that it reads
// the same in plain text as the double flat does, and as the sharp it doubles. No note is ever
// written with more than two: where a rule would give three, the note takes the neighbouring letter.
namespace fretloom::music {

// A note as written: a letter and its accidentals.
struct SpelledNote {
    int letter = 0;      // 0 = C, 1 = D, 2 = E, 3 = F, 4 = G, 5 = A, 6 = B
    int accidental = 0;  // sharps above zero, flats below: -2 .. 2
    NoteIndex Note() const;
    bool operator==(const SpelledNote&) const = default;
};

// "C", "F#", "Bb", "G##", "Ebb".
std::string SpelledName(SpelledNote note);

// A note as people write it: a letter in any case, then nothing, "#", "b", "##", "x" (the sign of
// the double sharp), "bb", "♯" or "♭". None for any other text.
std::optional<SpelledNote> ParseSpelledNote(std::string_view text);

// The note's designed name as a spelling: its letter, or its flat name, or its sharp name when sharp
// is set (NoteName(n, sharp)).
SpelledNote PlainSpelling(NoteIndex n, bool sharp);

// The note `semitones` above from, written `letters` letters above it (an interval's size: a third is
// two letters above). Respelled on the neighbouring letter where that would take more than two
// sharps or flats.
SpelledNote SpelledAbove(SpelledNote from, int letters, int semitones);

// The note `semitones` above tonic as its degree names it in the labels 1 b2 2 b3 3 4 b5 5 b6 6 b7 7:
// a minor second above C is Db, a tritone Gb, a minor sixth Ab.
SpelledNote SpelledDegree(SpelledNote tonic, int semitones);

// A key: its tonic as written, and a scale of the list.
struct SpelledKey {
    SpelledNote tonic;
    ScaleIndex scale = kCustomScale;
    bool operator==(const SpelledKey&) const = default;
};

// The scale's notes from the tonic up. A seven-note scale takes one letter a degree (A B C D E F G#
// for A harmonic minor); any other scale spells each note as its degree names it (SpelledDegree: A C
// D E G for A Pentatonic Minor, C D E Gb Ab Bb for C Whole Tone). Empty for "Custom Scale".
std::vector<SpelledNote> ScaleSpelling(const SpelledKey& key);

// Note n as the key writes it: a note of the scale as ScaleSpelling does, any other note as its
// degree above the tonic names it (SpelledDegree).
SpelledNote SpellInKey(NoteIndex n, const SpelledKey& key);

// How a key signature would spell the key of tonic `key`: a tonic on a white key by its letter; one on
// a black key by whichever of its two names spells the scale with fewer sharps and flats (Ab major,
// G# minor), the sharps switch deciding a tie (F# or Gb major).
SpelledKey ConventionalKey(NoteIndex key, ScaleIndex scale, bool sharp);

// The sharps and flats written on notes, a double sharp or flat counting two.
int AccidentalCount(std::span<const SpelledNote> notes);

// Names joined by single spaces: "E G# B".
std::string SpelledNames(std::span<const SpelledNote> notes);

}  // namespace fretloom::music
