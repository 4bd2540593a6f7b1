#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "music/pitch.h"
#include "music/tunings.h"

using namespace fretloom::music;

namespace {

constexpr NoteIndex Ab = 0, A = 1, Bb = 2, C = 4, D = 6, E = 8, G = 11;

// Each preset's six open pitches, string 1 first, as a guitarist names them.
TEST(Pitch, PresetsSoundInTheirOctaves)
{
    struct Case { int preset; std::vector<int> pitches; };
    const Case cases[] = {
        {kStandardTuning, {64, 59, 55, 50, 45, 40}},  // E4 B3 G3 D3 A2 E2
        {2, {63, 58, 54, 49, 44, 39}},                // Eb4 Bb3 Gb3 Db3 Ab2 Eb2
        {kDownOneStep, {62, 57, 53, 48, 43, 38}},     // D4 A3 F3 C3 G2 D2
        {4, {64, 59, 55, 50, 45, 38}},                // Dropped D: the sixth string is D2
    };
    for (const Case& c : cases) {
        const Tuning tuning = *TuningPreset(c.preset);
        for (int string = 1; string <= kStringCount; ++string)
            EXPECT_EQ(OpenPitch(string, tuning[string - 1]), c.pitches[string - 1])
                << TuningPresetNames()[c.preset] << ", string " << string;
    }
}

// Every note on every string: the right note, never more than six semitones from the standard
// pitch, and the lower of the two at exactly six.
TEST(Pitch, EveryNoteTakesItsNearestPitchAndTheLowerAtATritone)
{
    for (int string = 1; string <= kStringCount; ++string)
        for (NoteIndex n = 0; n < kNoteCount; ++n) {
            const int pitch = OpenPitch(string, n);
            const int away = pitch - StandardOpenPitch(string);
            EXPECT_EQ(NoteOfPitch(pitch), n) << "string " << string << ", note " << n;
            EXPECT_TRUE(away >= -6 && away <= 5) << "string " << string << ", note " << n << ": " << away;
            EXPECT_EQ(FretPitch(string, n, 24), pitch + 24);
        }
    EXPECT_EQ(OpenPitch(6, Bb), 34);  // E2 to Bb: Bb1, not Bb2
    EXPECT_EQ(OpenPitch(1, A), 69);   // E4 to A: A4, five up
    EXPECT_THROW(StandardOpenPitch(7), std::out_of_range);
}

TEST(Pitch, FrequencyIsEqualTemperedFromA440)
{
    EXPECT_DOUBLE_EQ(Frequency(69), 440.0);
    EXPECT_DOUBLE_EQ(Frequency(81), 880.0);
    EXPECT_NEAR(Frequency(40), 82.4069, 1e-4);   // E2
    EXPECT_NEAR(Frequency(60), 261.6256, 1e-4);  // C4
    EXPECT_EQ(NoteOfPitch(68), Ab);
    EXPECT_EQ(NoteOfPitch(60), C);
}

TEST(Pitch, RunsGoUpOneOctaveAndBackDown)
{
    struct Case { const char* name; NoteIndex root; NoteSet offsets; std::vector<int> pitches; };
    const NoteSet pentatonic{0, 3, 5, 7, 10};
    const Case cases[] = {
        {"A minor pentatonic", A, pentatonic, {57, 60, 62, 64, 67, 69, 67, 64, 62, 60, 57}},
        {"from E, the lowest root", E, NoteSet{0, 12}, {52, 64, 52}},
        {"from Eb, the highest root", E - 1, NoteSet{0, 7}, {63, 70, 75, 70, 63}},
        {"root not selected: no octave on top", G, NoteSet{2, 4}, {57, 59, 57}},
        {"one note", D, NoteSet{5}, {67}},
        {"nothing selected", Ab, NoteSet{}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UpAndDown(RunRootPitch(c.root), c.offsets), c.pitches) << c.name;
}

TEST(Pitch, OpenStringsStrumFromStringSix)
{
    EXPECT_EQ(OpenStringPitches(*TuningPreset(4)), (std::vector<int>{38, 45, 50, 55, 59, 64}));
}

}  // namespace
