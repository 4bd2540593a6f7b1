/*
 * These tests check the tuner stage by stage. They cover the size of the analysis window, how
 * PickPeriod chooses a lag from a normalised square difference function, and how NearestNote and
 * NearestString name a frequency. They then check how TrackPitch turns a stream of estimates into
 * a steady reading under TunerGates, and how TunerLine formats that reading. The difference
 * functions are built from cosines of known period, so the expected lag is exact even when it
 * falls between samples. Feed threads one TunerState through successive TrackPitch calls, so later
 * estimates see what earlier ones left behind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "music/pitch.h"
#include "music/tuner.h"

using namespace fretloom::music;

namespace {

// The window is the smallest power of two holding two periods of the lowest note, and never less
// than 1024. For example, 44100 / 82.41 is about 535 samples a period; two periods are 1070, which
// rounds up to 2048. At 48000 Hz and 46.875 Hz a period is exactly 1024, so two periods are
// exactly 2048.
TEST(Tuner, WindowHoldsTwoPeriodsOfTheLowestNoteInAPowerOfTwo)
{
    struct Case { int rate; double lowestHz; int window; };
    const Case cases[] = {
        {48000, 60, 2048},     // a guitar's D2 at 73 Hz with room
        {44100, 82.41, 2048},  // standard E2 needs 1070
        {48000, 41.2, 4096},   // a bass's E1 needs 2330
        {48000, 46.875, 2048}, // exactly two periods fit
        {48000, 1000, 1024},   // never below 1024
        {96000, 60, 4096},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AnalysisWindow(c.rate, c.lowestHz), c.window) << c.rate << " Hz down to " << c.lowestHz;
}

// A normalised square difference function as a steady tone of `period` samples gives it, with
// harmonic overtones of the given strengths.
std::vector<double> Nsdf(double period, std::vector<double> harmonics, int size = 1200)
{
    // Dividing by the summed squared strengths makes the value at lag 0 exactly 1. Harmonic k
    // contributes a cosine of period period/k.
    double total = 0;
    for (double h : harmonics)
        total += h * h;
    std::vector<double> nsdf(static_cast<std::size_t>(size));
    for (int t = 0; t < size; ++t) {
        double sum = 0;
        for (std::size_t k = 0; k < harmonics.size(); ++k)
            sum += harmonics[k] * harmonics[k] * std::cos(2 * std::numbers::pi * double(k + 1) * t / period);
        nsdf[static_cast<std::size_t>(t)] = sum / total;
    }
    return nsdf;
}

// The doubled curve peaks at 1 at lag 100 and at about 1.05 at lag 200. A threshold of 0.8 accepts
// the first lobe as near enough to the highest, while a threshold of 1.0 accepts only the highest
// lobe itself.
TEST(Tuner, PeriodIsTheFirstLobeNearTheHighest)
{
    struct Case { const char* name; std::vector<double> nsdf; int minLag, maxLag; double threshold; double lag; };
    std::vector<double> doubled = Nsdf(100, {1});
    for (std::size_t t = 150; t < 250; ++t)  // the lobe at 200 a little higher than at 100
        doubled[t] *= 1.05;
    const Case cases[] = {
        {"a pure tone between samples", Nsdf(109.3, {1}), 20, 800, 0.8, 109.3},
        {"a strong second harmonic", Nsdf(300.7, {0.5, 1, 0.6}), 20, 800, 0.8, 300.7},
        {"a later lobe a little higher", doubled, 20, 800, 0.8, 100},
        {"demanding the highest takes the later", doubled, 20, 800, 1.0, 200},
        {"a lobe below the shortest lag is no candidate", Nsdf(30, {1}), 40, 800, 0.8, 60},
        {"the longest lag bounds the search", Nsdf(500, {1}), 20, 550, 0.8, 500},
    };
    for (const Case& c : cases) {
        const auto period = PickPeriod(c.nsdf, c.minLag, c.maxLag, c.threshold);
        ASSERT_TRUE(period) << c.name;
        EXPECT_NEAR(period->lag, c.lag, 1e-4 * c.lag) << c.name;  // a sixth of a cent
        EXPECT_GT(period->clarity, 0.85) << c.name;
    }
}

// Three ways to get no result are covered: the curve never rises above zero, its first peak lies
// beyond maxLag, or every peak falls outside the lag range.
TEST(Tuner, NoPeriodWithoutALobeInRange)
{
    EXPECT_FALSE(PickPeriod(std::vector<double>(100, -0.5), 2, 90, 0.8)) << "never above zero";
    EXPECT_FALSE(PickPeriod(Nsdf(500, {1}), 20, 400, 0.8)) << "still rising at the longest lag";
    EXPECT_FALSE(PickPeriod(Nsdf(10, {1}), 21, 25, 0.8)) << "every lobe's peak outside";
}

// Pitch numbers follow the MIDI scale, with A4 = 69 at 440 Hz and C-1 = 0. For example, 100 Hz is
// 69 + 12·log2(100/440) ≈ 43.35, which is G2 and 35 cents sharp.
TEST(Tuner, NotesAreNamedWithTheirOctave)
{
    struct Case { double hz; bool sharp; const char* name; double cents; };
    const Case cases[] = {
        {440, false, "A4", 0},
        {110.0, false, "A2", 0},
        {82.4069, false, "E2", 0},
        {77.7817, false, "Eb2", 0},
        {77.7817, true, "D#2", 0},
        {261.6256, false, "C4", 0},  // the octave changes at C
        {246.9417, false, "B3", 0},
        {100, false, "G2", 35.0},
        {109.3661, false, "A2", -10},
        {440 * std::exp2(0.5 / 12), false, "Bb4", -50},  // halfway takes the upper note
        {8.1758, false, "C-1", 0},                        // pitch 0
    };
    for (const Case& c : cases) {
        const NoteReading r = NearestNote(c.hz);
        EXPECT_EQ(PitchName(r.pitch, c.sharp), c.name) << c.hz;
        EXPECT_NEAR(r.cents, c.cents, 0.05) << c.hz;
        // This checks that PitchOfFrequency and FrequencyOfPitch invert each other to within 1e-9
        // Hz.
        EXPECT_NEAR(FrequencyOfPitch(PitchOfFrequency(c.hz)), c.hz, 1e-9);
    }
    // Pitches below 0 still get an octave, counting down past -1.
    EXPECT_EQ(PitchName(-1), "B-2");
}

TEST(Tuner, StringIsTheNearestCountingAnOctaveAsASemitone)
{
    // The standard tuning's open strings are pitches 40, 45, 50, 55, 59 and 64.
    const std::vector<int> standard = OpenStringPitches(*TuningPreset(kStandardTuning));  // E2 A2 D3 G3 B3 E4
    struct Case { const char* name; double pitch; std::size_t index; int octaves; double cents; };
    // Each whole octave away counts as one semitone of distance. So 43 (G2) is two semitones from
    // A2 but only one octave below G3, and G3 wins. Pitch 52 is one octave from both E strings;
    // the tie goes to the lower. Pitch 83 is two octaves above B3 (cost 2) but 19 semitones, one
    // octave plus 7, from E4 (cost 8).
    const Case cases[] = {
        {"in tune", 45, 1, 0, 0},
        {"a little flat", 44.9, 1, 0, -10},
        {"a semitone sharp", 41, 0, 0, 100},
        {"the low E's second harmonic", 52, 0, 1, 0},  // E3: E2 and E4 equally near; the lower
        {"two semitones off: another string's octave", 43, 3, -1, 0},
        {"halfway: the string's own octave", 46.5, 1, 0, 150},
        {"two octaves above the B", 83, 4, 2, 0},
    };
    for (const Case& c : cases) {
        const auto r = NearestString(FrequencyOfPitch(c.pitch), standard);
        ASSERT_TRUE(r) << c.name;
        EXPECT_EQ(r->index, c.index) << c.name;
        EXPECT_EQ(r->octaves, c.octaves) << c.name;
        EXPECT_NEAR(r->cents, c.cents, 1e-6) << c.name;
    }
    // With no strings at all there is no nearest string.
    EXPECT_FALSE(NearestString(110, {}));
}

// ---- The tracker, fed a sequence of estimates

PitchEstimate Heard(double pitch, double clarity = 0.98, double levelDb = -30)
{
    // Defaults give a clear estimate at -30 dB, which passes every gate.
    return {FrequencyOfPitch(pitch), clarity, levelDb};
}

TunerState Feed(TunerState state, const std::vector<PitchEstimate>& estimates, const TunerGates& gates = {})
{
    for (const PitchEstimate& e : estimates)
        state = TrackPitch(std::move(state), e, gates);
    return state;
}

// The default count is the gates' frames, exactly one full run.
std::vector<PitchEstimate> Steady(double pitch, int frames = TunerGates{}.frames)
{
    return std::vector<PitchEstimate>(static_cast<std::size_t>(frames), Heard(pitch));
}

TEST(Tuner, AReadingNeedsAFullRunOfAgreeingEstimates)
{
    const TunerGates gates;
    // One estimate short of a full run shows nothing, and the next estimate completes the run.
    // 45.003 reads as pitch 45 and 0.3 cents.
    TunerState state = Feed({}, Steady(45.003, gates.frames - 1));
    EXPECT_FALSE(state.reading) << "one estimate short";
    state = Feed(std::move(state), {Heard(45.003)});
    ASSERT_TRUE(state.reading);
    EXPECT_EQ(state.reading->pitch, 45);
    EXPECT_NEAR(state.reading->cents, 0.3, 1e-9);
    EXPECT_NEAR(state.reading->hz, FrequencyOfPitch(45.003), 1e-9);

    // The median: one estimate far off among agreeing ones does not move it, but breaks the run.
    std::vector<PitchEstimate> spread = Steady(45.1);
    spread[2] = Heard(45.25);
    EXPECT_FALSE(Feed({}, spread).reading) << "15 cents apart is not steady";
    // Sorted, these six are 45.00, .01, .02, .04, .06 and .08. The lower of the two middle values,
    // 45.02, gives +2 cents. They lie 8 cents apart, within the run's tolerance, whereas the
    // 15-cent outlier above broke the run.
    std::vector<PitchEstimate> close = {Heard(45.00), Heard(45.08), Heard(45.02), Heard(45.04), Heard(45.06), Heard(45.01)};
    ASSERT_TRUE(Feed({}, close).reading);
    EXPECT_NEAR(Feed({}, close).reading->cents, 2, 1e-9) << "the lower middle of six";
}

TEST(Tuner, GatesHoldBackQuietUnclearAndOutOfRangeEstimates)
{
    const TunerGates gates;
    struct Case { const char* name; PitchEstimate estimate; };
    const Case cases[] = {
        {"quiet", Heard(45, 0.98, gates.silenceDb - 1)},
        {"unclear", Heard(45, gates.minClarity - 0.01)},
        {"too low", {gates.lowestHz - 1, 0.98, -30}},
        {"too high", {gates.highestHz + 1, 0.98, -30}},
        {"no period", {0, 0, -30}},
        {"a note starting within the window", {110, 0.98, -30, gates.swellDb + 0.5}},
    };
    // Each case fails a single gate. The fourth value in the swell case is a rise above
    // gates.swellDb.
    for (const Case& c : cases) {
        // Gated throughout: no reading. One gated estimate among good ones: the shown reading stays.
        EXPECT_FALSE(Feed({}, std::vector<PitchEstimate>(10, c.estimate)).reading) << c.name;
        TunerState shown = Feed({}, Steady(45));
        const auto before = shown.reading;
        // After a steady A2, one gated estimate followed by a single agreeing-less estimate cannot
        // complete a run, so the shown reading stays as it was.
        shown = Feed(std::move(shown), {c.estimate, Heard(47)});
        EXPECT_EQ(shown.reading, before) << c.name;
    }
    // A note fading, however fast, reads.
    EXPECT_TRUE(Feed({}, std::vector<PitchEstimate>(10, {110, 0.98, -30, -20})).reading);
}

TEST(Tuner, SilenceClearsTheReading)
{
    const TunerGates gates;
    TunerState state = Feed({}, Steady(40));
    ASSERT_TRUE(state.reading);
    // Clearing takes as many silent estimates as a reading needs agreeing ones. frames - 1 is not
    // enough, and frames is.
    state = Feed(std::move(state), std::vector<PitchEstimate>(static_cast<std::size_t>(gates.frames - 1), Heard(40, 0.98, -90)));
    EXPECT_TRUE(state.reading) << "a short gap keeps it";
    state = Feed(std::move(state), {Heard(40, 0.98, -90)});
    EXPECT_FALSE(state.reading);
}

TEST(Tuner, ANoteIsHeldPastItsBorderByTheHold)
{
    TunerGates gates;
    gates.holdCents = 15;
    struct Case { double median; int pitch; double cents; };
    // With holdCents at 15, a shown note is kept out to 50 + 15 = 65 cents. So 45.64 stays A2 at
    // +64 cents, while 45.66 passes the hold and becomes pitch 46 at -34 cents.
    const Case cases[] = {
        {45.60, 45, 60},   // past the border, within the hold: still A2, 60 cents sharp
        {45.64, 45, 64},
        {45.66, 46, -34},  // beyond the hold: Bb2
        {44.34, 44, 34},   // and the same downwards
        {47.00, 47, 0},    // another note altogether
    };
    for (const Case& c : cases) {
        const TunerState state = Feed(Feed({}, Steady(45), gates), Steady(c.median), gates);
        ASSERT_TRUE(state.reading) << c.median;
        EXPECT_EQ(state.reading->pitch, c.pitch) << c.median;
        EXPECT_NEAR(state.reading->cents, c.cents, 1e-6) << c.median;
    }
    // Without a note shown the nearest is taken.
    EXPECT_EQ(Feed({}, Steady(45.6), gates).reading->pitch, 46);
}

TEST(Tuner, AReadingMovesOnlyByTheStep)
{
    TunerGates gates;
    // With stepCents at 1, a change of 0.9 cents leaves the reading untouched, and 1.1 cents moves
    // it.
    gates.stepCents = 1;
    TunerState state = Feed({}, Steady(45.000), gates);
    const auto first = state.reading;
    state = Feed(std::move(state), Steady(45.009), gates);
    EXPECT_EQ(state.reading, first) << "0.9 cents: kept";
    state = Feed(std::move(state), Steady(45.011), gates);
    EXPECT_NEAR(state.reading->cents, 1.1, 1e-9);
}

TEST(Tuner, LinesShowNoteFrequencyAndSignedCents)
{
    struct Case { TunerReading reading; bool sharp; const char* line; };
    // Frequency is printed with two decimals and cents signed with one. The sign follows the
    // rounded value, so -0.04 prints as "+0.0".
    const Case cases[] = {
        {{110.0199, 45, 0.31}, false, "A2 110.02 Hz +0.3 cents"},
        {{109.3661, 45, -10}, false, "A2 109.37 Hz -10.0 cents"},
        {{110, 45, -0.04}, false, "A2 110.00 Hz +0.0 cents"},
        {{233.08, 58, 0}, true, "A#3 233.08 Hz +0.0 cents"},
        {{1318.51, 88, 61.5}, false, "E6 1318.51 Hz +61.5 cents"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TunerLine(c.reading, c.sharp), c.line);
}

}  // namespace

// A bass's low strings need a longer window than the guitar's; the guitar keeps the usual gates.
TEST(LowestToHear, FollowsTheLowestStringBelowTheGuitars)
{
    using fretloom::music::LowestToHear;
    // These are the open strings, highest first. The guitar's lowest is 40 (E2), a 4-string bass's
    // is 28 (E1), and a 5-string bass's is 23 (B0).
    const std::vector<int> guitar{64, 59, 55, 50, 45, 40};
    const std::vector<int> bass4{43, 38, 33, 28};
    const std::vector<int> bass5{43, 38, 33, 28, 23};
    // In these cases the result is two semitones below the lowest string, capped at 60 Hz. That
    // gives 60 Hz for the guitar, whose D2 at 73 Hz is above the cap, and 60 Hz again for an empty
    // list.
    EXPECT_DOUBLE_EQ(LowestToHear(guitar), 60);
    EXPECT_NEAR(LowestToHear(bass4), 36.71, 0.01);  // D1, a whole tone under E1
    EXPECT_NEAR(LowestToHear(bass5), 27.50, 0.01);  // A0, under B0
    // A0 at 27.5 Hz is about 1745 samples a period at 48000 Hz. Two periods come to roughly 3491,
    // which rounds up to 4096.
    EXPECT_EQ(fretloom::music::AnalysisWindow(48000, LowestToHear(bass5)), 4096);
    EXPECT_DOUBLE_EQ(LowestToHear({}), 60);
}
