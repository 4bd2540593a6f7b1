// Board files in the window: saving and opening through the File menu's code, the title, bad
// files, dropping a file, and the question about unsaved changes before the program ends.

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include "app/sessionstate.h"
#include "files/sessionfile.h"
#include "dialogs.h"
#include "fixture.h"
#include "gui/board/fretboardview.h"
#include "gui/features/sessionfiles.h"
#include "gui/features/viewmenu.h"

namespace fretloom::guitest {
namespace {


// A window test with its own temporary folder, so each test saves into a fresh place and starts
// with no file and no recent path of its own.
class Files : public WindowTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first: the window must exist before files() can look up its
        // feature.
        WindowTest::SetUp();
        // If the temporary folder could not be made, every path below would be meaningless, so the
        // test stops here.
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("lesson.fretloom"));
    }
    // Dereferenced without a check: the window is expected to have made this feature.
    gui::SessionFiles& files() { return *window->Find<gui::SessionFiles>(); }
    // The board as a Session taken from the form; files save this value, and the tests compare it
    // whole.
    music::Session Board() const { return app::CaptureSession(Form()); }
    QString Title() const { return window->windowTitle(); }

    QTemporaryDir dir;
    QString path;
};

TEST_F(Files, ASavedBoardOpensAgainExactlyAndTheTitleFollowsTheFile)
{
    // Before anything is saved, the title is the bare program name.
    EXPECT_EQ(Title(), QStringLiteral("Quarvel Fretloom"));
    Pick("cboPresets", 1);
    Click("cmdEnharmonics");
    DetectAMinorPentatonic();
    Pick("cboTonic", D);  // the list moves; the board keeps A's colour from the detection
    const music::Session saved = Board();
    // SaveTo writes the file and also makes it the window's file, which is why the title now
    // carries its name and the [*] marker.
    ASSERT_TRUE(files().SaveTo(path));
    EXPECT_EQ(Title(), QStringLiteral("lesson.fretloom[*] \u2014 Quarvel Fretloom"));
    EXPECT_FALSE(window->isWindowModified());

    Click("cmdEnharmonics");
    // Each check compares the board with the saved one rather than counting edits, so toggling
    // enharmonics twice comes back to unmodified.
    EXPECT_TRUE(window->isWindowModified());
    Click("cmdEnharmonics");
    EXPECT_FALSE(window->isWindowModified()) << "changed back is unchanged";
    Click("cmdClear");
    Pick("cboPresets", 4);
    EXPECT_TRUE(window->isWindowModified());

    // Opening restores the saved board and clears the modified mark, even after Clear and another
    // preset.
    ASSERT_TRUE(files().Open(path));
    EXPECT_EQ(Board(), saved);
    EXPECT_FALSE(window->isWindowModified());
    // What the widgets show, not only the model: the caption, a sharp name and the tonic's colour.
    EXPECT_EQ(Get<QLabel>("lblScale")->text(), QStringLiteral("Pentatonic Minor"));
    EXPECT_EQ(Button("cmdHighlightGb")->text(), QStringLiteral("F#"));
    EXPECT_EQ(List("cboTonic")->currentText(), QStringLiteral("D"));
    EXPECT_EQ(ColourOf(A), app::ColorTonic);
    EXPECT_FALSE(window->Find<gui::ResultsWindow>()->isVisible()) << "a board keeps no report";

    // RecentFiles is read without a window, and the file just opened stands first.
    EXPECT_EQ(gui::SessionFiles::RecentFiles().value(0), path);
    // The recent menu fills itself when about to show, so the signal is sent by hand before its
    // actions are read; the entry shows only the file name.
    emit files().RecentMenu()->aboutToShow();
    EXPECT_EQ(files().RecentMenu()->actions().value(0)->text(), QStringLiteral("lesson.fretloom"));
}

