// The Chord Finder window: built on first use, naming the selected notes after every user event
// over the tonic list's note where it is selected, and listing the chords of a shown key and scale.

#include <QAccessible>
#include <QLabel>
#include <QSignalSpy>
#include <QTableView>

#include "app/selection.h"
#include "fixture.h"
#include <QAction>
#include <QPushButton>

#include "gui/board/fretboardview.h"
#include "gui/board/shapediagram.h"
#include "gui/windows/chordfinderwindow.h"
#include "gui/windows/shapespanel.h"
#include "music/catalogue.h"
#include "music/chords.h"

namespace fretloom::guitest {
namespace {

class Chords : public WindowTest {
protected:
    // Ctrl+Shift+C in the main window, as a user opens it.
    gui::ChordFinderWindow* Open()
    {
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        gui::ChordFinderWindow* chords = window->Find<gui::ChordFinderWindow>();
        EXPECT_NE(chords, nullptr);
        if (chords) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(chords));
        }
        return chords;
    }

    // The readings are exactly the naming rule's for the board as the model holds it.
    void ExpectMirrorsTheBoard(gui::ChordFinderWindow* chords, std::optional<music::NoteIndex> bass)
    {
        const music::NoteSet selection = app::SelectedNotes(Form());
        EXPECT_EQ(chords->Model()->Readings(),
                  selection.Empty() ? std::vector<music::ChordReading>{} : music::NameChord(selection, bass));
        EXPECT_EQ(chords->Model()->Sharp(), Form().SharpNames);
    }

    QString First(gui::ChordFinderWindow* chords, int column) { return chords->Model()->Text(0, column); }

    static int ScaleNamed(std::string_view name)
    {
        for (int i = 0; i < music::kScaleCount; ++i)
            if (music::Scale(i).listName == name)
                return i;
        return -1;
    }
};

TEST_F(Chords, IsBuiltOnFirstUseAndNamesTheSelectionAfterEveryChange)
{
    EXPECT_EQ(window->Find<gui::ChordFinderWindow>(), nullptr) << "start-up builds no chord window";
    gui::ChordFinderWindow* chords = Open();
    ASSERT_NE(chords, nullptr);
    EXPECT_EQ(chords->Model()->rowCount(), 0) << "nothing selected at start";
    EXPECT_TRUE(chords->Summary()->text().startsWith(QStringLiteral("No chord name"))) << chords->Summary()->text().toStdString();

    // The tonic list shows E at start, and E is selected: it is the bass.
    for (Note n : {E, G, C})
        Toggle(n);
    ExpectMirrorsTheBoard(chords, E);
    EXPECT_EQ(First(chords, gui::ChordModel::Symbol), QStringLiteral("C/E"));
    EXPECT_EQ(First(chords, gui::ChordModel::Root), QStringLiteral("C"));
    EXPECT_EQ(First(chords, gui::ChordModel::Bass), QStringLiteral("E"));
    EXPECT_EQ(First(chords, gui::ChordModel::Formula), QStringLiteral("R M3 P5"));
    EXPECT_EQ(First(chords, gui::ChordModel::LeftOut), QString());
    EXPECT_EQ(First(chords, gui::ChordModel::Notes), QStringLiteral("C E G"));
    EXPECT_EQ(chords->Summary()->text(), QStringLiteral("Selected: E G C, over E"));

    // A tonic outside the selection names no bass: root position.
    Pick("cboTonic", A);
    ExpectMirrorsTheBoard(chords, std::nullopt);
    EXPECT_EQ(First(chords, gui::ChordModel::Symbol), QStringLiteral("C"));

    // The same rows again: the table is not reset, so the user's place in it stays.
    QSignalSpy resets(chords->Model(), &QAbstractItemModel::modelReset);
    Pick("cboTonic", B);
    EXPECT_EQ(resets.count(), 0);

    Toggle(Bb);
    Pick("cboTonic", Bb);
    ExpectMirrorsTheBoard(chords, Bb);
    EXPECT_EQ(First(chords, gui::ChordModel::Symbol), QStringLiteral("C7/Bb"));
    EXPECT_EQ(resets.count(), 2);
    Click("cmdEnharmonics");
    ExpectMirrorsTheBoard(chords, Bb);
    EXPECT_EQ(First(chords, gui::ChordModel::Symbol), QStringLiteral("C7/A#"));
    EXPECT_EQ(First(chords, gui::ChordModel::Bass), QStringLiteral("A#"));

    Click("cmdClear");
    ExpectMirrorsTheBoard(chords, std::nullopt);
    EXPECT_EQ(chords->Model()->rowCount(), 0);
    EXPECT_TRUE(chords->Summary()->text().startsWith(QStringLiteral("No chord name")));

    QTest::keyClick(chords->View(), Qt::Key_Escape);
    EXPECT_FALSE(chords->isVisible());
    EXPECT_FALSE(Form().ExitRequested()) << "Esc closes the chord window only";
    EXPECT_EQ(Open(), chords) << "opened again, it is the same window";
}

