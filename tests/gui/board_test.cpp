// Clicking the painted board: a marker takes a click exactly as its note's toggle button does,
// everything else on the board ignores it, and the cursor tells the two apart.

#include <stdexcept>
#include <string>
#include <vector>

#include "gui/board/fretboardview.h"
#include "fixture.h"
#include "pixels.h"

namespace fretloom::guitest {
namespace {

// A user action before the click, given by design names so that it can be played on the window
// through its widgets and on a bare model alike.
struct Step {
    const char* control;
    int index = -1;  // the entry to pick in a list; -1 presses a button
};

app::ComboBox& ListNamed(app::frmMain& form, const std::string& name)
{
    for (app::ComboBox* list : form.Lists())
        if (list->name == name)
            return *list;
    throw std::invalid_argument(name);
}

app::CommandButton& ButtonNamed(app::frmMain& form, const std::string& name)
{
    for (app::CommandButton* button : form.Buttons())
        if (button->name == name)
            return *button;
    throw std::invalid_argument(name);
}

// What a click can change: every marker's colour, the scale list and the found scale's name.
struct State {
    std::vector<app::Color> colours;
    int scales = 0;
    std::string found;
    bool operator==(const State&) const = default;
};

State StateOf(const app::frmMain& form)
{
    State state{{}, form.cboScales.ListIndex(), form.lblScale.caption};
    for (int n = 0; n < music::kNoteCount; ++n)
        for (const app::Label& marker : form.Markers(n))
            state.colours.push_back(marker.foreColor);
    return state;
}

void PrintTo(const State& s, std::ostream* os)
{
    *os << "scales " << s.scales << ", found \"" << s.found << "\", colours by note:";
    for (std::size_t i = 0; i < s.colours.size(); i += music::kMarkerSlotCount)
        *os << ' ' << std::hex << s.colours[i] << std::dec;
}

class Board : public WindowTest {
protected:
    gui::FretboardView* View() const { return window->Fretboard(); }
    // A point given in window pixels, as the board widget sees it.
    QPoint OnBoard(QPoint inWindow) const { return inWindow - View()->pos(); }
    QPoint Centre(int fret, int string) const { return OnBoard(MarkerBox(fret, string).center()); }
    // The note that sounds there, from the string's list.
    int NoteAt(int fret, int string) const { return (Form().StringList(string).ListIndex() + fret) % 12; }

    void Play(const Step& step)
    {
        if (step.index >= 0)
            Pick(step.control, step.index);
        else
            Click(step.control);
    }
    static void Play(app::frmMain& form, const Step& step)
    {
        if (step.index >= 0)
            form.Choose(ListNamed(form, step.control), step.index);
        else
            form.Press(ButtonNamed(form, step.control));
    }

    Qt::CursorShape CursorAt(QPoint inWindow)
    {
        QTest::mouseMove(View(), OnBoard(inWindow));
        return View()->cursor().shape();
    }
};

struct ClickCase {
    const char* what;
    std::vector<Step> before;
    int fret, string, clicks;
};

class ClickOnAMarker : public Board, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickOnAMarker, DoesWhatItsNotesToggleDoes)
{
    const ClickCase& c = GetParam();
    // The same steps on a bare model, where the toggle is pressed instead of the marker clicked.
    app::frmMain expected;
    expected.Load();
    for (const Step& step : c.before) {
        Play(step);
        Play(expected, step);
    }
    ASSERT_EQ(StateOf(Form()), StateOf(expected)) << "the steps before the click";

