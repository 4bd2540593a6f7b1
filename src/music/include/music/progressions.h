#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "music/catalogue.h"
#include "music/chords.h"
#include "music/shapes.h"

// Chord progressions: Roman numerals read in a key, each chord voiced where the hand moves least.
//
// A numeral is a root and a chord. The root: I to VII name the degrees of the key's scale when it has
// seven notes, as the chords of the key number them (III is C in A minor); with "b" or "♭" before
// them, each lowering a semitone, or "#" or "♯", each raising one, they count the major scale's
// degrees instead, as pop writing does, so that bVII and bVI are the same notes in a major and a
// minor key; so do scales of other sizes. "X/Y" counts X in the major scale on the root of Y ("V/V",
// a secondary dominant; "vii°7/V"; Y may itself be "Z/W"). The chord: upper case has a major
// third and lower case a minor one; "°" (or "o") makes it diminished, "ø" half-diminished (a
// seventh chord), "+" augmented. After them "7" adds a minor seventh (a diminished one after "°"),
// "maj7", "M7" or "Δ" a major one; any other text is read as a chord suffix of the catalogue after
// the root and, in lower case, "m" ("V9" G9, "ii6" Dm6, "Vsus4" Gsus4 in C).
//
// Where a numeral without a suffix beyond the seventh stands on a note of the key's scale, the
// scale's own chord on that note is taken when it agrees with everything the numeral writes: the
// third, the fifth when marked and the seventh when written (ChordsOfScale: its triads without a
// seventh, its seventh chords with one, the first that agrees). So "vii" in C major is B°, "ii7"
// Dm7 and "III" in harmonic minor augmented, while "V" in A minor is E major and "I7" in C major
// C7, which the scale does not hold: those are built by the numeral's own quality, the fifth
// perfect unless marked.
namespace fretloom::music {

// One chord of a progression.
struct ProgressionChord {
    std::string numeral;  // as written
    Chord chord;          // in root position
    bool inScale = false; // every note of the chord lies in the key's scale
    bool operator==(const ProgressionChord&) const = default;
};

struct ParsedProgression {
    std::vector<ProgressionChord> chords;
    std::string error;  // empty when every numeral was read; else one sentence naming the token
};

// The numerals of text, separated by spaces, commas or hyphens ("ii V I", "I-vi-IV-V"), read in
// the key and scale. The first numeral that cannot be read leaves the chords empty and says why.
ParsedProgression ParseProgression(std::string_view text, NoteIndex key, ScaleIndex scale);

// Progressions people play, to pick from.
struct CommonProgression {
    std::string_view id;        // one word, for the command line, never read as numerals: "blues"
    std::string_view name;      // "Twelve-bar blues"
    std::string_view numerals;  // "I7 I7 I7 I7 IV7 IV7 I7 I7 V7 IV7 I7 V7"
    bool minorKey = false;      // played in a minor key: its tonic is "i"
};
std::span<const CommonProgression> CommonProgressions();
// The one whose id is text, in any case; null for any other text.
const CommonProgression* FindCommonProgression(std::string_view text);

// ---- Voicing

// How far the hand moves from one shape to the next: over every string, the frets between the two
// shapes, an open or muted string counting as fret 0 (no finger on it).
int ShapeMovement(std::span<const int> from, std::span<const int> to);

struct VoicingOptions {
    int startFret = 0;    // the first chord's shape is the one whose position lies nearest this fret
    ShapeOptions shapes;  // what ChordShapes may use
};

struct VoicedChord {
    ChordShape shape;
    int movement = 0;  // ShapeMovement from the previous chord's shape; 0 for the first
    bool operator==(const VoicedChord&) const = default;
};

struct Voicing {
    std::vector<VoicedChord> chords;  // one per chord, or empty when one has no shape
    std::size_t failed = 0;           // the chord without a shape, when chords is empty
    std::string reason;               // why it has none (ChordShapes); empty otherwise
};

// Every chord voiced by ChordShapes on strings of these open pitches, each shape the one nearest the
// previous chord's: the least ShapeMovement. Ties go to the shape ChordShapes lists first: the lower
// position, then more strings sounding, then fewer fingers. The first chord takes the shape whose
// position lies nearest options.startFret, ties again to the one listed first; so from the nut, the
// open-position shape where there is one.
Voicing VoiceProgression(std::span<const Chord> chords, std::span<const int> openPitches,
                         const VoicingOptions& options = {});

// ---- Playing it

struct SongNote {
    int pitch = 0;     // MIDI key
    int start = 0;     // ticks from the start
    int length = 0;    // ticks
    int velocity = 0;  // 1 to 127
    bool operator==(const SongNote&) const = default;
};

// What a MIDI file holds: notes on one channel, one instrument, one tempo, in 4/4.
struct Song {
    int ticksPerBeat = 480;
    int beatsPerMinute = 100;
    int program = 0;  // General MIDI, counted from 0
    std::vector<SongNote> notes;  // by start, then pitch
};

struct SongOptions {
    int beatsPerMinute = 100;
    int beatsPerChord = 4;
    int program = 0;
    int velocity = 80;
};

// The voiced chords played one after another, each for beatsPerChord beats: every string of its
// shape sounds together on the chord's first beat and holds until the next chord.
Song ProgressionSong(const Voicing& voicing, std::span<const int> openPitches, const SongOptions& options = {});

}  // namespace fretloom::music
