/*
 * Tests the main form's controls and events: the combo box's Click rule, the order and end state
 * of start-up, the design's layout, how presets cascade into the string lists, one change
 * notification per outermost event, the ways to exit, and the lookups that throw on numbers out of
 * range. The Trace helper wraps every list's Click so a test can compare the exact cascade of
 * handlers and the index each one saw. Tests built on test::LoadedForm start from an already
 * loaded form and use its Choose, Toggle and ColourOf helpers.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/frmmain.h"
#include "fixture.h"
#include "music/fretboard.h"
#include "app/colors.h"

using namespace fretloom;

namespace {

// AddItem's second argument is the position the entry takes: "b" at 0 gives [b], "a" at 0 gives
// [a, b], and "c" at 2 gives [a, b, c].
TEST(ComboBox, RaisesClickOnlyWhenTheSelectionChanges)
{
    app::ComboBox list;
    std::vector<int> seen;
    list.Click = [&] { seen.push_back(list.ListIndex()); };
    EXPECT_EQ(list.ListIndex(), -1);
    list.AddItem("b", 0);
    list.AddItem("a", 0);
    list.AddItem("c", 2);
    EXPECT_EQ(list.items(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(list.ListIndex(), -1) << "adding entries selects nothing";

    // Only the first 1 and the final 2 change the selection. The repeated 1, the missing entry 7
    // and -2 raise no Click, so the handler sees just {1, 2}.
    list.SetListIndex(1);
    list.SetListIndex(1);
    list.SetListIndex(7);   // no such entry
    list.SetListIndex(-2);
    list.SetListIndex(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

// Records the handlers that start-up and the cascade raise, in order, by wrapping each list's Click.
class Trace {
public:
    // Each wrapper records name=index, reading the index when Click fires, then calls whatever
    // Click held when the Trace was built. The form's own handler therefore still runs, and any
    // Clicks it raises in turn are recorded after the outer one. A handler assigned to Click later
    // replaces the wrapper.
    explicit Trace(app::frmMain& form)
    {
        for (app::ComboBox* list : form.Lists()) {
            auto inner = list->Click;
            list->Click = [this, list, inner] {
                calls.push_back(list->name + "=" + std::to_string(list->ListIndex()));
                if (inner)
                    inner();
            };
        }
    }
    std::vector<std::string> calls;
};

// Start-up first puts the six strings on Standard (8, 3, 11, 6, 1, 8) and sets the key and scale.
// It then chooses preset 3, Down One Step, whose cascade moves each string two entries down with
// wrap-around, so 1 becomes 11. The tonic is chosen last.
TEST(StartUp, RunsItsStepsInOrder)
{
    app::frmMain form;
    Trace trace(form);
    form.Load();
    EXPECT_EQ(trace.calls, (std::vector<std::string>{
                               "cbostring1=8", "cbostring2=3", "cbostring3=11", "cbostring4=6", "cbostring5=1",
                               "cbostring6=8", "cboKey=8", "cboScales=0", "cboPresets=3", "cbostring1=6",
                               "cbostring2=1", "cbostring3=9", "cbostring4=4", "cbostring5=11", "cbostring6=6",
                               "cboTonic=8"}));
}

TEST(StartUp, EndState)
{
    app::frmMain form;
    // Before Load nothing is filled in: the caption is empty and every list has no entries.
    EXPECT_EQ(form.lblScale.caption, "");
    for (auto* list : form.Lists())
        EXPECT_EQ(list->ListCount(), 0) << list->name;

    form.Load();
    // Names start at Ab and use flats, so index 8 is E and index 6 is D.
    const std::vector<std::string> notes = {"Ab", "A", "Bb", "B", "C", "Db", "D", "Eb", "E", "F", "Gb", "G"};
    struct Expect { const app::ComboBox& list; int selected; };
    const Expect lists[] = {{form.cboPresets, 3}, {form.cbostring1, 6}, {form.cbostring2, 1}, {form.cbostring3, 9},
                            {form.cbostring4, 4}, {form.cbostring5, 11}, {form.cbostring6, 6}, {form.cboKey, 8},
                            {form.cboScales, 0}, {form.cboTonic, 8}};
    for (const auto& e : lists) {
        EXPECT_EQ(e.list.ListIndex(), e.selected) << e.list.name;
        // The presets and scales lists hold their own entries, not note names.
        if (&e.list != &form.cboPresets && &e.list != &form.cboScales) {
            EXPECT_EQ(e.list.items(), notes) << e.list.name;
        }
    }
    EXPECT_EQ(form.cboPresets.items(), (std::vector<std::string>{"Custom Tuning", "Standard", "Down One-Half Step",
                                                                 "Down One Step", "Dropped D"}));
    ASSERT_EQ(form.cboScales.ListCount(), 72);
    EXPECT_EQ(form.cboScales.List(0), "Custom Scale");
    EXPECT_EQ(form.cboScales.List(71), "Whole Tone");

    // Every marker of each of the twelve notes starts plain and is captioned with its flat name.
    for (int n = 0; n < 12; ++n) {
        for (const auto& m : form.Markers(n)) {
            EXPECT_EQ(m.foreColor, app::ColorPlain) << m.name;
            EXPECT_EQ(m.caption, notes[n]) << m.name;
        }
    }
    // "Down One Step": string 1 on D shows D at frets 0, 12 and 24.
    EXPECT_EQ(form.lblD[15].left, music::FretColumnLeft(0));
    EXPECT_EQ(form.lblD[16].left, music::FretColumnLeft(12));
    EXPECT_EQ(form.lblD[17].left, music::FretColumnLeft(24));
    EXPECT_EQ(form.lblScale.caption, "");
    EXPECT_EQ(form.ResultsIfCreated(), nullptr);
    EXPECT_FALSE(form.SharpNames);
}

// Markers come three per string row, with s / 3 counting rows up from string 6. Markers 0 to 2 sit
// at 7680 on string 6's row, and markers 15 to 17 sit at 7680 - 5 * 360 = 5880 on string 1's row.
TEST(Design, MarkersStandOnTheirStringRows)
{
    app::frmMain form;
    for (int n = 0; n < 12; ++n) {
        for (int s = 0; s < 18; ++s) {
            const auto& m = form.Markers(n)[s];
            EXPECT_EQ(m.top, 7680 - 360 * (s / 3)) << m.name;
            EXPECT_EQ(m.top, form.StringList(6 - s / 3).top) << m.name << " and its string's list";
            EXPECT_EQ(m.width, 300);
            EXPECT_EQ(m.height, 255);
        }
    }
    // The last note button ends at 9255 and cmdClear starts at 9360, a gap of 105, while
    // cmdAcoustic begins right of the client width.
    EXPECT_EQ(form.cmdHighlightG.left + form.cmdHighlightG.width, 9255);
    EXPECT_EQ(form.cmdClear.left, 9360);
    EXPECT_GT(form.cmdAcoustic.left, app::frmMain::kClientWidth);
    // The focus order names 27 controls, with cmdDetectScale first.
    EXPECT_EQ(app::frmMain::FocusOrder().front(), "cmdDetectScale");
    EXPECT_EQ(app::frmMain::FocusOrder().size(), 27U);
}

using Presets = test::LoadedForm;

// From the loaded Down One Step, Standard changes all six strings. Dropped D differs from Standard
// only in string 6 (8 to 6), so only that list raises Click. Down One-Half Step differs from
// Dropped D in all six strings, string 6 included (6 to 7).
TEST_F(Presets, SetStringsInOrderAndOnlyThoseThatChange)
{
    Trace trace(form);
    Choose(form.cboPresets, 1);
    EXPECT_EQ(trace.calls, (std::vector<std::string>{"cboPresets=1", "cbostring1=8", "cbostring2=3", "cbostring3=11",
                                                     "cbostring4=6", "cbostring5=1", "cbostring6=8"}));
    trace.calls.clear();
    Choose(form.cboPresets, 4);  // Dropped D: string 6 alone
    EXPECT_EQ(trace.calls, (std::vector<std::string>{"cboPresets=4", "cbostring6=6"}));
    trace.calls.clear();
    Choose(form.cboPresets, 2);
    EXPECT_EQ(trace.calls, (std::vector<std::string>{"cboPresets=2", "cbostring1=7", "cbostring2=2", "cbostring3=10",
                                                     "cbostring4=5", "cbostring5=0", "cbostring6=7"}));
    trace.calls.clear();
    Choose(form.cboPresets, 0);  // Custom Tuning changes nothing
    EXPECT_EQ(trace.calls, (std::vector<std::string>{"cboPresets=0"}));
    Choose(form.cboPresets, 0);
    EXPECT_EQ(trace.calls.size(), 1U) << "choosing the shown entry again raises nothing";
}

// String 1 goes from D (6) to E (8). The D marker on its open string would need fret -2, so it
// moves off the board, and the others move from frets 12 and 24 to 10 and 22. The E markers take
// frets 0, 12 and 24.
TEST_F(Presets, StandardMovesNotesTwoFretsTowardsTheNutAndKeepsColours)
{
    Toggle(6);  // D
    Choose(form.cboPresets, 1);
    EXPECT_EQ(form.lblD[15].left, music::OffBoardLeft);
    EXPECT_EQ(form.lblD[16].left, music::FretColumnLeft(10));
    EXPECT_EQ(form.lblD[17].left, music::FretColumnLeft(22));
    EXPECT_EQ(form.lblE[15].left, music::FretColumnLeft(0));
    EXPECT_EQ(form.lblE[16].left, music::FretColumnLeft(12));
    EXPECT_EQ(form.lblE[17].left, music::FretColumnLeft(24));
    EXPECT_EQ(ColourOf(6), app::ColorSelected);
}

// With a scale shown, toggling a note first resets cboScales to Custom Scale, which is the nested
// Click, and only then flips the note, which ends Selected. The Trace is built after Choose, so it
// records only Toggle's Clicks.
TEST_F(Presets, ToggleResetRunsNestedBeforeTheFlip)
{
    Choose(form.cboScales, 3);
    Trace trace(form);
    Toggle(4);
    EXPECT_EQ(trace.calls, (std::vector<std::string>{"cboScales=0"}));
    EXPECT_EQ(ColourOf(4), app::ColorSelected);
}

// Load counts one, and each of the four events after it counts one more, 1 + 4 = 5. Revision keeps
// the same count.
TEST(Events, OneNotificationPerOutermostEvent)
{
    app::frmMain form;
    int changes = 0;
    form.onChanged = [&] { ++changes; };
    form.Load();
    EXPECT_EQ(changes, 1) << "start-up's whole cascade is one event";
    form.Choose(form.cboPresets, 1);
    form.Press(form.cmdHighlightC);
    form.Press(form.cmdAcoustic);  // no handler: still an event, nothing changes
    form.KeyDown('A');
    EXPECT_EQ(changes, 5);
    EXPECT_EQ(form.Revision(), 5U);
}

TEST(Events, ExitThroughEscapeOrTheExitButton)
{
    // Key code 27 is Escape, 13 is Enter and 37 is an arrow key, as the case names say.
    struct Case { const char* what; void (*act)(app::frmMain&); bool exits; };
    const Case cases[] = {
        {"Exit", [](app::frmMain& f) { f.Press(f.cmdLeave); }, true},
        {"Esc", [](app::frmMain& f) { f.KeyDown(27); }, true},
        {"Esc with the results window open", [](app::frmMain& f) { f.Press(f.cmdDetectScale); f.KeyDown(27); }, true},
        {"Enter", [](app::frmMain& f) { f.KeyDown(13); }, false},
        {"letter", [](app::frmMain& f) { f.KeyDown('Q'); }, false},
        {"arrow", [](app::frmMain& f) { f.KeyDown(37); }, false},
        {"Acoustic", [](app::frmMain& f) { f.Press(f.cmdAcoustic); }, false},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh form, so one case's exit cannot block the next.
        app::frmMain form;
        int exits = 0;
        form.onExit = [&] { ++exits; };
        form.Load();
        c.act(form);
        EXPECT_EQ(form.ExitRequested(), c.exits) << c.what;
        EXPECT_EQ(exits, c.exits ? 1 : 0) << c.what;
        if (c.exits) {
            // Nothing runs after the end was requested.
            form.Press(form.cmdHighlightC);
            EXPECT_EQ(form.lblC[0].foreColor, app::ColorPlain) << c.what;
        }
    }
}

}  // namespace

namespace {

// Without Load the lists are empty, so no tonic is chosen and detection reports that. The message
// goes to the results window that the press created, while the form's own lblScale stays empty.
TEST(Events, DetectingBeforeStartUpFindsNoTonic)
{
    app::frmMain form;
    form.Press(form.cmdHighlightG);
    form.Press(form.cmdDetectScale);
    ASSERT_NE(form.ResultsIfCreated(), nullptr);
    EXPECT_EQ(form.ResultsIfCreated()->lblScale.caption, "Selected Tonic Is Not In Scale");
    EXPECT_EQ(form.lblScale.caption, "");
}

}  // namespace

namespace {

// Markers and NoteToggle take notes 0 to 11, and StringList takes strings counted from 1. In-range
// lookups return references to the form's named members, so note 11 is lblG and note 1 is
// cmdhighlighta.
TEST(Lookups, ANumberOutsideItsRangeFailsLoudly)
{
    app::frmMain form;
    EXPECT_THROW(form.Markers(12), std::out_of_range);
    EXPECT_THROW(form.Markers(-1), std::out_of_range);
    EXPECT_THROW(form.NoteToggle(12), std::out_of_range);
    EXPECT_THROW(form.StringList(0), std::out_of_range);
    EXPECT_THROW(form.StringList(9), std::out_of_range);
    EXPECT_EQ(&form.Markers(11), &form.lblG);
    EXPECT_EQ(&form.NoteToggle(1), &form.cmdhighlighta);
    EXPECT_EQ(&form.StringList(6), &form.cbostring6);
}

}  // namespace
