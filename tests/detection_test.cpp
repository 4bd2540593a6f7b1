/*
 * Checks scale detection at two levels: the pure rule that matches a set of selected offsets
 * against the scale catalogue, and the form built by the LoadedForm fixture, whose results window,
 * captions and note colours the later tests inspect after selecting notes and running detection.
 * The exhaustive test recomputes each outcome independently and compares it with DetectScales, and
 * the form tests pin exact report lines, their catalogue order, and which exact match names the
 * outcome.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/colors.h"
#include "fixture.h"
#include "music/detection.h"

using namespace fretloom;
using app::ColorPlain;
using app::ColorSelected;
using app::ColorTonic;

namespace {

// Note positions in semitones counted up from Ab, so offsets and colour strings below index 0 as
// Ab, 1 as A, and so on up to 11 as G.
constexpr int Ab = 0, A = 1, Bb = 2, C = 4, D = 6, E = 8, F = 9, Gb = 10, G = 11, B = 3;

// Halves go to the even neighbour: 1 of 8 is 12.5 and gives 12, while 3 of 8 is 37.5 and gives 38.
// Zero hits gives 0 rather than failing.
TEST(Percent, RoundsHalvesToTheEvenNeighbour)
{
    struct Case { int hits, size, percent; };
    const Case cases[] = {
        {1, 8, 12}, {3, 8, 38}, {5, 8, 62}, {7, 8, 88}, {2, 8, 25}, {8, 8, 100},
        {1, 12, 8}, {7, 12, 58}, {3, 7, 43}, {1, 3, 33}, {2, 3, 67}, {1, 6, 17}, {0, 5, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(music::RoundPercent(c.hits, c.size), c.percent) << c.hits << " of " << c.size;
}

TEST(ReportLine, JoinsItsPiecesExactly)
{
    // Each line starts with a space, has two spaces between fields, and puts no space before the
    // percent sign.
    EXPECT_EQ(music::ReportLine("Pentatonic Minor", 5, 0, 100), " Pentatonic Minor: Hits = 5  Missing = 0  Match 100%");
    EXPECT_EQ(music::ReportLine("Melodic Minor (Ascending)", 1, 6, 14),
              " Melodic Minor (Ascending): Hits = 1  Missing = 6  Match 14%");
}

// The rule alone, for every selection of offsets from the tonic, against a plain account: a row
// for each named entry holding every selected offset, in catalogue order, and the last of them
// with nothing missing named as exact.
TEST(DetectScales, EverySelection)
{
    // All 4096 values cover every subset of the twelve offsets, and bit 0 stands for the tonic
    // itself.
    for (unsigned bits = 0; bits < 4096; ++bits) {
        const music::NoteSet selected = music::NoteSet::FromBits(bits);
        const music::Detection d = music::DetectScales(selected);
        ASSERT_EQ(d.tonicSelected, (bits & 1U) != 0) << bits;
        std::vector<music::ReportRow> rows;
        std::optional<int> exact;
        // Catalogue entry 0 is never checked, and with the tonic unselected no rows are expected
        // at all.
        for (int i = 1; d.tonicSelected && i < music::kScaleCount; ++i) {
            const music::NoteSet scale = music::Scale(i).offsets;
            int hits = 0, missing = 0, outside = 0;
            for (int n = 0; n < 12; ++n) {
                hits += scale.Contains(n) && selected.Contains(n);
                missing += scale.Contains(n) && !selected.Contains(n);
                outside += !scale.Contains(n) && selected.Contains(n);
            }
            // A scale is reported only if it holds every selected offset; one selected note
            // outside it drops the whole row.
            if (outside > 0)
                continue;
            // The third field is always 0 here and the fourth is the scale's size, hits plus
            // missing.
            rows.push_back({i, {hits, missing, 0, hits + missing, music::RoundPercent(hits, hits + missing)}});
            // Later entries overwrite earlier ones, so the exact match is the last complete one in
            // catalogue order.
            if (missing == 0)
                exact = i;
        }
        ASSERT_EQ(d.rows, rows) << bits;
        ASSERT_EQ(d.exact, exact) << bits;
        const std::string caption(music::OutcomeCaption(d));
        ASSERT_EQ(caption, !d.tonicSelected ? "Selected Tonic Is Not In Scale"
                           : exact          ? std::string(music::Scale(*exact).reportName)
                                            : "No Perfect Match")
            << bits;
    }
}

class Detection : public test::LoadedForm {
public:
    // Dereferences without a check, so it may only be called once detection has created the
    // results window.
    const app::frmResults& Results() const { return *form.ResultsIfCreated(); }

    // The report lines after the three empty ones.
    std::vector<std::string> ReportLines() const
    {
        const auto& lines = Results().Lines();
        EXPECT_GE(lines.size(), 3U);
        for (std::size_t i = 0; i < 3 && i < lines.size(); ++i)
            EXPECT_EQ(lines[i], "") << "line " << i;
        // The min keeps the slice in range when fewer than three lines exist; the EXPECTs above
        // have already reported that failure.
        return {lines.begin() + std::min<std::ptrdiff_t>(3, static_cast<std::ptrdiff_t>(lines.size())), lines.end()};
    }

    // The outcome must appear on both the main form and the results window.
    void ExpectCaptions(const std::string& text) const
    {
        EXPECT_EQ(form.lblScale.caption, text);
        EXPECT_EQ(Results().lblScale.caption, text);
    }
};

TEST_F(Detection, NothingSelected)
{
    // The results window is created lazily, so it must not exist before the first detection.
    EXPECT_EQ(form.ResultsIfCreated(), nullptr) << "created on first use only";
    Detect(C);
    ASSERT_NE(form.ResultsIfCreated(), nullptr);
    EXPECT_TRUE(Results().Visible());
    EXPECT_EQ(Results().Lines(), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(Results().lblScale.caption, "Selected Tonic Is Not In Scale");
    EXPECT_EQ(form.lblScale.caption, "");
    // With nothing selected, every one of the twelve positions stays plain, and the report holds
    // only its three blank lines.
    EXPECT_EQ(Colours(), ColoursFrom("............"));
}

TEST_F(Detection, TonicNotSelectedTurnsTonicColourIntoSelected)
{
    Choose(form.cboKey, A);
    // Choosing the key and preset first gives A the tonic colour, so the test can show what
    // detection from B does to it.
    Choose(form.cboScales, 56);  // Pentatonic Minor: A tonic-coloured
    Detect(B);
    EXPECT_EQ(Results().lblScale.caption, "Selected Tonic Is Not In Scale");
    EXPECT_EQ(form.lblScale.caption, "");
    EXPECT_EQ(ReportLines(), std::vector<std::string>{});
    // A tonic that is not selected reports no rows, and the old tonic keeps only the selected
    // colour.
    EXPECT_EQ(ColourOf(A), ColorSelected);
}

TEST_F(Detection, OnlyTheTonicSelectedReportsEveryScale)
{
    Toggle(C);
    Detect(C);
    const auto lines = ReportLines();
    ASSERT_EQ(lines.size(), 71U);
    // Every scale holds the tonic, so each gets a row: 1 of 4 is 25%, and Diminished's 1 of 8
    // rounds down to 12%.
    EXPECT_EQ(lines[0], " 3 Semitone: Hits = 1  Missing = 3  Match 25%");
    EXPECT_EQ(lines[9], " Chromatic Scale: Hits = 1  Missing = 11  Match 8%");
    EXPECT_EQ(lines[10], " Diminished: Hits = 1  Missing = 7  Match 12%");
    EXPECT_EQ(lines[70], " Whole Tone: Hits = 1  Missing = 5  Match 17%");
    ExpectCaptions("No Perfect Match");
    EXPECT_EQ(ColourOf(C), ColorTonic);
}

TEST_F(Detection, MajorScaleIsTheLastOfThreeExactMatches)
{
    Toggle({C, D, E, F, G, A, B});
    Detect(C);
    EXPECT_EQ(ReportLines(), (std::vector<std::string>{
                                 " Chromatic Scale: Hits = 7  Missing = 5  Match 58%",
                                 " Indian: Hits = 7  Missing = 0  Match 100%",
                                 " Ionian: Hits = 7  Missing = 0  Match 100%",
                                 " Major Scale: Hits = 7  Missing = 0  Match 100%",
                             }));
    // Indian and Ionian are also exact, but the caption names only the last exact entry.
    ExpectCaptions("Major Scale");
}

TEST_F(Detection, PentatonicMinorFromA)
{
    Toggle({A, C, D, E, G});
    Detect(A);
    EXPECT_EQ(ReportLines(), (std::vector<std::string>{
                                 " Aeolian: Hits = 5  Missing = 2  Match 71%",
                                 " Chromatic Scale: Hits = 5  Missing = 7  Match 42%",
                                 " Dorian: Hits = 5  Missing = 2  Match 71%",
                                 " Flamenco: Hits = 5  Missing = 3  Match 62%",
                                 " Javanese: Hits = 5  Missing = 2  Match 71%",
                                 " Kefka: Hits = 5  Missing = 2  Match 71%",
                                 " Minor (Aeolian): Hits = 5  Missing = 2  Match 71%",
                                 " Pentatonic Minor: Hits = 5  Missing = 0  Match 100%",
                                 " Phyrgian: Hits = 5  Missing = 2  Match 71%",
                             }));
    ExpectCaptions("Pentatonic Minor");
    // In the colour string, position 1 (A) is 't' for tonic and C, D, E, G are 's' for selected.
    // Flamenco's 5 of 8 rounds to 62 by the half-to-even rule.
    EXPECT_EQ(Colours(), ColoursFrom(".t..s.s.s..s"));
}

TEST_F(Detection, MajorTriadHasNoPerfectMatch)
{
    Toggle({C, E, G});
    Detect(C);
    // Scales of five and eight notes sit beside the seven-note ones, giving 60%, 43% and 38% (3 of
    // 8 is 37.5, which rounds to 38).
    EXPECT_EQ(ReportLines(), (std::vector<std::string>{
                                 " Bhairava: Hits = 3  Missing = 4  Match 43%",
                                 " Byzantine: Hits = 3  Missing = 4  Match 43%",
                                 " Chinese: Hits = 3  Missing = 2  Match 60%",
                                 " Chromatic Scale: Hits = 3  Missing = 9  Match 25%",
                                 " Double Harmonic Major: Hits = 3  Missing = 4  Match 43%",
                                 " Ethiopian 1: Hits = 3  Missing = 4  Match 43%",
                                 " Flamenco: Hits = 3  Missing = 5  Match 38%",
                                 " Gypsy: Hits = 3  Missing = 4  Match 43%",
                                 " Harmonic Major: Hits = 3  Missing = 4  Match 43%",
                                 " Hijaj: Hits = 3  Missing = 4  Match 43%",
                                 " Hindu: Hits = 3  Missing = 4  Match 43%",
                                 " Hungarian: Hits = 3  Missing = 4  Match 43%",
                                 " Indian: Hits = 3  Missing = 4  Match 43%",
                                 " Ionian: Hits = 3  Missing = 4  Match 43%",
                                 " Jewish: Hits = 3  Missing = 4  Match 43%",
                                 " Lydian: Hits = 3  Missing = 4  Match 43%",
                                 " Lydian Dominant: Hits = 3  Missing = 4  Match 43%",
                                 " Lydian Minor: Hits = 3  Missing = 4  Match 43%",
                                 " Major Scale: Hits = 3  Missing = 4  Match 43%",
                                 " Marava: Hits = 3  Missing = 4  Match 43%",
                                 " Mixolydian: Hits = 3  Missing = 4  Match 43%",
                                 " Mongolian: Hits = 3  Missing = 2  Match 60%",
                                 " Overtone: Hits = 3  Missing = 4  Match 43%",
                                 " Pentatonic Major: Hits = 3  Missing = 2  Match 60%",
                                 " Pooravi: Hits = 3  Missing = 4  Match 43%",
                                 " Sexatonic Major: Hits = 3  Missing = 3  Match 50%",
                                 " Spanish: Hits = 3  Missing = 4  Match 43%",
                                 " Symetrical: Hits = 3  Missing = 5  Match 38%",
                             }));
    ExpectCaptions("No Perfect Match");
    EXPECT_EQ(ColourOf(C), ColorTonic);
}

TEST_F(Detection, WholeToneIsTheLaterOfTwoExactMatches)
{
    Toggle({C, D, E, Gb, Ab, Bb});
    Detect(C);
    const auto lines = ReportLines();
    // Augumented is also exact but comes earlier, so it appears in the report without giving the
    // caption.
    EXPECT_NE(std::find(lines.begin(), lines.end(), " Augumented: Hits = 6  Missing = 0  Match 100%"), lines.end());
    EXPECT_EQ(lines.back(), " Whole Tone: Hits = 6  Missing = 0  Match 100%");
    ExpectCaptions("Whole Tone");
}

TEST_F(Detection, PresetKeyBecomesAnOrdinaryNoteAndTheTonicTakesItsColour)
{
    Choose(form.cboKey, A);
    Choose(form.cboScales, 3);  // Aeolian
    // The Aeolian notes from A are the same seven pitches as C major, so detecting from C finds
    // Major Scale as the last exact match.
    Detect(C);
    const auto lines = ReportLines();
    EXPECT_EQ(lines.back(), " Major Scale: Hits = 7  Missing = 0  Match 100%");
    ExpectCaptions("Major Scale");
    // Detection moves the tonic colour to the chosen note and demotes the preset key to an
    // ordinary selection.
    EXPECT_EQ(ColourOf(C), ColorTonic);
    EXPECT_EQ(ColourOf(A), ColorSelected);
}

TEST_F(Detection, RunningTwiceGivesTheSameReportInTheSameWindow)
{
    Toggle({A, C, E});
    Detect(A);
    const auto* window = form.ResultsIfCreated();
    const auto first = Results().Lines();
    const auto caption = form.lblScale.caption;
    // Pressing the detect button again must reuse the same window and show it a second time, not
    // build a new one.
    Press(form.cmdDetectScale);
    EXPECT_EQ(form.ResultsIfCreated(), window);
    EXPECT_EQ(Results().Lines(), first);
    EXPECT_EQ(form.lblScale.caption, caption);
    EXPECT_EQ(Results().ShowCount(), 2);
}

TEST_F(Detection, CloseClearsTheLinesAndHidesButKeepsTheCaption)
{
    Toggle({A, C, E});
    Detect(A);
    // Closing hides the window and empties its lines, but the outcome caption stays on both
    // windows.
    Press(form.Results().cmdClose);
    EXPECT_FALSE(Results().Visible());
    EXPECT_TRUE(Results().Lines().empty());
    EXPECT_EQ(Results().lblScale.caption, "No Perfect Match");
    EXPECT_EQ(form.lblScale.caption, "No Perfect Match") << "the main window keeps the outcome";
    EXPECT_EQ(ColourOf(A), ColorTonic);

    // Toggling a note clears the main form's caption only; the results window keeps its caption
    // until the next detection.
    Toggle(A);  // a toggle empties the main caption, not the results window's
    EXPECT_EQ(form.lblScale.caption, "");
    EXPECT_EQ(Results().lblScale.caption, "No Perfect Match");

    // After the toggle only C and E stay selected, and the reopened window shows no perfect match
    // again.
    Detect(C);
    EXPECT_TRUE(Results().Visible());
    EXPECT_EQ(Results().lblScale.caption, "No Perfect Match");
}

}  // namespace