// Opening a file is many events of the form, and one change of the board for everything that
// follows it: one notification, one repaint of the board.
TEST_F(Files, OpeningAFileChangesTheBoardOnce)
{
    // The saved board has both a detection and a mirrored view, and both are then changed, so
    // opening has to restore each of them.
    DetectAMinorPentatonic();
    music::BoardView mirrored;
    mirrored.labels = music::Labels::Intervals;
    mirrored.leftHanded = true;
    window->Find<gui::ViewMenu>()->SetView(mirrored);
    ASSERT_TRUE(files().SaveTo(path));
    Click("cmdClear");
    Pick("cboPresets", 1);
    window->Find<gui::ViewMenu>()->SetView({});

    int changes = 0;
    // The subscription is kept in counting for the rest of the test, across the Open below.
    const auto counting = document.Subscribe([&](const app::BoardChange&) { ++changes; });
    // Read before opening, so the check below is a difference of exactly one repaint.
    const int repaints = window->Fretboard()->RepaintRequests();
    ASSERT_TRUE(files().Open(path));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(window->Fretboard()->RepaintRequests(), repaints + 1);
    EXPECT_EQ(window->Find<gui::ViewMenu>()->View(), mirrored);
    EXPECT_FALSE(window->isWindowModified());
}

// The view is part of what the window shows: it is saved with the board, changing it is a change,
// and opening the file brings it back. A file from before view options leaves the view alone.
TEST_F(Files, TheViewIsKeptWithTheBoard)
{
    // Triggers a menu action found by its object name, as choosing it from the menu would.
    const auto trigger = [this](const char* name) { window->findChild<QAction*>(QLatin1String(name))->trigger(); };
    DetectAMinorPentatonic();
    trigger("viewDegrees");
    trigger("viewLeftHanded");
    // The fret window has no action here, so it is set through SetView on a copy of the current
    // view, keeping degrees and left-handed.
    window->Find<gui::ViewMenu>()->SetView([&] {
        music::BoardView v = window->Find<gui::ViewMenu>()->View();
        v.fretWindow = music::FretWindow{5, 8};
        return v;
    }());
    const music::BoardView kept = window->Find<gui::ViewMenu>()->View();
    ASSERT_TRUE(files().SaveTo(path));
    // Read back from the file itself, outside the window, to show that the view is in what was
    // written.
    EXPECT_EQ(files::ReadSessionFile(path).session->view, kept);

    trigger("viewNoteNames");
    // Any view change counts as a change of what the window shows.
    EXPECT_TRUE(window->isWindowModified());
    trigger("viewLowStringOnTop");
    trigger("viewLeftHanded");
    ASSERT_TRUE(files().Open(path));
    EXPECT_EQ(window->Find<gui::ViewMenu>()->View(), kept);
    EXPECT_EQ(window->Fretboard()->View(), kept);
    EXPECT_TRUE(window->findChild<QAction*>(QStringLiteral("viewDegrees"))->isChecked());
    EXPECT_FALSE(window->findChild<QAction*>(QStringLiteral("viewLowStringOnTop"))->isChecked());
    EXPECT_FALSE(window->isWindowModified());

    // A file from before view options: the same board with its optional view emptied, written
    // straight through SaveSessionFile, whose empty result means success.
    music::Session older = Board();
    older.view.reset();
    ASSERT_TRUE(files::SaveSessionFile(path, older).isEmpty());
    trigger("viewIntervals");
    ASSERT_TRUE(files().Open(path));
    // Intervals, chosen just before opening, survive because the file names no view.
    EXPECT_EQ(window->Find<gui::ViewMenu>()->View().labels, music::Labels::Intervals);
}