TEST_F(Chords, NotesNoChordExplainsSayNoChordName)
{
    gui::ChordFinderWindow* chords = Open();
    ASSERT_NE(chords, nullptr);
    Pick("cboTonic", A);  // no bass among the notes
    for (Note n : {C, Db, D})
        Toggle(n);
    ExpectMirrorsTheBoard(chords, std::nullopt);
    EXPECT_EQ(chords->Model()->rowCount(), 0);
    EXPECT_EQ(chords->Summary()->text(), QStringLiteral("No chord name for C Db D"));
}

TEST_F(Chords, ListsTheChordsOfTheKeyWhileAPresetScaleIsShown)
{
    gui::ChordFinderWindow* chords = Open();
    ASSERT_NE(chords, nullptr);
    EXPECT_EQ(chords->KeyModel()->rowCount(), 0) << "a custom scale has no chords of its own";
    EXPECT_FALSE(chords->KeySummary()->text().isEmpty());

    Pick("cboKey", C);
    const int major = ScaleNamed("Major (Ionian)");
    ASSERT_GT(major, 0);
    Pick("cboScales", major);
    EXPECT_EQ(chords->KeySummary()->text(), QStringLiteral("Chords of C Major (Ionian)"));
    // Triads first, then the sevenths, each from the key upwards.
    const QStringList numerals{"I", "ii", "iii", "IV", "V", "vi", "vii°",
                               "Imaj7", "ii7", "iii7", "IVmaj7", "V7", "vi7", "viiø7"};
    const QStringList symbols{"C", "Dm", "Em", "F", "G", "Am", "Bdim",
                              "Cmaj7", "Dm7", "Em7", "Fmaj7", "G7", "Am7", "Bm7b5"};
    ASSERT_EQ(chords->KeyModel()->rowCount(), numerals.size());
    for (int r = 0; r < numerals.size(); ++r) {
        EXPECT_EQ(chords->KeyModel()->Text(r, gui::KeyChordModel::Numeral), numerals[r]) << r;
        EXPECT_EQ(chords->KeyModel()->Text(r, gui::KeyChordModel::Symbol), symbols[r]) << r;
    }
    EXPECT_EQ(chords->KeyModel()->Text(6, gui::KeyChordModel::Notes), QStringLiteral("B D F"));
    EXPECT_EQ(chords->KeyModel()->Text(11, gui::KeyChordModel::Notes), QStringLiteral("G B D F"));
    // The preset's notes are the selection too: seven notes name a thirteenth.
    EXPECT_GT(chords->Model()->rowCount(), 0);

    // A toggle makes the scale custom again: no key to list.
    Toggle(Db);
    EXPECT_EQ(Form().cboScales.ListIndex(), music::kCustomScale);
    EXPECT_EQ(chords->KeyModel()->rowCount(), 0);
    EXPECT_EQ(chords->KeySummary()->text(), QStringLiteral("Choose a key and a scale to see the chords of the key."));
}

