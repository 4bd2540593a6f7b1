/*
 * Checks how Roman-numeral progressions are read in a key and scale into chords, voiced as fret
 * shapes that move as little as possible from chord to chord, and turned into a song of timed
 * notes and a printed table. Symbols folds a parsed progression into one comparable string: the
 * chord symbols, with * for chords outside the scale, or the error when nothing was read. The
 * voicing tests rebuild each chord's candidate shapes from ChordShapes and recompute the movement
 * cost to check which shape was chosen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "music/catalogue.h"
#include "music/chordtext.h"
#include "music/instruments.h"
#include "music/progressions.h"

using namespace fretloom::music;

namespace {

// These note numbers fit semitone counts that start from A flat as 0.
constexpr NoteIndex A = 1, C = 4, E = 8;
constexpr ScaleIndex kMajor = 42, kMinor = 45, kHarmonicMinor = 21, kPentatonicMinor = 56;

std::string Symbols(const ParsedProgression& p)
{
    std::string text;
    for (const ProgressionChord& c : p.chords)
        text += (text.empty() ? "" : " ") + ChordSymbol(c.chord, false) + (c.inScale ? "" : "*");
    // A progression that failed to read has no chords, so the error text takes the place of the
    // symbols.
    return text.empty() ? p.error : text;
}

std::vector<int> Pitches(const InstrumentTuning& tuning) { return {tuning.pitches.begin(), tuning.pitches.end()}; }

// ---- Reading numerals

TEST(Progressions, NumeralsReadInTheKeysScale)
{
    struct Case {
        NoteIndex key;
        ScaleIndex scale;
        const char* numerals;
        const char* chords;  // "*" marks a chord the scale does not hold
    };
    // Numerals may be separated by spaces, hyphens or commas. The flat sign reads like b, and the
    // Greek delta, with or without 7, reads like maj7.
    const Case cases[] = {
        {C, kMajor, "ii V I", "Dm G C"},
        {C, kMajor, "I vi IV V", "C Am F G"},
        {C, kMajor, "I-vi-IV-V", "C Am F G"},
        {C, kMajor, "I, IV,V", "C F G"},
        {A, kMinor, "i bVII bVI V", "Am G F E*"},
        {A, kMinor, "i \u266dVII \u266dVI", "Am G F"},
        {C, kMajor, "ii7 V7 Imaj7", "Dm7 G7 Cmaj7"},
        {C, kMajor, "IM7 IV\u0394 I\u03947", "Cmaj7 Fmaj7 Cmaj7"},
        // Unmarked, the scale's own fifth and seventh: B° and Bm7b5 in C major.
        {C, kMajor, "vii vii7 vii\u00b0 viio vii\u00b07 vii\u00f87 vii\u00f8", "Bdim Bm7b5 Bdim Bdim Bdim7* Bm7b5 Bm7b5"},
        // What the scale does not hold is built by the numeral: a dominant I7, a major V in minor.
        {C, kMajor, "I7 III V7/IV", "C7* E* C7*"},
        {A, kMinor, "V v III", "E* Em C"},
        // Without an accidental a numeral is a degree of the key's scale, with one the major scale's.
        {A, kMinor, "III bIII VI bVI VII bVII #iv\u00b0", "C C F F G G Ebdim*"},
        {A, kMajor, "III bIII", "Db* C*"},
        {A, kHarmonicMinor, "III V7 vii\u00b07", "Caug E7 Abdim7"},
        {C, kMajor, "III+ bII #iv\u00b0", "Eaug* Db* Gbdim*"},
        {C, kMajor, "V/V vii\u00b07/V V/V/V V7/ii V/vi", "D* Gbdim7* A* A7* E*"},
        {C, kMajor, "Vsus4 V7sus4 ii9 iv6 IVadd9 iadd9 V5", "Gsus4 G7sus4 Dm9 Fm6* Fadd9 Cm(add9)* G5"},
        {A, kPentatonicMinor, "i I iv v", "Am A* Dm* Em*"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Symbols(ParseProgression(c.numerals, c.key, c.scale)), c.chords) << c.numerals;
    // The numerals come back as written.
    const ParsedProgression p = ParseProgression(" ii7,  V/V ", C, kMajor);
    ASSERT_EQ(p.chords.size(), 2u);
    EXPECT_EQ(p.chords[0].numeral, "ii7");
    EXPECT_EQ(p.chords[1].numeral, "V/V");
}

TEST(Progressions, ABadNumeralIsNamedAndNothingIsKept)
{
    struct Case {
        const char* numerals;
        const char* error;
    };
    // One bad numeral anywhere empties the whole result, as when ix follows ii V.
    const Case cases[] = {
        {"ii V ix", "\u201cix\u201d is not a Roman numeral"},
        {"VIII", "\u201cVIII\u201d is not a Roman numeral"},
        {"Ii", "\u201cIi\u201d is not a Roman numeral"},
        {"Iqz", "\u201cIqz\u201d ends in \u201cqz\u201d"},
        {"V/", "\u201cV/\u201d needs a Roman numeral after /"},
        {"V/H", "\u201cV/H\u201d needs a Roman numeral after /"},
        {"V/V7", "\u201cV/V7\u201d needs a Roman numeral after /"},
        {"ii+", "\u201cii+\u201d is lower case"},
        {"I\u00b0maj7", "\u201cI\u00b0maj7\u201d makes no chord"},
        {"iisus4", "\u201ciisus4\u201d ends in \u201csus4\u201d"},
        {"C", "\u201cC\u201d is not a Roman numeral"},
        {"  ", "there are no numerals"},
    };
    for (const Case& c : cases) {
        const ParsedProgression p = ParseProgression(c.numerals, C, kMajor);
        EXPECT_TRUE(p.chords.empty()) << c.numerals;
        // rfind at position 0 tests only that the error begins with the expected text, so the
        // message may go on past it.
        EXPECT_EQ(p.error.rfind(c.error, 0), 0u) << c.numerals << ": " << p.error;
    }
}

TEST(Progressions, EveryCommonProgressionReads)
{
    std::set<std::string_view> ids;
    for (const CommonProgression& p : CommonProgressions()) {
        EXPECT_TRUE(ids.insert(p.id).second) << p.id;
        // Each catalogue entry needs a unique id and numerals that read without error: in A minor
        // when minorKey is set, and in C major otherwise.
        const ParsedProgression parsed = ParseProgression(p.numerals, p.minorKey ? A : C, p.minorKey ? kMinor : kMajor);
        EXPECT_TRUE(parsed.error.empty()) << p.id << ": " << parsed.error;
        // An id stands for its numerals only because no numerals read so.
        EXPECT_FALSE(ParseProgression(p.id, C, kMajor).error.empty()) << p.id;
        // The lookup must hand back the catalogue's own entry, so addresses are compared.
        EXPECT_EQ(FindCommonProgression(std::string(p.id)), &p);
    }
    // The lookup accepts an upper-case id here, and an unknown id gives null.
    EXPECT_EQ(FindCommonProgression("BLUES")->numerals, "I7 I7 I7 I7 IV7 IV7 I7 I7 V7 IV7 I7 V7");
    EXPECT_EQ(FindCommonProgression("polka"), nullptr);
}

// ---- Voicing

TEST(Progressions, ShapeMovementCountsFretsWithOpenAndMutedStringsAtTheNut)
{
    // Open and muted strings both count as fret 0. In the second case the muted top string against
    // fret 3 costs 3, for a total of 3 + 1 + 0 + 2 + 1 + 3 = 12. In the third, muted to open costs
    // 0 and fret 5 to 7 costs 2.
    EXPECT_EQ(ShapeMovement(std::vector<int>{0, 1, 0, 2, 3, kMuted}, std::vector<int>{0, 1, 0, 2, 3, kMuted}), 0);
    EXPECT_EQ(ShapeMovement(std::vector<int>{0, 1, 0, 2, 3, kMuted}, std::vector<int>{3, 0, 0, 0, 2, 3}), 3 + 1 + 0 + 2 + 1 + 3);
    EXPECT_EQ(ShapeMovement(std::vector<int>{kMuted, 5}, std::vector<int>{0, 7}), 2);
}

// Every shape ChordShapes lists for chord, in its order.
std::vector<ChordShape> Candidates(const Chord& chord, const std::vector<int>& pitches)
{
    std::vector<ChordShape> shapes;
    for (const ShapeGroup& g : ChordShapes(chord, pitches).groups)
        shapes.insert(shapes.end(), g.shapes.begin(), g.shapes.end());
    return shapes;
}

// Each chosen shape moves least of all its chord's shapes, and of those that move as little, it is the
// one ChordShapes lists first; the first chord's lies nearest the start fret, again the first listed.
TEST(Progressions, EachShapeMovesLeastAndTiesGoToTheShapeListedFirst)
{
    struct Case {
        const char* instrument;
        const char* tuning;
        NoteIndex key;
        ScaleIndex scale;
        const char* numerals;
        int startFret;
    };
    const Case cases[] = {
        {"guitar6", "Standard", C, kMajor, "ii V I", 0},
        {"guitar6", "Standard", C, kMajor, "I V vi iii IV I IV V", 0},
        {"guitar6", "Standard", A, kMinor, "i bVII bVI V7", 5},
        {"guitar6", "Standard", C, kMajor, "I7 I7 I7 I7 IV7 IV7 I7 I7 V7 IV7 I7 V7", 8},
        {"guitar6", "DADGAD", E, kMajor, "Imaj7 vi7 ii7 V7", 0},
        {"guitar7", "Standard", E, kMinor, "i iv v i", 3},
        {"ukulele", "Standard", C, kMajor, "I vi IV V", 0},
        {"bass4", "Standard", A, kMinor, "i iv V", 0},
        {"mandolin", "Standard", C, kMajor, "ii7 V7 Imaj7 V/V", 12},
    };
    // ties counts chords with more than one cheapest candidate, so the test fails unless some case
    // reaches the tie-break.
    int ties = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.instrument) + " " + c.tuning + ": " + c.numerals);
        const std::vector<int> pitches = Pitches(*FindPreset(*FindInstrument(c.instrument), c.tuning));
        const ParsedProgression parsed = ParseProgression(c.numerals, c.key, c.scale);
        std::vector<Chord> chords;
        for (const ProgressionChord& p : parsed.chords)
            chords.push_back(p.chord);
        VoicingOptions options;
        options.startFret = c.startFret;
        const Voicing voicing = VoiceProgression(chords, pitches, options);
        ASSERT_EQ(voicing.chords.size(), chords.size()) << voicing.reason;
        for (std::size_t i = 0; i < chords.size(); ++i) {
            const std::vector<ChordShape> candidates = Candidates(chords[i], pitches);
            // The first chord's cost is the distance of its shape's position from the start fret.
            // Each later chord's cost is its movement from the shape actually chosen before it, so
            // an early wrong choice shifts every later expectation.
            const auto cost = [&](const ChordShape& s) {
                return i == 0 ? std::abs(s.position - c.startFret)
                              : ShapeMovement(voicing.chords[i - 1].shape.frets, s.frets);
            };
            int least = cost(candidates.front());
            for (const ChordShape& s : candidates)
                least = std::min(least, cost(s));
            const auto firstLeast = std::find_if(candidates.begin(), candidates.end(),
                                                 [&](const ChordShape& s) { return cost(s) == least; });
            EXPECT_EQ(voicing.chords[i].shape, *firstLeast) << "chord " << i;
            // The first chord reports a movement of 0 even though it was chosen by its distance
            // from the start fret.
            EXPECT_EQ(voicing.chords[i].movement, i == 0 ? 0 : least);
            ties += std::count_if(candidates.begin(), candidates.end(), [&](const ChordShape& s) { return cost(s) == least; }) > 1;
        }
    }
    EXPECT_GT(ties, 0) << "the table never reaches the tie rule";
}

TEST(Progressions, IiVIFromTheNutIsVoicedAsAGuitaristWould)
{
    const std::vector<Chord> chords{*ParseChordSymbol("Dm"), *ParseChordSymbol("G"), *ParseChordSymbol("C")};
    const Voicing voicing = VoiceProgression(chords, Pitches(DesignedGuitar().Standard()));
    ASSERT_EQ(voicing.chords.size(), 3u);
    // The open Dm; then the G that keeps the open D string and the C on the B string, the high E damped;
    // then the open C, two fingers on the neighbouring frets below.
    EXPECT_EQ(CompactFrets(voicing.chords[0].shape.frets), "xx0231");
    EXPECT_EQ(CompactFrets(voicing.chords[1].shape.frets), "32003x");
    EXPECT_EQ(CompactFrets(voicing.chords[2].shape.frets), "x32010");
    // Movement is summed per string with x counted as 0: Dm to G is 3 + 2 + 0 + 2 + 0 + 1 = 8, and
    // G to C is 3 + 1 + 2 + 0 + 2 + 0 = 8.
    EXPECT_EQ(voicing.chords[1].movement, 8);
    EXPECT_EQ(voicing.chords[2].movement, 8);
}

TEST(Progressions, AChordWithoutAShapeIsNamed)
{
    const std::vector<Chord> chords{*ParseChordSymbol("C"), *ParseChordSymbol("C7#5#9")};
    const Voicing voicing = VoiceProgression(chords, Pitches(FindInstrument("bass4")->Standard()));
    // One chord without a shape leaves the whole voicing empty; the failure shows in failed and is
    // explained in reason.
    EXPECT_TRUE(voicing.chords.empty());
    EXPECT_EQ(voicing.failed, 1u);
    EXPECT_NE(voicing.reason.find("only 4 strings"), std::string::npos) << voicing.reason;
}

// ---- Played and printed

TEST(Progressions, ASongStrikesEachShapeOnItsChordsFirstBeat)
{
    const std::vector<int> pitches = Pitches(DesignedGuitar().Standard());
    const std::vector<Chord> chords{*ParseChordSymbol("Dm"), *ParseChordSymbol("G")};
    const Voicing voicing = VoiceProgression(chords, pitches);
    SongOptions options;
    options.beatsPerMinute = 90;
    options.beatsPerChord = 3;
    options.program = 25;
    const Song song = ProgressionSong(voicing, pitches, options);
    EXPECT_EQ(song.beatsPerMinute, 90);
    EXPECT_EQ(song.program, 25);
    // Each chord lasts beatsPerChord beats, so the second chord's notes start one such bar in.
    const int bar = 3 * song.ticksPerBeat;
    // xx0231: D3 A3 D4 F4; 32003x: G2 B2 D3 G3 D4.
    EXPECT_EQ(song.notes, (std::vector<SongNote>{{50, 0, bar, 80}, {57, 0, bar, 80}, {62, 0, bar, 80}, {65, 0, bar, 80},
                                                 {43, bar, bar, 80}, {47, bar, bar, 80}, {50, bar, bar, 80},
                                                 {55, bar, bar, 80}, {62, bar, bar, 80}}));
}

TEST(Progressions, TextListsChordsNotesAndShapes)
{
    const ParsedProgression parsed = ParseProgression("ii V/V", C, kMajor);
    std::vector<Chord> chords;
    for (const ProgressionChord& p : parsed.chords)
        chords.push_back(p.chord);
    const Voicing voicing = VoiceProgression(chords, Pitches(DesignedGuitar().Standard()));
    const std::string text = ProgressionText(parsed.chords, voicing, true);
    // The first row leaves Moves blank. V/V moves 1 because only the top string goes from fret 1
    // to 2, and D major is flagged as not in the scale of C major.
    EXPECT_EQ(text.substr(0, text.find("\n\n")),
              "Numeral  Chord  Notes   Shape   Moves\n"
              "ii       Dm     D F A   xx0231\n"
              "V/V      D      D F# A  xx0232  1      not in the scale");
    // After the blank line the shapes are printed side by side, each headed by its numeral and
    // chord.
    EXPECT_NE(text.find("\nii Dm         V/V D\nxx0231        xx0232\n"), std::string::npos) << text;
}

}  // namespace