// The note names are part of the view a file keeps; a file naming an unknown system is refused with
// the reader's message and leaves the board and its names as they were.
TEST_F(Files, TheNoteNamesAreKeptAndAnUnknownSystemChangesNothing)
{
    const auto trigger = [this](const char* name) { window->findChild<QAction*>(QLatin1String(name))->trigger(); };
    trigger("viewNamesGerman");
    ASSERT_TRUE(files().SaveTo(path));
    trigger("viewNamesSolfege");
    ASSERT_TRUE(files().Open(path));
    EXPECT_EQ(window->Find<gui::ViewMenu>()->View().names, music::NameSystem::German);
    EXPECT_TRUE(window->findChild<QAction*>(QStringLiteral("viewNamesGerman"))->isChecked());
    // With German names, B shows as H on its button.
    EXPECT_EQ(Button("cmdHighlightB")->text(), QStringLiteral("H"));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    // The bad file is the saved text with one word swapped; the exact spelling is asserted first
    // so the replace surely hits and the rest of the file stays valid.
    ASSERT_TRUE(bytes.contains("\"noteNames\": \"german\""));
    bytes.replace("\"german\"", "\"klingon\"");
    const QString bad = dir.filePath(QStringLiteral("klingon.fretloom"));
    QFile out(bad);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
    out.close();

    trigger("viewNamesSolfege");
    // The board is made to differ from both files, so a refused open can be seen to leave it
    // alone.
    Toggle(C);
    const music::Session before = Board();
    // Answers replies Ok to the message box and keeps its text.
    Answers ok(QMessageBox::Ok);
    EXPECT_FALSE(files().Open(bad));
    EXPECT_TRUE(ok.Asked());
    // Only the end is checked: the start of the message names the file.
    EXPECT_TRUE(ok.messages.value(0).endsWith(QStringLiteral(": \u201cnoteNames\u201d must be \u201cletters\u201d, "
                                                "\u201cgerman\u201d or \u201csolfege\u201d.")))
        << ok.messages.value(0).toStdString();
    EXPECT_EQ(Board(), before);
    EXPECT_EQ(window->Find<gui::ViewMenu>()->View().names, music::NameSystem::Solfege);
}

TEST_F(Files, ABadFileNamesItselfAndWhyAndChangesNothing)
{
    Toggle(C);
    const music::Session before = Board();
    // One bad board comes with the program's boards, and the temporary folder stands for a path
    // that is a folder.
    const QString bad = QStringLiteral(FRETLOOM_BOARDS_DIR "/bad-format.fretloom");
    for (const auto& [file, reason] : {std::pair{bad, QStringLiteral("it is not a Fretloom board")},
                                       std::pair{dir.path(), QStringLiteral("it is a folder")}}) {
        Answers ok(QMessageBox::Ok);
        EXPECT_FALSE(files().Open(file));
        EXPECT_TRUE(ok.Asked());
        EXPECT_TRUE(ok.messages.value(0).startsWith(QStringLiteral("Could not open \u201c") + file + QStringLiteral("\u201d: ") +
                                       reason))
            << ok.messages.value(0).toStdString();
        EXPECT_EQ(Board(), before);
        // A failed open leaves the title bare: the path is not taken as the window's file.
        EXPECT_EQ(Title(), QStringLiteral("Quarvel Fretloom"));
    }

    // Named on the command line: the message waits until the window is up.
    Answers ok(QMessageBox::Ok);
    // The open is asked for as at start-up: no message yet, and QTRY_VERIFY runs the event loop
    // until the box comes.
    files().OpenAtStart(bad);
    EXPECT_FALSE(ok.Asked());
    QTRY_VERIFY(ok.Asked());
    EXPECT_EQ(Board(), before);
}

TEST_F(Files, AFailedSaveSaysSoAndKeepsTheBoardUnsaved)
{
    const QString nowhere = path + QStringLiteral("/inside.fretloom");  // a folder that does not exist
    Answers ok(QMessageBox::Ok);
    EXPECT_FALSE(files().SaveTo(nowhere));
    EXPECT_TRUE(ok.messages.value(0).startsWith(QStringLiteral("Could not save \u201c") + nowhere)) << ok.messages.value(0).toStdString();
    // A failed save keeps the window with no file, so the board still counts as unsaved.
    EXPECT_EQ(files().FilePath(), QString());
    EXPECT_EQ(Title(), QStringLiteral("Quarvel Fretloom"));
}

