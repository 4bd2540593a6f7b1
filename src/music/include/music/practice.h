#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "music/chords.h"
#include "music/instruments.h"
#include "music/notes.h"
#include "music/noteset.h"
#include "music/pitch.h"

// Practice: the exercises, what they ask within a scope of the neck, the questions with the sound
// they play and the markers they show, and how an answer is graded. Values only; the choice of the
// next item is practiceschedule.h's, the figures over stored answers practicestats.h's.
namespace fretloom::music {

enum class Exercise : std::uint8_t {
    FindNote,   // "Play C on string 3": answered with a fret, a click or the note played
    NameNote,   // one marker shown: answered with its note's name
    Intervals,  // two notes heard: answered with the interval or by playing the second note
    Chords,     // a chord strummed from a shape of the tuning: answered with its quality
    Degrees,    // a cadence sets the key, then a tone: answered with its degree or by playing it
};
inline constexpr int kExerciseCount = 5;
inline constexpr Exercise kExercises[kExerciseCount] = {Exercise::FindNote, Exercise::NameNote, Exercise::Intervals,
                                                         Exercise::Chords, Exercise::Degrees};

// The word that stores an exercise and that the command line takes: "find", "name", "intervals",
// "chords", "degrees".
std::string_view ExerciseWord(Exercise exercise);
// "Find the note", "Name the note", "Intervals by ear", "Chords by ear", "Scale degrees".
std::string_view ExerciseTitle(Exercise exercise);
// The exercise of a word of ExerciseWord, in any case; none for any other word.
std::optional<Exercise> ParseExercise(std::string_view word);
// Ear training plays its question; the note exercises show theirs.
constexpr bool IsEarTraining(Exercise e) { return e == Exercise::Intervals || e == Exercise::Chords || e == Exercise::Degrees; }

// A place on the neck: a string (1 is the top row of the board, the highest string) and a fret.
struct Place {
    int string = 0;
    int fret = 0;
    auto operator<=>(const Place&) const = default;
};

// The strings an exercise works on: each one's open pitch, string 1 first.
struct Neck {
    std::vector<int> openPitches;
    int lastFret = kLastFret;

