/*
 * Checks where the fretboard's pieces land. It covers PlaceString's fret runs for each open note,
 * the lookups between frets, columns and slots, the fret wires Load lays out, and how the loaded
 * form parks or places the eighteen markers of each note as strings are retuned. Most tests drive
 * the LoadedForm fixture through its Choose, Press and Toggle entry points. Others build a bare
 * frmMain so they can compare state before and after Load or a direct PlaceStringNotes call.
 * Markers are read by note (0..11) and slot (0..17), three slots per string.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <set>

#include "app/frmmain.h"
#include "fixture.h"
#include "app/colors.h"
#include "app/modstringcontrol.h"
#include "music/fretboard.h"
#include "music/notes.h"

using namespace fretloom;
using music::FretColumnLeft;
using music::OffBoardLeft;

namespace {

// The rule alone: for every open note, each fret 0..24 gets exactly one marker, of the note that
// sounds there, and the runs hold ascending frets.
TEST(PlaceString, EveryOpenNoteCoversEachFretOnce)
{
    for (int open = 0; open < 12; ++open) {
        const music::StringPlacement placement = music::PlaceString(open);
        std::array<int, 25> seen{};
        // Starts at -1 so that the first run may use fret 0.
        int highestOfEarlierRuns = -1;
        for (int run = 0; run < 3; ++run) {
            int highest = highestOfEarlierRuns;
            for (int k = 0; k < 12; ++k) {
                const auto fret = placement[run][k];
                // An empty entry means this note has no fret in this run.
                if (!fret)
                    continue;
                ASSERT_TRUE(*fret >= 0 && *fret <= 24) << "open " << open;
                EXPECT_EQ(music::NoteAtFret(open, *fret), k) << "open " << open << " run " << run;
                // Checked only against earlier runs, so inside one run the frets need not rise
                // with k; they only have to lie above every fret of the runs before.
                EXPECT_GT(*fret, highestOfEarlierRuns) << "open " << open << " run " << run;
                highest = std::max(highest, *fret);
                ++seen[*fret];
            }
            // Updated after the whole run, which is what lets the frets wrap around inside a run.
            highestOfEarlierRuns = highest;
        }
        // Counting across all three runs proves that the runs together cover 0..24 with no gap and
        // no double.
        for (int f = 0; f <= 24; ++f)
            EXPECT_EQ(seen[f], 1) << "open " << open << " fret " << f;
    }
}

TEST(FretGeometry, LookupsAndSlots)
{
    // Only frets 0..24 have a column; both ends outside that range must throw.
    EXPECT_THROW(FretColumnLeft(25), std::out_of_range);
    EXPECT_THROW(FretColumnLeft(-1), std::out_of_range);
    for (int f = 0; f <= 24; ++f) {
        EXPECT_EQ(music::FretAtLeft(FretColumnLeft(f)), f);
        // FretAtLeft must also resolve a Left up to 20 past the column's own Left, not only the
        // exact value.
        EXPECT_EQ(music::FretAtLeft(FretColumnLeft(f) + 20), f);
    }
    // String 1 owns slots 15..17, string 6 slots 0..2; detection reads string 1's last slot.
    EXPECT_EQ(music::SlotsOfString(1), (std::array<int, 3>{15, 16, 17}));
    EXPECT_EQ(music::SlotsOfString(6), (std::array<int, 3>{0, 1, 2}));
    EXPECT_EQ(music::kDetectionSlot, 17);
    // Rows step by 360 for each string: slot 0 sits at 7680 and slot 15 at 7680 - 360 * 5 = 5880.
    for (int s = 0; s < 18; ++s)
        EXPECT_EQ(music::SlotTop(s), 7680 - 360 * (s / 3)) << "slot " << s;
}

TEST(FretWires, LaidOutAtStartWithSpacingShrinkingByTwenty)
{
    // A form that has not been loaded keeps every wire at its design position.
    app::frmMain form;
    for (const auto& wire : form.imgFret)
        EXPECT_EQ(wire.left, 960) << wire.name << " keeps its design Left until start-up";

    form.Load();
    // Worked values are wire 0 at 1500, wire 1 at 2317 and wire 2 at 3114, so the gaps are 817,
    // then 797, then 20 less each time.
    for (int i = 0; i < 24; ++i)
        EXPECT_EQ(form.imgFret[i].left, 1500 + 817 * i - 10 * i * (i - 1)) << "wire " << i;
    for (int i = 0; i + 1 < 24; ++i)
        EXPECT_EQ(form.imgFret[i + 1].left - form.imgFret[i].left, 817 - 20 * i) << "gap after wire " << i;
    // Gives 1500 + 18791 - 5060 = 15231 for the last wire.
    EXPECT_EQ(form.imgFret[23].left, 1500 + 817 * 23 - 10 * 23 * 22);
    // With the 90 counted as a wire's width, the last wire still ends inside the client area.
    EXPECT_LT(form.imgFret[23].left + 90, app::frmMain::kClientWidth);
}

TEST(FretColumns, EachColumnCentresInTheSpaceOfItsFret)
{
    app::frmMain form;
    form.Load();
    EXPECT_EQ(FretColumnLeft(0), 590);
    EXPECT_EQ(FretColumnLeft(19), 12790);
    EXPECT_EQ(FretColumnLeft(24), 14940);
    for (int f = 1; f <= 24; ++f) {
        // Fret 1's space begins at Image3's width; every later fret's space begins 90 past the
        // wire before it. Fret f ends at wire f-1.
        const int gapStart = f == 1 ? form.Image3.width : form.imgFret[f - 2].left + 90;
        const int gapEnd = form.imgFret[f - 1].left;
        // A marker's centre is taken as its column Left plus 150.
        const int centre = FretColumnLeft(f) + 150;
        EXPECT_LT(gapStart, centre) << "fret " << f;
        EXPECT_LT(centre, gapEnd) << "fret " << f;
        // Worked example for fret 19: the gap runs from 12759 to 13146, its midpoint is 12952, and
        // the centre is 12790 + 150 = 12940, off by 12.
        EXPECT_LE(std::abs(centre - (gapStart + gapEnd) / 2), 40) << "fret " << f;
    }
    // Parked markers are moved past the client's right edge.
    EXPECT_GT(OffBoardLeft, app::frmMain::kClientWidth);
}

class Placement : public test::LoadedForm {
protected:
    // Checks string t's 36 markers for open note n: one per fret column, the note that sounds
    // there, and the other 11 parked.
    void ExpectStringPlaced(int string, int open)
    {
        std::set<int> columns;
        int parked = 0;
        for (int k = 0; k < 12; ++k) {
            // String s owns slots 18 - 3s through 20 - 3s, so string 1 has 15..17 and string 6 has
            // 0..2, as SlotsOfString reports.
            for (int slot = 18 - 3 * string; slot <= 20 - 3 * string; ++slot) {
                const auto& m = form.Markers(k)[slot];
                // A marker keeps its string's row, whether it is placed on a fret or parked.
                EXPECT_EQ(m.top, music::StringRowTop(string)) << m.name;
                if (m.left == OffBoardLeft) {
                    ++parked;
                    continue;
                }
                int fret = 0;
                // Recovers the fret by matching the exact column Left.
                while (fret <= 24 && FretColumnLeft(fret) != m.left)
                    ++fret;
                ASSERT_LE(fret, 24) << m.name << " at Left " << m.left;
                EXPECT_EQ(music::NoteAtFret(open, fret), k) << m.name << " on fret " << fret;
                EXPECT_TRUE(columns.insert(fret).second) << "fret " << fret << " of string " << string << " twice";
            }
        }
        // The 36 markers give 25 distinct columns, and the remaining 11 must be parked.
        EXPECT_EQ(columns.size(), 25U) << "string " << string << " tuned to " << open;
        EXPECT_EQ(parked, 11) << "string " << string << " tuned to " << open;
    }
};

TEST_F(Placement, EveryTuningOfEveryStringCoversTheBoardOnce)
{
    for (int string = 1; string <= 6; ++string) {
        for (int open = 0; open < 12; ++open) {
            // The list index is the note number of the open string.
            Choose(form.StringList(string), open);
            ExpectStringPlaced(string, open);
        }
    }
}

TEST_F(Placement, StringTunedToEMatchesTheWorkedTable)
{
    // Index 8 is E. The open E takes fret 0, run 1 starts at Ab on fret 4, and run 2 starts at Ab
    // on fret 16 and ends at E on fret 24.
    Choose(form.cbostring6, 8);
    // Left of slots 0, 1, 2 for Ab .. G.
    const int P = OffBoardLeft;
    const std::array<std::array<int, 3>, 12> expected = {{
        {P, 3370, 11280}, {P, 4150, 11820}, {P, 4920, 12315}, {P, 5660, 12790},
        {P, 6355, 13270}, {P, 7025, 13720}, {P, 7690, 14130}, {P, 8370, 14560},
        {590, 8995, 14940}, {1000, 9580, P}, {1800, 10175, P}, {2600, 10730, P},
    }};
    for (int k = 0; k < 12; ++k)
        for (int slot = 0; slot < 3; ++slot)
            EXPECT_EQ(form.Markers(k)[slot].left, expected[k][slot]) << form.Markers(k)[slot].name;
}

TEST_F(Placement, ExtremeTuningsAbAndG)
{
    // On Ab, slot 15 holds fret k, slot 16 holds fret 12 + k, and slot 17 holds Ab only.
    Choose(form.cbostring1, 0);  // Ab: third slot holds only Ab, at fret 24
    for (int k = 0; k < 12; ++k) {
        EXPECT_EQ(form.Markers(k)[15].left, FretColumnLeft(k));
        EXPECT_EQ(form.Markers(k)[16].left, FretColumnLeft(12 + k));
        EXPECT_EQ(form.Markers(k)[17].left, k == 0 ? FretColumnLeft(24) : OffBoardLeft);
    }
    // On G, slot 16 holds fret k + 1 and slot 17 holds fret k + 13; for example G itself sits on
    // frets 12 and 24.
    Choose(form.cbostring1, 11);  // G: first slot holds only G, at fret 0
    for (int k = 0; k < 12; ++k) {
        EXPECT_EQ(form.Markers(k)[15].left, k == 11 ? FretColumnLeft(0) : OffBoardLeft);
        EXPECT_EQ(form.Markers(k)[16].left, FretColumnLeft(k + 1));
        EXPECT_EQ(form.Markers(k)[17].left, FretColumnLeft(k + 13));
    }
}

TEST_F(Placement, RetuningOneStringMovesOnlyItsMarkers)
{
    // Snapshot of every marker's Left, taken before the retuning.
    std::array<std::array<int, 18>, 12> before{};
    for (int k = 0; k < 12; ++k)
        for (int s = 0; s < 18; ++s)
            before[k][s] = form.Markers(k)[s].left;

    Choose(form.cbostring3, 0);  // F -> Ab
    int moved = 0;
    for (int k = 0; k < 12; ++k) {
        for (int s = 0; s < 18; ++s) {
            // String 3 owns slots 9..11 (18 - 3 * 3 = 9).
            const bool own = s >= 9 && s <= 11;
            if (!own) {
                EXPECT_EQ(form.Markers(k)[s].left, before[k][s]) << form.Markers(k)[s].name;
            }
            // Counts changes in every slot, so the test also proves that the string's own markers
            // really moved.
            moved += form.Markers(k)[s].left != before[k][s];
        }
    }
    EXPECT_GT(moved, 0);
    EXPECT_EQ(form.cboPresets.ListIndex(), 3) << "the preset list keeps the preset last chosen";
}

TEST_F(Placement, ColourAndCaptionTravelWithParkedMarkers)
{
    // Enharmonics is pressed first, so the selected Ab is captioned G#.
    Press(form.cmdEnharmonics);
    Toggle(0);  // Ab selected, named G#
    // String 1 on G: lblAb(15) is parked; on Ab it stands at fret 0 again.
    Choose(form.cbostring1, 11);
    EXPECT_EQ(form.lblAb[15].left, OffBoardLeft);
    EXPECT_EQ(form.lblAb[15].foreColor, app::ColorSelected);
    EXPECT_EQ(form.lblAb[15].caption, "G#");
    // Back on Ab the marker returns to fret 0, and its colour and caption survive both moves.
    Choose(form.cbostring1, 0);
    EXPECT_EQ(form.lblAb[15].left, FretColumnLeft(0));
    EXPECT_EQ(form.lblAb[15].foreColor, app::ColorSelected);
    EXPECT_EQ(form.lblAb[15].caption, "G#");
}

TEST(PlaceStringNotes, WithoutSelectionOnlyTheFretNumbersMove)
{
    // A form that has not been loaded keeps its fret numbers away from the columns.
    app::frmMain form;
    for (int f = 0; f < 25; ++f)
        EXPECT_NE(form.lblFret[f].left, FretColumnLeft(f)) << "design Left of fret number " << f;

    // A list with nothing chosen, passed for string 1's slots.
    const app::ComboBox empty;
    app::PlaceStringNotes(form, empty, 15, 16, 17);
    for (int f = 0; f < 25; ++f)
        EXPECT_EQ(form.lblFret[f].left, FretColumnLeft(f)) << form.lblFret[f].name;
    for (int k = 0; k < 12; ++k)
        for (int s = 0; s < 18; ++s)
            EXPECT_EQ(form.Markers(k)[s].left, OffBoardLeft) << form.Markers(k)[s].name;
}

}  // namespace
