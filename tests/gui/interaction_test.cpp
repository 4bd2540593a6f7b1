// Using the program through its real widgets: toggles, the lists, "Clear", "Enharmonics",
// detection and the results window, and every way of ending.

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <QTableWidget>

#include "fixture.h"

namespace fretloom::guitest {
namespace {

using app::ColorPlain;
using app::ColorSelected;
using app::ColorTonic;

using Using = WindowTest;

// Drives the main window through its real widgets with the shared WindowTest helpers, checking
// both what shows (toggle colours, list selections, captions, the results window) and what the
// form model reports through Form(). The early tests cover note toggles against scale presets, the
// tuning lists, Clear, Enharmonics and detection, including how the one results window is created,
// reused and hidden. The Ending fixture opens the results window and activates the main window
// before each test, so its ExpectEnded check can require that quitting hides both windows. A
// parameterised suite repeats the Esc case from several focus targets, and the last test reads the
// menu bar and the shortcuts dialog.
TEST_F(Using, TogglesSelectNotesAndAPresetGivesWayToThem)
{
    Toggle(C);
    Toggle(E);
    EXPECT_EQ(ColourOf(C), ColorSelected);
    EXPECT_EQ(ColourOf(E), ColorSelected);
    // A second toggle of C returns it to plain while E stays selected, so a toggle flips only its
    // own note.
    Toggle(C);
    EXPECT_EQ(ColourOf(C), ColorPlain);
    EXPECT_EQ(ColourOf(E), ColorSelected);

    // Key "C" and "Major (Ionian)" (entry 42) picked in their lists colour the scale ...
    Pick("cboKey", C);
    Pick("cboScales", 42);
    EXPECT_EQ(List("cboScales")->currentText(), QStringLiteral("Major (Ionian)"));
    EXPECT_EQ(ColourOf(C), ColorTonic);
    EXPECT_EQ(ColourOf(D), ColorSelected);
    // ... and a toggle switches the list back to "Custom Scale", leaving only its own note.
    Toggle(E);
    EXPECT_EQ(List("cboScales")->currentIndex(), 0);
    // These are the eleven notes other than E: C, the tonic a moment ago, and D, a scale note,
    // must both be plain again, so the preset's colouring is wiped rather than kept under the new
    // toggle.
    for (Note n : {Ab, A, Bb, B, C, Db, D, Eb, F, Gb, G})
        EXPECT_EQ(ColourOf(n), ColorPlain) << n;
    EXPECT_EQ(ColourOf(E), ColorSelected);
}

TEST_F(Using, TuningPresetSetsTheStringListsAndAStringCanBeRetunedAlone)
{
    Pick("cboPresets", 1);  // "Standard"
    const char* strings[6] = {"cbostring1", "cbostring2", "cbostring3", "cbostring4", "cbostring5", "cbostring6"};
    // Ordered from cbostring1 to cbostring6, so the first string shows the first "E" and the sixth
    // string the last.
    const QStringList standard = {"E", "B", "G", "D", "A", "E"};
    for (int s = 0; s < 6; ++s)
        EXPECT_EQ(List(strings[s])->currentText(), standard[s]) << strings[s];

    // A Note value doubles as the list index; the next checks confirm that the form's own list
    // holds the same index.
    Pick("cbostring3", Ab);
    EXPECT_EQ(List("cbostring3")->currentText(), QStringLiteral("Ab"));
    EXPECT_EQ(Form().cbostring3.ListIndex(), Ab);
    EXPECT_EQ(List("cbostring2")->currentText(), QStringLiteral("B"));
    // Unlike the scale list, the tuning preset is not switched back to its custom entry when one
    // string is retuned.
    EXPECT_EQ(List("cboPresets")->currentText(), QStringLiteral("Standard"));
}

TEST_F(Using, ClearEmptiesTheSelectionTheCaptionAndThePreset)
{
    Pick("cboScales", 42);
    Toggle(A);
    Detect(A);
    // Asserted so that the empty caption checked after Clear proves that Clear erased it.
    ASSERT_FALSE(Get<QLabel>("lblScale")->text().isEmpty());
    // Toggling A switched the scale list back to its custom entry, so the preset is picked again
    // to make Clear's reset of the list observable.
    Pick("cboScales", 42);
    Click("cmdClear");
    for (int n = 0; n < 12; ++n)
        EXPECT_EQ(Form().Markers(n)[0].foreColor, ColorPlain) << n;
    EXPECT_EQ(List("cboScales")->currentIndex(), 0);
    EXPECT_EQ(Get<QLabel>("lblScale")->text(), QString());
    // Clear leaves the key list at its start-up "E".
    EXPECT_EQ(List("cboKey")->currentText(), QStringLiteral("E"));
}

TEST_F(Using, EnharmonicsSwitchesFiveTogglesAndMarkersButNotTheLists)
{
    Click("cmdEnharmonics");
    // Follows the flat order Ab…G, so only the five flats change (to G#, A#, C#, D#, F#) and the
    // seven naturals keep their names.
    const char* sharps[12] = {"G#", "A", "A#", "B", "C", "C#", "D", "D#", "E", "F", "F#", "G"};
    for (int n = 0; n < 12; ++n) {
        EXPECT_EQ(Button(kToggles[n])->text(), QString::fromUtf8(sharps[n]));
        // Marker 17 of each note takes the same sharp caption as its toggle.
        EXPECT_EQ(Form().Markers(n)[17].caption, sharps[n]);
    }
    EXPECT_EQ(List("cboTonic")->itemText(0), QStringLiteral("Ab"));

    // A second click restores the flat names on the toggles.
    Click("cmdEnharmonics");
    EXPECT_EQ(Button("cmdHighlightAb")->text(), QStringLiteral("Ab"));
    EXPECT_EQ(Button("cmdHighlightGb")->text(), QStringLiteral("Gb"));
}

TEST_F(Using, DetectionFillsTheResultsWindowAndReusesItUntilClosed)
{
    // The window exists only after a first detection.
    EXPECT_EQ(window->Find<gui::ResultsWindow>(), nullptr) << "no results window before the first detection";
    DetectAMinorPentatonic();

    gui::ResultsWindow* results = window->Find<gui::ResultsWindow>();
    ASSERT_NE(results, nullptr);
    EXPECT_TRUE(results->isVisible());
    EXPECT_EQ(results->parentWidget(), window.get()) << "owned by the main window";
    EXPECT_FALSE(results->isModal());
    EXPECT_EQ(results->Caption()->text(), QStringLiteral("Pentatonic Minor"));
    EXPECT_EQ(Get<QLabel>("lblScale")->text(), QStringLiteral("Pentatonic Minor"));
    const std::vector<std::string> lines = results->PrintedLines();
    // Index 0 and index 2 are blank lines ahead of the per-scale results.
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[2], "");
    // The percentages fit Hits / (Hits + Missing): 5/7 is 71.4 and is shown as 71, and Flamenco's
    // 5/8 is 62.5 and is shown as 62, so halves are not rounded up.
    EXPECT_EQ(lines[3], " Aeolian: Hits = 5  Missing = 2  Match 71%");
    EXPECT_EQ(lines[6], " Flamenco: Hits = 5  Missing = 3  Match 62%");
    EXPECT_EQ(lines[10], " Pentatonic Minor: Hits = 5  Missing = 0  Match 100%");
    EXPECT_EQ(lines[11], " Phyrgian: Hits = 5  Missing = 2  Match 71%");
    EXPECT_EQ(ColourOf(A), ColorTonic);
    // Saved so the later reopening can be checked to keep this place.
    const QPoint placed = results->pos();