    int Strings() const { return static_cast<int>(openPitches.size()); }
    int OpenPitch(int string) const { return openPitches.at(static_cast<std::size_t>(string - 1)); }
    int Pitch(Place p) const { return OpenPitch(p.string) + p.fret; }
    NoteIndex Note(Place p) const { return NoteOfPitch(Pitch(p)); }
    bool OnNeck(Place p) const { return p.string >= 1 && p.string <= Strings() && p.fret >= 0 && p.fret <= lastFret; }
    bool operator==(const Neck&) const = default;
};

// The neck of an instrument tuned to these notes, string 1 first, as pitch.h and instruments.h
// place each string's octave. Throws std::invalid_argument unless there is a note for each string.
Neck NeckOf(const Instrument& instrument, std::span<const NoteIndex> tuning);

// The natural notes A B C D E F G: the notes without a sharp name of their own.
inline constexpr NoteSet kNaturalNotes = NoteSet::All() - kNotesWithSharpNames;

// Where an exercise asks: which strings, a stretch of frets (both ends included), and the natural
// notes only or all twelve.
struct Scope {
    std::vector<int> strings;  // string numbers, ascending
    int firstFret = 0;
    int lastFret = 5;
    bool naturalsOnly = false;
    bool operator==(const Scope&) const = default;
};

// Every string, every fret of the neck, all twelve notes.
Scope WholeNeck(const Neck& neck);
// Why a scope does not fit a neck ("string 7 is not on a six-string neck", "no natural note lies
// ..."); empty when it fits and holds at least one note.
std::string CheckScope(const Scope& scope, const Neck& neck);
// A scope for a person: "natural notes on strings 6 and 5, frets 0 to 5", "all twelve notes on
// every string, frets 0 to 12", "every note on the whole neck".
std::string ScopeText(const Scope& scope, const Neck& neck);
// The scope's strings hold p, its frets p's fret, and its notes p's note.
bool InScope(const Scope& scope, const Neck& neck, Place p);
// Every position in the scope, string by string in the scope's order, frets ascending.
std::vector<Place> PositionsInScope(const Scope& scope, const Neck& neck);
// The frets of the scope where note sounds on string, ascending; empty when there is none.
std::vector<Place> PlacesInScope(NoteIndex note, int string, const Scope& scope, const Neck& neck);

enum class Direction : std::uint8_t { Ascending, Descending, Together };

// One thing to learn: what the scheduler weighs and the statistics count. Only the fields of its
// exercise mean anything; the others stay at their defaults so that equal items compare equal.
struct Item {
    Exercise exercise = Exercise::FindNote;
    NoteIndex note = 0;           // FindNote: the note asked
    Place position;            // FindNote: the string (fret 0); NameNote: the marker shown
    int semitones = 0;            // Intervals: 1..12 between the notes; Degrees: 0..11 above the tonic
    Direction direction = Direction::Ascending;  // Intervals
    ChordTypeIndex quality = 0;   // Chords: a type of the chord catalogue
    bool operator==(const Item&) const = default;
};

Item FindItem(NoteIndex note, int string);
Item NameItem(Place position);
Item IntervalItem(int semitones, Direction direction);
Item ChordItem(ChordTypeIndex quality);
Item DegreeItem(int semitones);

// The stable text that stores an item: "Bb@3" (find Bb on string 3), "3:5" (name string 3, fret
// 5), "m3 up", "P5 down", "M6 together", "m7" (a chord type's suffix, "maj" for the major triad),
// "b3" (a degree).
std::string ItemKey(const Item& item);
// The item of a key of ItemKey for exercise; none for any other text.
std::optional<Item> ParseItemKey(Exercise exercise, std::string_view key);
// An item as a person reads it: "Bb on string 3", "string 3, fret 5", "minor third up", "minor",
// "degree b3"; notes named in system.
std::string ItemText(const Item& item, bool sharp, NameSystem system = NameSystem::Letters);

// "m2" .. "M7" and "P8" for 1..12 semitones.
std::string_view IntervalName(int semitones);
// "minor second" .. "major seventh", "octave".
std::string_view IntervalWords(int semitones);

// ---- Levels

// The levels of an exercise, easiest first, move its scope outwards (for the note exercises) or add
// items (for ear training). Level numbers count from 1.
int LevelCount(Exercise exercise);
// The scope of a level of the note exercises, each holding the one before: natural notes on the
// lowest two strings in frets 0 to 5, then on the lowest four strings (three of four), on every
// string, in frets 0 to 12, then all twelve notes there, and every note on the whole neck. Ear
// training asks within frets 0 to 12 of every string at every level. Levels past the last are the
// last.
Scope LevelScope(Exercise exercise, int level, const Neck& neck);
// What a level asks, for a person: its ScopeText for the note exercises, "major and minor chords"
// and the like for ear training.
std::string LevelText(Exercise exercise, int level, const Neck& neck);

// Every item of exercise in scope at level: for the note exercises each (note, string) or each
// position of the scope, whatever the level; for ear training the level's intervals, chord qualities
// or degrees. The note exercises' items come string by string in the scope's order, by note or by
// fret; ear training's in the order the levels add them.
std::vector<Item> ItemsOf(Exercise exercise, const Neck& neck, const Scope& scope, int level);

// ---- Questions

// A note the question or its feedback plays: when it starts after the first, and for how long.
struct Tone {
    int pitch = 0;
    int startMs = 0;
    int lengthMs = 0;
    bool operator==(const Tone&) const = default;
};

struct Question {
    Item item;
    std::vector<Place> places;   // FindNote: every place of the note on its string in the scope;
                                    // NameNote: the marker shown; Intervals: the two notes as played
    std::vector<Place> markers;  // what the board shows while asking: the named marker (NameNote)
    NoteIndex note = 0;             // FindNote: the note asked; NameNote: the note at the marker
    int firstPitch = 0;             // Intervals: the note played first; Degrees: the tonic
    int secondPitch = 0;            // Intervals: the note the interval reaches; Degrees: the tone asked
    NoteIndex key = 0;              // Chords: the root; Degrees: the key
    std::vector<int> shape;         // Chords: the frets strummed, string 1 first (kMuted for a muted string)
    std::vector<Tone> tones;        // what the question plays, in order; empty for the note exercises
    bool operator==(const Question&) const = default;
};

// The question that asks item on neck within scope; seed picks what the item leaves open (the root
// of an interval or a chord, the key of a degree, the shape strummed). Ear training keeps its notes
// on the neck and, where it can, within the scope.
Question MakeQuestion(const Item& item, const Neck& neck, const Scope& scope, std::uint64_t seed);

// What the question asks: "Play C on string 3.", "Name the note at fret 5 on string 3.", "Which
// interval? (ascending)", "Which chord?", "Which degree of the key?"; notes named in system.
std::string QuestionText(const Question& question, bool sharp, NameSystem system = NameSystem::Letters);

// The shape a player uses for the interval from root: the second note on root's string or one of
// the next two strings in the interval's direction (higher strings for a rise), whichever needs the
// least reach, counting a fret of stretch and a string crossed alike; on a tie, the farther
// string, which keeps the hand in position. semitones is negative for a fall. None when the note is
// not on those strings.
std::optional<Place> IntervalShape(const Neck& neck, Place root, int semitones);

// ---- Answers

struct FretAnswer {
    Place position;  // a fret on a string: typed, or a marker clicked
    bool operator==(const FretAnswer&) const = default;
};
struct NoteAnswer {
    NoteIndex note = 0;
    bool operator==(const NoteAnswer&) const = default;
};
struct IntervalAnswer {
    int semitones = 0;  // 1..12
    bool operator==(const IntervalAnswer&) const = default;
};
struct QualityAnswer {
    ChordTypeIndex quality = 0;
    bool operator==(const QualityAnswer&) const = default;
};
struct DegreeAnswer {
    int semitones = 0;  // 0..11 above the tonic
    bool operator==(const DegreeAnswer&) const = default;
};
struct PitchAnswer {
    int pitch = 0;  // a note played on the instrument or a MIDI key, heard in its octave
    bool operator==(const PitchAnswer&) const = default;
};
using Answer = std::variant<FretAnswer, NoteAnswer, IntervalAnswer, QualityAnswer, DegreeAnswer, PitchAnswer>;

// An answer typed for a question, or none when the text is no answer to it (which asks again
// without counting): a fret number on the asked string for FindNote (0 to the neck's last fret); a
// note name in system for NameNote, letters also as KeyboardNote reads them; an interval name
// ("m3", "P5", "TT", "P8"); a chord quality as a suffix or its name ("m7", "maj", "minor"); a degree
// ("b3", "5", "#4").
std::optional<Answer> ParseAnswer(const Question& question, std::string_view text, NameSystem system = NameSystem::Letters);

// How the note keys typed so far read: letters A to G (and H in German), then # or b. A letter alone
// is Pending: it is that note unless a sign follows.
struct NoteKeys {
    enum class State : std::uint8_t { Empty, Pending, Complete, Invalid };
    State state = State::Empty;
    NoteIndex note = 0;
    bool operator==(const NoteKeys&) const = default;
};
NoteKeys KeyboardNote(std::string_view keys, NameSystem system = NameSystem::Letters);

// The stable text that stores an answer given: "string 3, fret 5", "Bb", "m3", "m7" ("maj" for the
// major triad), "b3", "pitch C4".
std::string AnswerText(const Answer& answer);

struct Grade {
    bool right = false;
    std::optional<Place> at;   // where the answer lies on the neck, for a fret or a pitch on a string
    std::vector<Place> show;   // what the feedback shows: the note's places in the scope, the marker
                                  // named, the interval in its shape
    std::vector<Tone> replay;     // what the feedback plays: the note, the interval again, the chord,
                                  // the tone resolving to the tonic after a right answer
    bool wrongOctave = false;     // a pitch of the right note in an octave the question does not take
    bool operator==(const Grade&) const = default;
};

// Grades answer to question. A fret answer to FindNote is right on the asked string at a fret of the
// scope that sounds the note; a pitch answer pins its fret by its octave, so the note in another
// octave is a fret outside the scope or off the string, and wrong. A note name or a pitch answers
// NameNote by its note; a pitch answers Intervals only at the second note's own pitch, and Degrees by
// its note. An answer of a kind the exercise does not take is wrong.
Grade GradeAnswer(const Question& question, const Answer& answer, const Neck& neck, const Scope& scope);

// The feedback line: "Right: C is at fret 3 on string 5.", "Wrong: C is at frets 3 and 15 on
// string 5, not fret 4.", "Wrong: fret 3 on string 5 is C, not D.", "Right: minor third."
std::string FeedbackText(const Question& question, const Answer& answer, const Grade& grade, bool sharp,
                         NameSystem system = NameSystem::Letters);

// A seeded source of numbers that gives the same sequence on every platform (the standard's
// distributions do not): splitmix64.
class SeededRandom {
public:
    explicit constexpr SeededRandom(std::uint64_t seed) : m_state(seed) {}
    constexpr std::uint64_t Next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 .. n - 1; 0 for n < 1.
    constexpr int Below(int n) { return n < 1 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    // [0, 1).
    constexpr double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

private:
    std::uint64_t m_state;
};

// Seed for the n-th draw of a run seeded with seed, so that each question of a run has a seed of its
// own and a run replays whatever is asked in between.
constexpr std::uint64_t SeedFor(std::uint64_t seed, std::uint64_t n) { return SeededRandom(seed ^ (n * 0xD1B54A32D192ED03ull)).Next(); }

}  // namespace fretloom::music
