#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "music/noteset.h"
#include "music/tuner.h"

// What the program makes of notes it hears: which notes the board selects as they are played, and
// what a tuner shows for a reading. Values only; hearing itself is the listening module's.
namespace fretloom::music {

// ---- Selecting the notes heard

struct ListenRule {
    bool hold = false;          // every note heard adds to the selection until the user clears it
    double pauseSeconds = 2;    // without hold: after this much quiet the next note starts anew
};

// The selection after note is heard, given the one before it and the seconds since the last note
// sounded (0 while one still sounds; infinity when none has since listening began). With hold the
// note joins the selection; without it the selection holds the notes played since the last pause,
// so after a pause of at least pauseSeconds it becomes the note alone.
NoteSet SelectionAfterHearing(NoteSet selection, NoteIndex note, double secondsSinceLast, const ListenRule& rule);

// ---- What a tuner shows

// One string a tuner can tune: its number on the board (1 = the highest) and its open pitch.
struct TunerString {
    int string = 0;
    int pitch = 0;
    bool operator==(const TunerString&) const = default;
};

enum class TuningVerdict { InTune, Flat, Sharp };

struct TunerFace {
    int target = 0;          // the pitch tuned to: the string's own note, or the note nearest
    std::optional<int> string;  // the string's number when tuning by string
    int octaves = 0;         // the octave check: how many octaves the heard note lies from the string
    double cents = 0;        // the offset from the target's note in the octave heard, -50..+50
    TuningVerdict verdict = TuningVerdict::InTune;
};

// Within this many cents either way a note is in tune.
inline constexpr double kInTuneCents = 2;

// What a tuner shows for a heard frequency: by string, the nearest of strings (NearestString, its
// octave check with it); by note, or with no strings, the nearest note. In tune within
// kInTuneCents, flat below that, sharp above.
TunerFace FaceOf(double hz, std::span<const TunerString> strings, bool byString);

// The octave check in words: "" for the string's own octave, "one octave high", "two octaves low".
std::string OctaveWords(int octaves);

// The verdict in words, as a screen reader also says it: "In tune", "10 cents flat: tune up",
// "2.4 cents sharp: tune down": whole cents, or tenths where whole ones would read as in tune.
std::string VerdictWords(const TunerFace& face);

}  // namespace fretloom::music