TEST_F(Chords, TablesAndSummaryCanBeRead)
{
    for (Note n : {C, E, G, A})
        Toggle(n);
    gui::ChordFinderWindow* chords = Open();
    ASSERT_NE(chords, nullptr);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(chords->View());
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->tableInterface(), nullptr);
    EXPECT_EQ(table->text(QAccessible::Name), QStringLiteral("Names of the chord the selected notes make"));
    ASSERT_EQ(table->tableInterface()->rowCount(), chords->Model()->rowCount());
    ASSERT_GE(chords->Model()->rowCount(), 2) << "C6 and Am7 at least";
    for (int r = 0; r < chords->Model()->rowCount(); ++r)
        for (int c = 0; c < gui::ChordModel::ColumnCount; ++c) {
            QAccessibleInterface* cell = table->tableInterface()->cellAt(r, c);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->text(QAccessible::Name), chords->Model()->Text(r, c)) << r << "," << c;
        }
    QAccessibleInterface* keys = QAccessible::queryAccessibleInterface(chords->KeyView());
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->text(QAccessible::Name), QStringLiteral("Chords of the key"));
    QAccessibleInterface* summary = QAccessible::queryAccessibleInterface(chords->Summary());
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->text(QAccessible::Name), chords->Summary()->text()) << "the summary reads as shown";
}

}  // namespace
}  // namespace fretloom::guitest

namespace fretloom::guitest {
namespace {

// Choosing a reading shows its shapes on the board's tuning, open shapes first; they follow a
// retuned string, and a reading that is gone takes its shapes with it.
TEST_F(Chords, AChosenReadingShowsItsShapesOnTheBoardsTuning)
{
    Pick("cboPresets", music::kStandardTuning);
    Pick("cboTonic", C);  // the bass: C in root position
    for (Note n : {C, E, G})
        Toggle(n);
    gui::ChordFinderWindow* chords = Open();
    ASSERT_NE(chords, nullptr);
    EXPECT_TRUE(chords->Shapes()->Diagrams().empty()) << "no shapes before a reading is chosen";
    chords->View()->setFocus();
    chords->View()->setCurrentIndex(chords->Model()->index(0, 0));
    QTest::keyClick(chords->View(), Qt::Key_Return);
    const auto& diagrams = chords->Shapes()->Diagrams();
    ASSERT_FALSE(diagrams.empty());
    EXPECT_EQ(diagrams.front()->accessibleName(), QStringLiteral("x32010"));

    Pick("cbostring6", C);  // string 6 down to C: the open shape takes it
    ASSERT_FALSE(chords->Shapes()->Diagrams().empty()) << "the same reading keeps its shapes";
    EXPECT_EQ(chords->Shapes()->Diagrams().front()->accessibleName(), QStringLiteral("032010"));

    Toggle(A);  // C E G A: C6 first, and the chosen C is no reading of it
    EXPECT_TRUE(chords->Shapes()->Diagrams().empty());
}

}  // namespace
}  // namespace fretloom::guitest