    const int note = NoteAt(c.fret, c.string);
    const std::uint64_t revision = Form().Revision();
    for (int i = 0; i < c.clicks; ++i) {
        QTest::mouseClick(View(), Qt::LeftButton, {}, Centre(c.fret, c.string));
        expected.Press(expected.NoteToggle(note));
    }
    EXPECT_EQ(Form().Revision(), revision + static_cast<std::uint64_t>(c.clicks)) << "one user event per click";
    EXPECT_EQ(StateOf(Form()), StateOf(expected));
    // The board shows it: the marker clicked takes its note's new colour on screen.
    EXPECT_EQ(TextColourIn(Grab(), MarkerBox(c.fret, c.string)), gui::ToQColor(Form().Markers(note)[0].foreColor).rgb());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClickOnAMarker,
    ::testing::Values(
        ClickCase{"PlainNoteIsSelected", {}, 5, 3, 1},
        ClickCase{"SecondClickClearsIt", {{"cmdHighlightE"}}, 5, 3, 2},
        // Key C, "Major (Ionian)": the click resets the list to "Custom Scale" and keeps only its note.
        ClickCase{"PresetGivesWayToTheNote", {{"cboKey", C}, {"cboScales", 42}}, 2, 1, 1},
        // After a detection the tonic turns plain, and the found scale's name goes.
        ClickCase{"TonicTurnsPlainAndTheFoundNameGoes",
                  {{"cmdhighlighta"}, {"cmdHighlightC"}, {"cmdHighlightD"}, {"cmdHighlightE"}, {"cmdHighlightG"},
                   {"cboTonic", A}, {"cmdDetectScale"}},
                  0, 2, 1},
        ClickCase{"SharpNamesShown", {{"cmdEnharmonics"}}, 1, 4, 1},
        // The last fret on the bottom string, the far corner of the board.
        ClickCase{"LastFretOfTheLowestString", {}, 24, 6, 1}),
    [](const auto& info) { return std::string(info.param.what); });

// Points of the board that no marker covers, in window pixels.
struct Miss {
    const char* what;
    QPoint at;
};

std::vector<Miss> Misses()
{
    const QRect box = MarkerBox(7, 2);
    return {{"BetweenTwoStrings", QPoint(box.center().x(), box.bottom() + 3)},
            {"BetweenTwoFrets", QPoint((MarkerBox(2, 1).right() + MarkerBox(3, 1).left()) / 2, MarkerBox(2, 1).center().y())},
            {"OnAFretNumber", QPoint(box.center().x(), 360 + 8)},
            {"RightOfTheLastFret", QPoint(1020, box.center().y())},
            {"JustRightOfAMarker", QPoint(box.right() + 1, box.center().y())},
            {"JustBelowAMarker", QPoint(box.center().x(), box.bottom() + 1)}};
}

TEST_F(Board, AClickBesideTheMarkersDoesNothing)
{
    Toggle(C);  // something to lose
    const State before = StateOf(Form());
    const std::uint64_t revision = Form().Revision();
    for (const Miss& miss : Misses()) {
        QTest::mouseClick(View(), Qt::LeftButton, {}, OnBoard(miss.at));
        EXPECT_EQ(Form().Revision(), revision) << miss.what;
    }
    // On a marker, but not a left click, or not released where it was pressed.
    QTest::mouseClick(View(), Qt::RightButton, {}, Centre(5, 3));
    QTest::mousePress(View(), Qt::LeftButton, {}, Centre(5, 3));
    QTest::mouseRelease(View(), Qt::LeftButton, {}, Centre(6, 3));
    EXPECT_EQ(Form().Revision(), revision);
    EXPECT_EQ(StateOf(Form()), before);
}

TEST_F(Board, CursorIsAPointingHandOverMarkersOnly)
{
    const QRect box = MarkerBox(12, 4);
    // The marker's box as the model gives it, to the pixel.
    for (QPoint p : {box.center(), box.topLeft(), box.bottomRight()})
        EXPECT_EQ(CursorAt(p), Qt::PointingHandCursor) << p.x() << "," << p.y();
    for (const Miss& miss : Misses())
        EXPECT_EQ(CursorAt(miss.at), Qt::ArrowCursor) << miss.what;
    EXPECT_EQ(CursorAt(MarkerBox(0, 1).center()), Qt::PointingHandCursor) << "fret 0, over the headstock";
}

}  // namespace
}  // namespace fretloom::guitest
