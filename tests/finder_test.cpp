#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "music/detection.h"
#include "music/finder.h"
#include "music/notes.h"

using namespace fretloom::music;

namespace {

constexpr NoteIndex Ab = 0, A = 1, Bb = 2, B = 3, C = 4, Db = 5, D = 6, Eb = 7, E = 8, F = 9, Gb = 10, G = 11;

std::vector<std::string> ListNames(const FinderRow& row)
{
    std::vector<std::string> names;
    for (ScaleIndex i : row.scales)
        names.emplace_back(Scale(i).listName);
    return names;
}

const FinderRow* RowFor(const std::vector<FinderRow>& rows, NoteIndex root, const std::string& listName)
{
    for (const FinderRow& r : rows) {
        const auto names = ListNames(r);
        if (r.root == root && std::find(names.begin(), names.end(), listName) != names.end())
            return &r;
    }
    return nullptr;
}

// For every selection and every tonic, the finder's rows at the tonic with nothing outside, one
// line per catalogue entry in catalogue order, are exactly the detector's report lines. Where the
// tonic is not selected the detector lists nothing, and every such finder row misses its root.
TEST(ScaleFinder, AgreesWithTheDetectorForEverySelectionAndTonic)
{
    for (unsigned bits = 1; bits < 4096; ++bits) {
        const NoteSet selection = NoteSet::FromBits(bits);
        for (NoteIndex tonic = 0; tonic < 12; ++tonic) {
            const std::vector<FinderRow> rows = FindScales(selection, tonic);
            std::vector<std::pair<ScaleIndex, std::string>> fromFinder;
            for (const FinderRow& r : rows) {
                if (r.root != tonic || !r.outside.Empty())
                    continue;
                ASSERT_EQ(selection.Contains(tonic), !r.missing.Contains(tonic)) << bits << " at " << tonic;
                for (ScaleIndex i : r.scales)
                    fromFinder.emplace_back(
                        i, ReportLine(Scale(i).reportName, r.hits.Count(), r.missing.Count(), r.percent));
            }
            const Detection d = DetectScales(selection.Transposed(-tonic));
            if (!d.tonicSelected) {
                ASSERT_TRUE(d.rows.empty());
                continue;
            }
            std::sort(fromFinder.begin(), fromFinder.end());
            std::vector<std::string> finderLines, detectorLines;
            for (const auto& [i, line] : fromFinder)
                finderLines.push_back(line);
            for (const ReportRow& row : d.rows)
                detectorLines.push_back(
                    ReportLine(Scale(row.scale).reportName, row.match.hits, row.match.missing, row.match.percent));
            ASSERT_EQ(finderLines, detectorLines) << "selection " << NamesOf(selection, false) << " tonic " << tonic;
        }
    }
}

TEST(ScaleFinder, GroupsAndOrderForAMinorPentatonicFromA)
{
    const auto rows = FindScales({A, C, D, E, G}, A);
    ASSERT_FALSE(rows.empty());
    // Exact rows first, by root counted up from A: A's minor pentatonic, then C's major ones.
    EXPECT_EQ(rows[0].group, FinderGroup::Exact);
    EXPECT_EQ(rows[0].root, A);
    EXPECT_EQ(ListNames(rows[0]), (std::vector<std::string>{"Pentatonic Minor"}));
    EXPECT_EQ(rows[0].percent, 100);
    EXPECT_EQ(rows[1].root, C);
    EXPECT_EQ(ListNames(rows[1]), (std::vector<std::string>{"Chinese", "Mongolian", "Pentatonic Major"}));
    EXPECT_EQ(rows[2].root, D);
    EXPECT_EQ(ListNames(rows[2]), (std::vector<std::string>{"Egyptian"}));
    EXPECT_EQ(rows[3].group, FinderGroup::Containing);
    // The same five notes: the three exact rows are each other's relatives.
    EXPECT_EQ(rows[0].relatives, (std::vector<int>{1, 2}));
    EXPECT_EQ(rows[1].relatives, (std::vector<int>{0, 2}));

    // Groups never go back, and within one the missing counts never fall.
    for (std::size_t i = 1; i < rows.size(); ++i) {
        ASSERT_LE(rows[i - 1].group, rows[i].group) << i;
        if (rows[i - 1].group == rows[i].group) {
            ASSERT_LE(rows[i - 1].missing.Count(), rows[i].missing.Count()) << i;
        }
    }

    // A containing row and a near miss, with what they lack named as sets.
    const FinderRow* aeolian = RowFor(rows, A, "Aeolian");
    ASSERT_NE(aeolian, nullptr);
    EXPECT_EQ(aeolian->group, FinderGroup::Containing);
    EXPECT_EQ(aeolian->missing, (NoteSet{B, F}));
    EXPECT_EQ(aeolian->percent, 71);
    const FinderRow* harmonic = RowFor(rows, A, "Harmonic Minor");
    ASSERT_NE(harmonic, nullptr);
    EXPECT_EQ(harmonic->group, FinderGroup::NearMiss);
    EXPECT_EQ(harmonic->outside, NoteSet{G});
    EXPECT_EQ(NamesOf(harmonic->missing, true, A), "B F G#");
}

TEST(ScaleFinder, EntriesNamingTheSameNotesShareOneRowAndModesAreRelatives)
{
    const auto rows = FindScales({C, D, E, F, G, A, B}, C);
    const FinderRow* major = RowFor(rows, C, "Major (Ionian)");
    ASSERT_NE(major, nullptr);
    EXPECT_EQ(ListNames(*major), (std::vector<std::string>{"Indian", "Ionian", "Major (Ionian)"}));
    EXPECT_EQ(major->group, FinderGroup::Exact);

    // The seven modes of one collection link to each other, and only to rows of the same notes.
    for (auto [root, name] : {std::pair{A, "Aeolian"}, {D, "Dorian"}, {E, "Phrygian"}, {F, "Lydian"},
                              {G, "Mixolydian"}, {B, "Locrian"}}) {
        const FinderRow* mode = RowFor(rows, root, name);
        ASSERT_NE(mode, nullptr) << name;
        const int index = static_cast<int>(mode - rows.data());
        EXPECT_NE(std::find(major->relatives.begin(), major->relatives.end(), index), major->relatives.end()) << name;
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (int j : rows[i].relatives) {
            EXPECT_EQ(rows[static_cast<std::size_t>(j)].notes, rows[i].notes);
            EXPECT_NE(rows[static_cast<std::size_t>(j)].root, rows[i].root);
        }
    }

    const auto fourNames = FindScales({E, F, Ab, A, B, C, Eb}, E);
    const FinderRow* gypsy = RowFor(fourNames, E, "Gypsy");
    ASSERT_NE(gypsy, nullptr);
    EXPECT_EQ(ListNames(*gypsy), (std::vector<std::string>{"Bhairava", "Byzantine", "Double Harmonic Major", "Gypsy"}));
}

TEST(ScaleFinder, EmptyAndSingleNoteSelections)
{
    EXPECT_TRUE(FindScales({}, A).empty());

    // One note: every set of notes at every root that holds it, all of them containing, and no
    // near misses (a scale without the one note holds nothing of the selection).
    std::vector<NoteSet> distinct;
    for (ScaleIndex i = kFirstNamedScale; i < kScaleCount; ++i)
        if (std::find(distinct.begin(), distinct.end(), Scale(i).offsets) == distinct.end())
            distinct.push_back(Scale(i).offsets);
    std::size_t expected = 0;
    for (NoteSet s : distinct)
        expected += static_cast<std::size_t>(s.Count());
    const auto rows = FindScales({Db}, E);
    EXPECT_EQ(rows.size(), expected);
    for (const FinderRow& r : rows) {
        EXPECT_TRUE(r.notes.Contains(Db));
        EXPECT_EQ(r.group, FinderGroup::Containing);
    }
}

TEST(NoteNames, NamesOfASetStartFromTheGivenNote)
{
    EXPECT_EQ(NamesOf({A, C, D, E, G}, false, A), "A C D E G");
    EXPECT_EQ(NamesOf({A, C, D, E, G}, false), "A C D E G");
    EXPECT_EQ(NamesOf({Gb, Db, C}, true, C), "C C# F#");
    EXPECT_EQ(NamesOf({}, true), "");
}

}  // namespace