TEST_F(Files, AFileDroppedOnTheWindowOpens)
{
    Toggle(A);
    // A is saved selected and then cleared, so the drop is seen through A's colour.
    ASSERT_TRUE(files().SaveTo(path));
    Click("cmdClear");

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    // The window must accept the enter for a drop to follow; the data carries the file as a local
    // URL.
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &drop);
    // QTRY_COMPARE lets the open happen after the drop event returns.
    QTRY_COMPARE(ColourOf(A), app::ColorSelected);

    QMimeData text;
    // Plain text with no URL is refused at enter.
    text.setText(QStringLiteral("not a file"));
    QDragEnterEvent refused(QPoint(100, 100), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &refused);
    EXPECT_FALSE(refused.isAccepted());
}

TEST_F(Files, TheFileMenuOffersOpenRecentSaveAndSaveAsAboveExportPrintAndQuit)
{
    QStringList items;
    // Separators are skipped; each item reads text=shortcut, so Open Recent ends in "=".
    for (QAction* action : window->FileMenu()->actions())
        if (!action->isSeparator())
            items << action->text() + QLatin1Char('=') + action->shortcut().toString();
    EXPECT_EQ(items, (QStringList{"&Open...=Ctrl+O", "Open &Recent=", "&Save=Ctrl+S", "Save &As...=Ctrl+Shift+S",
                                  "&Export...=Ctrl+E", "&Print...=Ctrl+P", "&Quit=Ctrl+Q"}));
}

// ---- Ending with unsaved changes

class EndingWithFile : public Files {
protected:
    // Every test here starts with E selected and saved to path, so the question can name the file
    // and "unchanged" means unchanged since that save.
    void SetUp() override
    {
        Files::SetUp();
        Toggle(E);
        ASSERT_TRUE(files().SaveTo(path));
    }
};

TEST_F(EndingWithFile, EveryWayOfEndingAsksAboutChangesAndCancelKeepsTheProgram)
{
    // Selecting G makes the board differ from the file.
    Toggle(G);
    // Four ways out: the Leave button, Escape on a form button, closing the window (close returns
    // false when refused), and Ctrl+Q.
    const std::function<void()> ways[] = {
        [&] { Click("cmdLeave"); },
        [&] { QTest::keyClick(Button("cmdClear"), Qt::Key_Escape); },
        [&] { EXPECT_FALSE(window->close()); },
        [&] {
            // A shortcut needs its window active.
            window->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
            QTest::keySequence(window.get(), QKeySequence(Qt::CTRL | Qt::Key_Q));
        },
    };
    for (const auto& way : ways) {
        // Each way gets its own Answers, made for that iteration, that replies Cancel.
        Answers cancel(QMessageBox::Cancel);
        way();
        EXPECT_TRUE(cancel.Asked());
        EXPECT_TRUE(cancel.messages.value(0).contains(QStringLiteral("lesson.fretloom")));
        // After Cancel, no exit is requested and the window stays up.
        EXPECT_FALSE(Form().ExitRequested());
        EXPECT_TRUE(window->isVisible());
    }
    Answers discard(QMessageBox::Discard);
    Click("cmdLeave");
    EXPECT_TRUE(Form().ExitRequested());
    // Discard ends the program without writing: the file still has G plain.
    EXPECT_EQ(files::ReadSessionFile(path).session->marks[G], music::Mark::Plain) << "discarded";
}

TEST_F(EndingWithFile, SaveInTheQuestionSavesThenEnds)
{
    Toggle(G);
    Answers save(QMessageBox::Save);
    Click("cmdLeave");
    EXPECT_TRUE(save.Asked());
    EXPECT_TRUE(Form().ExitRequested());
    // Save writes G first, then the program ends.
    EXPECT_EQ(files::ReadSessionFile(path).session->marks[G], music::Mark::Selected);
}

TEST_F(EndingWithFile, NothingChangedSinceTheFileEndsAtOnce)
{
    // Ready to cancel only to show that no question comes when the board matches the file.
    Answers none(QMessageBox::Cancel);
    Click("cmdLeave");
    EXPECT_FALSE(none.Asked());
    EXPECT_TRUE(Form().ExitRequested());
}

}  // namespace
}  // namespace fretloom::guitest
