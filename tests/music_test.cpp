/*
 * Checks the pitch-class layer of the music library: NoteSet as a twelve-bit set of notes, fret
 * and octave arithmetic, flat and sharp names, the scale catalogue and the tuning presets. Most
 * cases compare the code against an account written here, such as a bit-by-bit list of members or
 * the catalogue typed out as offset strings. Note indices count semitones up from Ab at 0 to G at
 * 11.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "music/catalogue.h"
#include "music/notes.h"
#include "music/noteset.h"
#include "music/tunings.h"

using namespace fretloom::music;

namespace {

// Indices count semitones from Ab, so C is 4, and every wrap passes from G back to Ab.
constexpr NoteIndex Ab = 0, A = 1, Bb = 2, B = 3, C = 4, Db = 5, D = 6, Eb = 7, E = 8, F = 9, Gb = 10, G = 11;

// Every set against a plain bit-by-bit account of it: the set operations, counting and transposition.
TEST(NoteSet, AgreesWithItsMembersForEverySet)
{
    // All 4096 twelve-bit patterns, so every possible set is checked.
    for (unsigned bits = 0; bits < 4096; ++bits) {
        const NoteSet s = NoteSet::FromBits(bits);
        std::vector<int> members;
        for (int n = 0; n < 12; ++n)
            if (bits >> n & 1U)
                members.push_back(n);
        ASSERT_EQ(s.Members(), members) << bits;
        ASSERT_EQ(s.Count(), static_cast<int>(members.size())) << bits;
        ASSERT_EQ(s.First(), members.empty() ? -1 : members.front()) << bits;
        // Shifts below zero and beyond an octave check that transposition wraps modulo twelve:
        // {11} moved by 1 must give {0}.
        for (int d : {-13, -1, 0, 1, 5, 11, 12, 25}) {
            NoteSet moved;
            for (int n : members)
                moved = moved.With(n + d);
            ASSERT_EQ(s.Transposed(d), moved) << bits << " by " << d;
        }
        // Multiplying by 37 gives a second set that differs from s for most patterns; the product
        // can pass twelve bits, and the 0xFFF masks expect FromBits and the operators to drop the
        // bits above.
        const NoteSet other = NoteSet::FromBits(bits * 37U);
        ASSERT_EQ((s | other).Bits(), (bits | bits * 37U) & 0xFFFU) << bits;
        ASSERT_EQ((s - other).Bits(), bits & ~(bits * 37U) & 0xFFFU) << bits;
        // A set is a subset exactly when intersecting it with the other leaves it unchanged.
        ASSERT_EQ(s.IsSubsetOf(other), (s & other) == s) << bits;
    }
}

TEST(NoteSet, MembersAreNotesModuloTwelve)
{
    // Members reduce modulo twelve: 12 and 24 name the same note as 0, and -1 names 11.
    EXPECT_EQ((NoteSet{0, 12, 24}), NoteSet{0});
    EXPECT_EQ((NoteSet{-1}), NoteSet{11});
    EXPECT_TRUE(NoteSet{3}.Contains(15));
    EXPECT_EQ(NoteSet{3}.Toggled(3), NoteSet{});
    // Bits above the twelfth are ignored, so 0xFFFF gives the full set.
    EXPECT_EQ(NoteSet::FromBits(0xFFFFu), NoteSet::All());
    EXPECT_EQ(NoteSet::All().Count(), 12);
}

TEST(NoteArithmetic, FretsAndDistancesWrapAroundTheOctave)
{
    struct Case { NoteIndex open; int fret; NoteIndex sounds; };
    // Fret f on an open note sounds (open + f) mod 12: E is 8, so fret 4 gives 12, which wraps to
    // Ab at 0.
    const Case cases[] = {{E, 1, F}, {E, 4, Ab}, {E, 12, E}, {E, 24, E}, {G, 1, Ab}, {C, 7, G}, {Ab, 0, Ab}, {G, 24, G}};
    for (const auto& c : cases)
        EXPECT_EQ(NoteAtFret(c.open, c.fret), c.sounds) << "open " << c.open << " fret " << c.fret;

    EXPECT_EQ(NoteAbove(G, 1), Ab);
    EXPECT_EQ(NoteAbove(C, 7), G);
    EXPECT_EQ(NoteAbove(D, 12), D);
    EXPECT_EQ(Mod12(-1), 11);
    EXPECT_EQ(Mod12(-12), 0);
}

TEST(NoteArithmetic, FretsOfNoteExamples)
{
    struct Case { NoteIndex open, note; std::vector<int> frets; };
    // Frets run 0 to 24, so a note lies twice on a string, or three times (0, 12, 24) when it is
    // the open note; from open D (6) up to C (4) is ten frets, then 22.
    const Case cases[] = {
        {E, Ab, {4, 16}}, {E, E, {0, 12, 24}}, {D, C, {10, 22}}, {G, Ab, {1, 13}}, {Ab, G, {11, 23}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FretsOfNote(c.open, c.note), c.frets) << "open " << c.open << " note " << c.note;
}

TEST(NoteArithmetic, EveryNoteLiesWhereItSoundsOnEveryString)
{
    for (NoteIndex open = 0; open < 12; ++open) {
        int covered = 0;
        for (NoteIndex m = 0; m < 12; ++m) {
            const auto frets = FretsOfNote(open, m);
            EXPECT_EQ(frets.size(), m == open ? 3U : 2U) << "open " << open << " note " << m;
            for (int f : frets)
                EXPECT_EQ(NoteAtFret(open, f), m) << "open " << open << " fret " << f;
            covered += static_cast<int>(frets.size());
        }
        // Each of the 25 frets 0 to 24 sounds exactly one note, so the counts over all twelve
        // notes add up to 25.
        EXPECT_EQ(covered, 25) << "open " << open;
    }
}

TEST(NoteNames, FlatAndSharpNames)
{
    const char* flats[] = {"Ab", "A", "Bb", "B", "C", "Db", "D", "Eb", "E", "F", "Gb", "G"};
    const char* sharps[] = {"G#", "A", "A#", "B", "C", "C#", "D", "D#", "E", "F", "F#", "G"};
    for (int n = 0; n < 12; ++n) {
        EXPECT_EQ(FlatName(n), flats[n]) << n;
        EXPECT_EQ(NoteName(n, false), flats[n]) << n;
        EXPECT_EQ(NoteName(n, true), sharps[n]) << n;
        // Only the five notes whose flat and sharp spellings differ have a sharp name; A, B, C, D,
        // E, F and G have one spelling each.
        EXPECT_EQ(HasSharpName(n), std::string(flats[n]) != sharps[n]) << n;
    }
}

// The catalogue as the scale list documents it, offsets written out as numbers.
struct Row { const char* name; const char* offsets; };
// Entry 0 is the custom scale with no offsets; every other row lists semitones above the key, in
// ascending order.
const Row kRows[72] = {
    {"Custom Scale", ""}, {"3 Semitone", "0 3 6 9"}, {"4 Semitone", "0 4 8"},
    {"Aeolian", "0 2 3 5 7 8 10"}, {"Arabian", "0 2 4 5 6 8 10"}, {"Augumented", "0 2 4 6 8 10"},
    {"Balinese", "0 1 3 7 8"}, {"Bhairava", "0 1 4 5 7 8 11"}, {"Byzantine", "0 1 4 5 7 8 11"},
    {"Chinese", "0 2 4 7 9"}, {"Chromatic", "0 1 2 3 4 5 6 7 8 9 10 11"}, {"Diminished", "0 2 3 5 6 8 9 11"},
    {"Dorian", "0 2 3 5 7 9 10"}, {"Double Harmonic Major", "0 1 4 5 7 8 11"},
    {"Double Harmonic Minor", "0 2 3 6 7 8 11"}, {"Egyptian", "0 2 5 7 10"}, {"Enigmatic", "0 1 4 6 8 10 11"},
    {"Ethiopian", "0 2 4 5 7 8 11"}, {"Flamenco", "0 1 3 4 5 7 8 10"}, {"Gypsy", "0 1 4 5 7 8 11"},
    {"Harmonic Major", "0 2 4 5 7 8 11"}, {"Harmonic Minor", "0 2 3 5 7 8 11"},
    {"Hawaiian", "0 2 3 6 8 9 10 11"}, {"Hijaj", "0 1 4 5 7 8 10"}, {"Hindu", "0 2 4 5 7 8 10"},
    {"Hirajoshi", "0 2 3 7 8"}, {"Hungarian", "0 3 4 6 7 9 10"}, {"Hungarian Gypsy", "0 2 3 6 7 8 10"},
    {"Indian", "0 2 4 5 7 9 11"}, {"Ionian", "0 2 4 5 7 9 11"}, {"Iwato", "0 1 5 6 10"},
    {"Japanese", "0 1 5 7 8"}, {"Javanese", "0 1 3 5 7 9 10"}, {"Jewish", "0 1 4 5 7 8 10"},
    {"Kefka", "0 3 5 7 8 10 11"}, {"Leading Whole Tone", "0 2 4 6 8 10 11"}, {"Locrian", "0 1 3 5 6 8 10"},
    {"Locrian Natural Second", "0 2 3 5 6 8 10"}, {"Lydian", "0 2 4 6 7 9 11"},
    {"Lydian Augumented", "0 2 4 6 8 9 10"}, {"Lydian Dominant", "0 2 4 6 7 9 10"},
    {"Lydian Minor", "0 2 4 6 7 8 10"}, {"Major (Ionian)", "0 2 4 5 7 9 11"}, {"Marava", "0 1 4 6 7 9 11"},
    {"Melodic Minor", "0 2 3 5 7 9 11"}, {"Minor (Aeolian)", "0 2 3 5 7 8 10"}, {"Mixolydian", "0 2 4 5 7 9 10"},
    {"Mixolydian Augumented", "0 2 4 5 8 9 10"}, {"Mohammedan", "0 2 3 5 7 8 11"}, {"Mongolian", "0 2 4 7 9"},
    {"Neopolitan Major", "0 1 3 5 7 9 11"}, {"Neopolitan Minor", "0 1 3 5 7 8 11"},
    {"Oriental", "0 1 4 5 6 8 10"}, {"Overtone", "0 2 4 6 7 9 10"}, {"Pelog", "0 1 3 7 10"},
    {"Pentatonic Major", "0 2 4 7 9"}, {"Pentatonic Minor", "0 3 5 7 10"}, {"Persian", "0 1 4 5 6 8 11"},
    {"Phrygian", "0 1 3 5 7 8 10"}, {"Pooravi", "0 1 4 6 7 8 11"}, {"Romanian", "0 2 3 6 7 9 10"},
    {"Sexatonic Major", "0 2 4 7 9 10"}, {"Sexatonic Minor", "0 2 3 7 9 10"},
    {"Sharp Dissonance", "0 1 2 6 10 11"}, {"Spanish", "0 1 4 5 7 8 10"}, {"Spanish 8 Tone", "0 1 3 4 5 6 8 10"},
    {"Stepped", "0 1 3 5 6 8 11"}, {"Super Locrian", "0 1 3 4 6 8 10"}, {"Symetrical", "0 1 3 4 6 7 9 10"},
    {"Todi", "0 1 3 6 7 8 11"}, {"Ultra Locrian", "0 1 3 4 6 8 9"}, {"Whole Tone", "0 2 4 6 8 10"},
};

// Writes the members as the table does, ascending and space-separated: {0, 4, 8} gives "0 4 8",
// and the empty set gives an empty string.
std::string OffsetsText(const ScaleEntry& e)
{
    std::string s;
    for (int d : e.offsets.Members())
        s += (s.empty() ? "" : " ") + std::to_string(d);
    return s;
}

TEST(ScaleCatalogue, EveryEntryInListOrderWithItsOffsets)
{
    const auto& cat = ScaleCatalogue();
    ASSERT_EQ(cat.size(), 72U);
    for (std::size_t i = 0; i < cat.size(); ++i) {
        EXPECT_EQ(cat[i].listName, kRows[i].name) << "entry " << i;
        EXPECT_EQ(OffsetsText(cat[i]), kRows[i].offsets) << "entry " << i << " " << kRows[i].name;
        // Entry 0 is skipped because it is empty by design.
        if (i > 0) {
            EXPECT_TRUE(cat[i].offsets.Contains(0)) << "entry " << i << " lacks its key";
        }
    }
}

TEST(ScaleCatalogue, SizesAreDistributedAsDocumented)
{
    std::map<int, int> sizes;
    // Skipping entry 0 leaves 71 scales, which the expected counts add up to: 1 + 1 + 10 + 5 + 48
    // + 5 + 1.
    for (std::size_t i = 1; i < ScaleCatalogue().size(); ++i)
        ++sizes[ScaleCatalogue()[i].offsets.Count()];
    const std::map<int, int> expected = {{3, 1}, {4, 1}, {5, 10}, {6, 5}, {7, 48}, {8, 5}, {12, 1}};
    EXPECT_EQ(sizes, expected);
    EXPECT_TRUE(ScaleCatalogue()[0].offsets.Empty());
}

TEST(ScaleCatalogue, SevenEntriesHaveTheirOwnReportName)
{
    // Catalogue indices whose report name differs from the list name; every other entry reports
    // under its list name.
    const std::map<int, std::string> renamed = {
        {10, "Chromatic Scale"}, {17, "Ethiopian 1"}, {31, "Japanese 1"}, {42, "Major Scale"},
        {44, "Melodic Minor (Ascending)"}, {48, "Mohemedan"}, {58, "Phyrgian"}};
    for (int i = 0; i < kScaleCount; ++i) {
        const auto& e = ScaleCatalogue()[static_cast<std::size_t>(i)];
        const auto it = renamed.find(i);
        EXPECT_EQ(e.reportName, it == renamed.end() ? std::string(e.listName) : it->second) << "entry " << i;
    }
}

TEST(ScaleCatalogue, IdenticalOffsetGroups)
{
    std::map<std::uint16_t, std::vector<std::string>> byOffsets;
    // Keying on the bit pattern groups entries with equal offsets; names land in catalogue order,
    // which the expected groups follow.
    for (std::size_t i = 1; i < ScaleCatalogue().size(); ++i)
        byOffsets[ScaleCatalogue()[i].offsets.Bits()].emplace_back(ScaleCatalogue()[i].listName);
    std::set<std::vector<std::string>> groups;
    // Only groups of two or more are kept, and the set makes the comparison independent of the bit
    // pattern each group had.
    for (const auto& [offsets, names] : byOffsets)
        if (names.size() > 1)
            groups.insert(names);
    const std::set<std::vector<std::string>> expected = {
        {"Aeolian", "Minor (Aeolian)"},
        {"Augumented", "Whole Tone"},
        {"Bhairava", "Byzantine", "Double Harmonic Major", "Gypsy"},
        {"Chinese", "Mongolian", "Pentatonic Major"},
        {"Ethiopian", "Harmonic Major"},
        {"Harmonic Minor", "Mohammedan"},
        {"Hijaj", "Jewish", "Spanish"},
        {"Indian", "Ionian", "Major (Ionian)"},
        {"Lydian Dominant", "Overtone"},
    };
    EXPECT_EQ(groups, expected);
}

TEST(TuningPresets, TableAndCustomTuning)
{
    // Index 0 names the custom choice, which has no fixed strings, so TuningPreset gives nothing
    // for it, just as for indices outside 1 to 4.
    const std::vector<std::string> names(TuningPresetNames().begin(), TuningPresetNames().end());
    EXPECT_EQ(names, (std::vector<std::string>{"Custom Tuning", "Standard", "Down One-Half Step", "Down One Step",
                                               "Dropped D"}));
    // Strings are listed from string 1, the highest, to string 6; Dropped D differs from Standard
    // only in the last entry.
    EXPECT_EQ(TuningPreset(1), (Tuning{E, B, G, D, A, E}));
    EXPECT_EQ(TuningPreset(2), (Tuning{Eb, Bb, Gb, Db, Ab, Eb}));
    EXPECT_EQ(TuningPreset(3), (Tuning{D, A, F, C, G, D}));
    EXPECT_EQ(TuningPreset(4), (Tuning{E, B, G, D, A, D}));
    EXPECT_FALSE(TuningPreset(0));
    EXPECT_FALSE(TuningPreset(-1));
    EXPECT_FALSE(TuningPreset(5));
}

}  // namespace
