/*
 * Tests two pure listening rules. SelectionAfterHearing decides whether a heard note joins the
 * board's selection or replaces it, depending on hold and how long it has been since the last
 * note. FaceOf picks the tuner's target note, open string, octave offset, cents and verdict for a
 * frequency, and VerdictWords and OctaveWords turn those into display text. Each test is a table
 * of cases, checked one by one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "music/listening.h"
#include "music/pitch.h"

using namespace fretloom::music;

namespace {

// Note indices count semitones upward from Ab, so A is 1 and E is 8.
constexpr NoteIndex Ab = 0, A = 1, C = 4, D = 6, E = 8, G = 11;
// An infinite "since" stands for no note heard yet since listening started.
constexpr double kNever = std::numeric_limits<double>::infinity();

TEST(Listening, TheSelectionFollowsHoldAndThePause)
{
    // "since" is the seconds since the last note and "pause" the rule's limit. With since 1.999
    // and pause 2 the note is added, but at exactly 2 the selection restarts, unless hold is on.
    struct Case { const char* what; NoteSet before; NoteIndex heard; double since; bool hold; double pause; NoteSet after; };
    const Case cases[] = {
        {"first note after listening starts, no hold: the board's notes go", {C, E}, A, kNever, false, 2, {A}},
        {"first note with hold: joins what is there", {C, E}, A, kNever, true, 2, {A, C, E}},
        {"a run within the pause adds", {A, C}, D, 0.4, false, 2, {A, C, D}},
        {"a note still sounding is no pause", {A}, C, 0, false, 1, {A, C}},
        {"just short of the pause", {A, C, D}, E, 1.999, false, 2, {A, C, D, E}},
        {"exactly the pause starts anew", {A, C, D}, E, 2, false, 2, {E}},
        {"a long pause with hold keeps adding", {A, C, D}, E, 60, true, 2, {A, C, D, E}},
        {"a note already selected changes nothing", {A, C}, C, 0.5, false, 2, {A, C}},
        {"the same note after a pause stands alone", {A, C}, C, 3, false, 3, {C}},
        {"from an empty board", {}, Ab, 0.1, false, 5, {Ab}},
    };
    for (const Case& c : cases) {
        const ListenRule rule{c.hold, c.pause};
        // The case's text is printed with any mismatch, so a failure names the rule it broke.
        EXPECT_EQ(SelectionAfterHearing(c.before, c.heard, c.since, rule), c.after) << c.what;
    }
}

// Standard tuning, string 1 first.
const std::vector<TunerString> kStandard = {{1, 64}, {2, 59}, {3, 55}, {4, 50}, {5, 45}, {6, 40}};

// Shifts a pitch's frequency by cents with a factor of 2^(cents/1200). For example, -10 cents
// multiplies it by about 0.99424.
double Hz(int pitch, double cents) { return Frequency(pitch) * std::exp2(cents / 1200); }

TEST(Listening, TheTunerNamesTheStringOrNoteWithItsOctaveCheckAndVerdict)
{
    // Octaves is how far the heard note lies from the target string: 220 Hz against the A string
    // (45) gives 1, and Hz(28, 1) against the low E (40) gives -1.
    struct Case {
        double hz;
        bool byString;
        int target;
        int string;  // 0: none
        int octaves;
        double cents;
        TuningVerdict verdict;
        const char* words;
    };
    const Case cases[] = {
        {110.0, true, 45, 5, 0, 0, TuningVerdict::InTune, "In tune"},
        {Hz(45, -10), true, 45, 5, 0, -10, TuningVerdict::Flat, "10 cents flat: tune up"},
        {Hz(40, 2), true, 40, 6, 0, 2, TuningVerdict::InTune, "In tune"},
        {Hz(40, -2.4), true, 40, 6, 0, -2.4, TuningVerdict::Flat, "2.4 cents flat: tune up"},
        {Hz(64, 7.6), true, 64, 1, 0, 7.6, TuningVerdict::Sharp, "8 cents sharp: tune down"},
        // A3 is no open string: the A string an octave high is nearer than G3 two semitones away.
        {220.0, true, 45, 5, 1, 0, TuningVerdict::InTune, "In tune"},
        {Hz(28, 1), true, 40, 6, -1, 1, TuningVerdict::InTune, "In tune"},
        // By note: the note nearest, whatever the strings.
        {220.0, false, 57, 0, 0, 0, TuningVerdict::InTune, "In tune"},
        {Hz(46, 30), false, 46, 0, 0, 30, TuningVerdict::Sharp, "30 cents sharp: tune down"},
    };
    for (const Case& c : cases) {
        const TunerFace face = FaceOf(c.hz, kStandard, c.byString);
        EXPECT_EQ(face.target, c.target) << c.hz;
        EXPECT_EQ(face.string.value_or(0), c.string) << c.hz;
        EXPECT_EQ(face.octaves, c.octaves) << c.hz;
        // Cents come out of floating-point frequency maths, so they are compared within 1e-6
        // rather than exactly.
        EXPECT_NEAR(face.cents, c.cents, 1e-6) << c.hz;
        EXPECT_EQ(face.verdict, c.verdict) << c.hz;
        EXPECT_EQ(VerdictWords(face), c.words) << c.hz;
    }
    // No strings to tune: the nearest note.
    const TunerFace face = FaceOf(Hz(45, -10), {}, true);
    // With no strings, the target falls back to the nearest note, and no string is named.
    EXPECT_EQ(face.target, 45);
    EXPECT_FALSE(face.string);
}

TEST(Listening, OctaveCheckInWords)
{
    // Zero octaves gives no text, one and two are spelled out, and larger counts use digits.
    EXPECT_EQ(OctaveWords(0), "");
    EXPECT_EQ(OctaveWords(1), "one octave high");
    EXPECT_EQ(OctaveWords(-2), "two octaves low");
    EXPECT_EQ(OctaveWords(5), "5 octaves high");
}

}  // namespace