    // A second run rewrites the same window.
    Toggle(G);
    // Adding G and detecting with C as tonic gives no perfect match, yet the same window object is
    // found and rewritten.
    Detect(C);
    EXPECT_EQ(window->Find<gui::ResultsWindow>(), results);
    EXPECT_EQ(results->Caption()->text(), QStringLiteral("No Perfect Match"));
    EXPECT_NE(results->PrintedLines(), lines);

    // "Close" erases the lines and hides the window; it keeps its caption and its place.
    QTest::mouseClick(results->CloseButton(), Qt::LeftButton);
    EXPECT_FALSE(results->isVisible());
    EXPECT_TRUE(results->PrintedLines().empty());
    // Both the widget and the model's results record lose their lines.
    EXPECT_TRUE(Form().ResultsIfCreated()->Lines().empty());
    EXPECT_EQ(results->Caption()->text(), QStringLiteral("No Perfect Match"));
    EXPECT_TRUE(window->isVisible());

    // Detect Scale alone reopens the hidden window at its former position.
    Click("cmdDetectScale");
    EXPECT_EQ(window->Find<gui::ResultsWindow>(), results);
    EXPECT_TRUE(results->isVisible());
    EXPECT_EQ(results->pos(), placed);
}

TEST_F(Using, ResultsWindowHidesOnEscAndOnItsFrameButtonLikeClose)
{
    Toggle(E);
    Click("cmdDetectScale");
    // A QPointer becomes null if the window is deleted, which is what the "never destroyed" check
    // below relies on.
    QPointer<gui::ResultsWindow> results = window->Find<gui::ResultsWindow>();
    ASSERT_TRUE(results && results->isVisible());
    EXPECT_EQ(results->Caption()->text(), QStringLiteral("No Perfect Match"));

    QTest::keyClick(results, Qt::Key_Escape);
    EXPECT_FALSE(results->isVisible());
    EXPECT_TRUE(Form().ResultsIfCreated()->Lines().empty());
    EXPECT_FALSE(Form().ExitRequested()) << "Esc in the results window only closes it";

    Click("cmdDetectScale");
    ASSERT_TRUE(results->isVisible());
    // close() returns false because the window refuses the close event and hides itself instead.
    EXPECT_TRUE(results->close() == false) << "the frame's close is refused and handled as \"Close\"";
    // Lets queued events run before the window's state is read.
    QApplication::processEvents();
    ASSERT_TRUE(results) << "never destroyed";
    EXPECT_FALSE(results->isVisible());
    EXPECT_FALSE(Form().ResultsIfCreated()->Visible());
    EXPECT_TRUE(Form().ResultsIfCreated()->Lines().empty());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(Using, SelectedTonicMissingShowsTheMessageAndNoLines)
{
    Toggle(C);
    // Only C is selected and E is asked for as tonic, so detection reports the message and prints
    // three blank lines, and the main caption stays empty.
    Detect(E);
    ASSERT_NE(window->Find<gui::ResultsWindow>(), nullptr);
    EXPECT_EQ(window->Find<gui::ResultsWindow>()->Caption()->text(), QStringLiteral("Selected Tonic Is Not In Scale"));
    EXPECT_EQ(window->Find<gui::ResultsWindow>()->PrintedLines(), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(Get<QLabel>("lblScale")->text(), QString());
}

// ---- Ending the program

class Ending : public WindowTest {
protected:
    // Opens the results window too, so that ending is seen to close both.
    void SetUp() override
    {
        // The base setup must run first so the window and helpers exist before any clicks.
        WindowTest::SetUp();
        Toggle(E);
        Click("cmdDetectScale");
        ASSERT_TRUE(window->Find<gui::ResultsWindow>() && window->Find<gui::ResultsWindow>()->isVisible());
        // Activation is awaited so that key clicks and the Ctrl+Q shortcut go to the main window
        // rather than to the results window just shown.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    void ExpectEnded()
    {
        EXPECT_TRUE(Form().ExitRequested());
        EXPECT_FALSE(window->isVisible());
        // The results window exists here because SetUp created it, so Find does not return null.
        EXPECT_FALSE(window->Find<gui::ResultsWindow>()->isVisible());
    }
    void ExpectRunning()
    {
        EXPECT_FALSE(Form().ExitRequested());
        EXPECT_TRUE(window->isVisible());
    }
};

TEST_F(Ending, ExitButtonEndsTheProgram)
{
    Click("cmdLeave");
    ExpectEnded();
}

TEST_F(Ending, TheFrameCloseButtonEndsTheProgram)
{
    // The main window accepts its close, unlike the results window, whose close() returns false.
    EXPECT_TRUE(window->close());
    ExpectEnded();
}

// Esc reaches the model from a focused button or a closed list as well as from the window itself.
class EscEnds : public Ending, public ::testing::WithParamInterface<const char*> {};

TEST_P(EscEnds, TheProgram)
{
    // An empty parameter stands for the main window itself; otherwise the named child gets the
    // focus and the key.
    QWidget* target = *GetParam() ? Get(GetParam()) : window.get();
    target->setFocus();
    QTest::keyClick(target, Qt::Key_Escape);
    ExpectEnded();
}

INSTANTIATE_TEST_SUITE_P(FocusOn, EscEnds, ::testing::Values("cmdClear", "cboScales", "cmdhighlighta", ""),
                         [](const auto& info) {
                             // Test names may not be empty, so the empty parameter is named
                             // "window".
                             return *info.param ? std::string(info.param) : std::string("window");
                         });

TEST_F(Ending, OtherKeysLeaveTheProgramRunning)
{
    // Each key is sent both to the window and to a focused button, and neither route may end the
    // program.
    for (Qt::Key key : {Qt::Key_A, Qt::Key_Return, Qt::Key_Left, Qt::Key_F1}) {
        QTest::keyClick(window.get(), key);
        QTest::keyClick(Button("cmdClear"), key);
    }
    ExpectRunning();
}

TEST_F(Ending, EscInAnOpenListOnlyClosesTheList)
{
    QComboBox* scales = List("cboScales");
    scales->setFocus();
    scales->showPopup();
    // Waiting for the popup to be exposed makes sure the Esc below reaches the open list, not the
    // closed combo box, which would end the program.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(scales->view()->window()));
    QTest::keyClick(scales->view(), Qt::Key_Escape);
    EXPECT_FALSE(scales->view()->isVisible());
    ExpectRunning();

    // Once the list is closed, Esc sent to the same combo box ends the program.
    QTest::keyClick(scales, Qt::Key_Escape);
    ExpectEnded();
}

TEST_F(Ending, QuitFromTheMenuOrItsShortcutEndsTheProgram)
{
    QAction* quit = nullptr;
    // Matches the text with its mnemonic ampersand; if more than one action matched, the last
    // would be kept.
    for (QAction* action : window->FileMenu()->actions())
        if (action->text() == QStringLiteral("&Quit"))
            quit = action;
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(quit->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    QTest::keySequence(window.get(), quit->shortcut());
    ExpectEnded();
}

TEST_F(Ending, KeysTheFormIgnoresCostNoRefresh)
{
    // Keys the form ignores must leave its revision counter where it was.
    const auto before = Form().Revision();
    for (Qt::Key key : {Qt::Key_A, Qt::Key_Return, Qt::Key_Left})
        QTest::keyClick(Button("cmdClear"), key);
    EXPECT_EQ(Form().Revision(), before);
}

// ---- Menus

TEST_F(WindowTest, MenusUseMnemonicsAndTheShortcutListNamesEveryShortcut)
{
    QStringList titles;
    for (QAction* menu : window->MenuBar()->actions())
        titles << menu->text();
    // Tuning takes its second letter: Tools has the T.
    EXPECT_EQ(titles, (QStringList{"&File", "&View", "&Instrument", "T&uning", "&Sound", "&Tools", "&Help"}));

    QDialog* dialog = window->ShortcutsDialog();
    auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("shortcutTable"));
    ASSERT_NE(table, nullptr);
    QStringList rows;
    for (int r = 0; r < table->rowCount(); ++r)
        rows << table->item(r, 0)->text() + QStringLiteral(" = ") + table->item(r, 1)->text();
    EXPECT_TRUE(rows.contains(QStringLiteral("File › Quit = Ctrl+Q")))
        << rows.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(rows.contains(QStringLiteral("Sound › Mute = Ctrl+M")));
    EXPECT_TRUE(rows.contains(QStringLiteral("View › Labels › Intervals = Ctrl+2")))
        << "shortcuts of submenus are listed with their path";
    // Esc is listed as Exit although it is no menu action's shortcut.
    EXPECT_TRUE(rows.contains(QStringLiteral("Exit = Esc")));
    // Asked again, it is the same window, listing the menus as they stand then.
    EXPECT_EQ(window->ShortcutsDialog(), dialog);
    // A second request adds no second table to the dialog.
    EXPECT_EQ(dialog->findChildren<QTableWidget*>().size(), 1);
}

}  // namespace
}  // namespace fretloom::guitest