namespace fretloom::guitest {
namespace {

int DimmedMarkers(const gui::MainWindow& window)
{
    int dimmed = 0;
    for (const gui::BoardMarker& m : window.Fretboard()->Markers())
        dimmed += m.Dimmed();
    return dimmed;
}

// A chord of the key laid over the scale: the scale stays, every marker that is not a chord tone
// dims, the window names the chord in its key, and the View menu's option or Clear Chord undo it.
TEST_F(Chords, AChordOfTheKeyDimsEveryMarkerThatIsNotAChordTone)
{
    Pick("cboKey", C);
    Pick("cboScales", ScaleNamed("Major (Ionian)"));
    gui::ChordFinderWindow* chords = Open();
    ASSERT_NE(chords, nullptr);
    EXPECT_FALSE(chords->ClearChordButton()->isEnabled());
    EXPECT_EQ(DimmedMarkers(*window), 0);
    const music::NoteSet scale = app::SelectedNotes(Form());

    chords->ChooseKeyChord(1);  // ii: Dm
    ASSERT_TRUE(window->Document().View().chord.has_value());
    EXPECT_EQ(chords->OverlayCaption()->text(), QStringLiteral("Chord tones of Dm in C Major (Ionian)"));
    EXPECT_EQ(app::SelectedNotes(Form()), scale) << "the scale stays on the board";
    for (const gui::BoardMarker& m : window->Fretboard()->Markers()) {
        const bool tone = m.note == D || m.note == F || m.note == A;
        EXPECT_EQ(m.Dimmed(), !tone) << m.caption.toStdString() << " at fret " << m.fret;
    }

    window->findChild<QAction*>(QStringLiteral("viewDimOutsideChord"))->trigger();
    EXPECT_EQ(DimmedMarkers(*window), 0) << "the option turns the dimming off";
    window->findChild<QAction*>(QStringLiteral("viewDimOutsideChord"))->trigger();
    EXPECT_GT(DimmedMarkers(*window), 0);

    QTest::mouseClick(chords->ClearChordButton(), Qt::LeftButton);
    EXPECT_FALSE(window->Document().View().chord.has_value());
    EXPECT_EQ(DimmedMarkers(*window), 0);
}

// A chord of the key goes with its key and scale: once Clear and the toggles pick notes by hand, the
// finder no longer names Dm, and the notes picked are drawn as the selection, not as dim non-tones.
TEST_F(Chords, AChordOfTheKeyGoesWhenNotesArePickedByHand)
{
    Pick("cboKey", C);
    Pick("cboScales", ScaleNamed("Major (Ionian)"));
    gui::ChordFinderWindow* chords = Open();
    ASSERT_NE(chords, nullptr);
    QTableView* table = chords->KeyView();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(1, 0)).center());
    ASSERT_EQ(chords->OverlayCaption()->text(), QStringLiteral("Chord tones of Dm in C Major (Ionian)"));

    Click("cmdClear");
    for (Note n : {C, E, G})
        Toggle(n);
    EXPECT_FALSE(window->Document().View().chord.has_value());
    EXPECT_EQ(chords->OverlayCaption()->text(), QStringLiteral("No chord over the board."));
    EXPECT_FALSE(chords->ClearChordButton()->isEnabled());
    EXPECT_EQ(DimmedMarkers(*window), 0);
    for (const gui::BoardMarker& m : window->Fretboard()->Markers()) {
        const bool picked = m.note == C || m.note == E || m.note == G;
        EXPECT_EQ(m.Mark() != music::Mark::Plain, picked) << m.caption.toStdString() << " at fret " << m.fret;
    }
}

// A shape chosen dims every marker it does not hold, and names itself.
TEST_F(Chords, AChosenShapeDimsEveryMarkerOffIt)
{
    Pick("cboPresets", music::kStandardTuning);
    Pick("cboTonic", C);
    for (Note n : {C, E, G})
        Toggle(n);
    gui::ChordFinderWindow* chords = Open();
    ASSERT_NE(chords, nullptr);
    chords->ChooseReading(0);
    ASSERT_FALSE(chords->Shapes()->Diagrams().empty());
    QTest::mouseClick(chords->Shapes()->Diagrams().front(), Qt::LeftButton);
    ASSERT_TRUE(window->Document().View().chord.has_value());
    EXPECT_EQ(window->Document().View().chord->shape, (std::vector<int>{0, 1, 0, 2, 3, music::kMuted}));
    EXPECT_TRUE(chords->OverlayCaption()->text().contains(QStringLiteral("x32010"))) << chords->OverlayCaption()->text().toStdString();
    const std::vector<int> frets{0, 1, 0, 2, 3, music::kMuted};
    for (const gui::BoardMarker& m : window->Fretboard()->Markers())
        EXPECT_EQ(m.Dimmed(), frets[static_cast<std::size_t>(m.string - 1)] != m.fret)
            << "string " << m.string << " fret " << m.fret;
}

}  // namespace
}  // namespace fretloom::guitest
