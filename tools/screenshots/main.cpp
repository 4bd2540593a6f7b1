// Plays a typical session on the real widgets, without a screen, and saves both windows:
// tonic "A", the notes A, C, D, E and G, then "Detect Scale"; then the Scale Finder. With
// --left-handed-intervals it also saves the main window read left-handed with interval labels,
// as the View menu shows it. With --chords it also saves the Chord Finder on C E G over C in
// standard tuning, with the shapes of C, and the board with the first shape chosen. With
// --instruments it also saves, in a window of their own, a seven-string guitar showing E minor
// pentatonic and a four-string bass showing A minor pentatonic.
//
//   fretloom_screenshots [--left-handed-intervals] [--chords] [--instruments] [folder]

#include <cstdio>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCommandLineParser>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "gui/board/shapediagram.h"
#include "gui/windows/chordfinderwindow.h"
#include "gui/windows/finderwindow.h"
#include "gui/windows/shapespanel.h"
#include "gui/shell/mainwindow.h"
#include "gui/windows/resultswindow.h"
#include "music/instruments.h"

namespace {

using fretloom::gui::MainWindow;

// Opens the list and takes the entry with the keyboard, as a user would.
void Pick(QComboBox* box, int index)
{
    box->showPopup();
    QAbstractItemView* view = box->view();
    view->setCurrentIndex(view->model()->index(index, 0));
    QTest::keyClick(view, Qt::Key_Return);
}

bool Save(QWidget* window, const QString& path)
{
    if (window->grab().save(path))
        return true;
    std::fprintf(stderr, "Could not write %s.\n", qPrintable(path));
    return false;
}

}  // namespace

int main(int argc, char* argv[])
{
    // Offscreen, on a screen the size of a common desktop's rather than the platform's 800 x 800, so
    // that every window opens at its own size.
    QTemporaryDir screenFolder;
    QFile screen(screenFolder.filePath(QStringLiteral("screen.json")));
    if (!screen.open(QIODevice::WriteOnly) ||
        screen.write(R"({"screens": [{"name": "desktop", "x": 0, "y": 0, "width": 1920, "height": 1200,
                         "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})") < 0)
        return 1;
    screen.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screen.fileName().toLocal8Bit());
    QApplication application(argc, argv);
    QCommandLineParser options;
    const QCommandLineOption mirrored(QStringLiteral("left-handed-intervals"),
                                      QStringLiteral("Also save the main window left-handed, with interval labels."));
    options.addOption(mirrored);
    const QCommandLineOption chords(QStringLiteral("chords"), QStringLiteral("Also save the Chord Finder with shapes."));
    options.addOption(chords);
    const QCommandLineOption instruments(QStringLiteral("instruments"),
                                         QStringLiteral("Also save a seven-string guitar and a four-string bass."));
    options.addOption(instruments);
    options.addPositionalArgument(QStringLiteral("folder"), QStringLiteral("Where to save the pictures."));
    options.addHelpOption();
    options.process(application);
    const QStringList folders = options.positionalArguments();
    const QDir folder(folders.isEmpty() ? QStringLiteral(".") : folders.first());
    // Pictures of the designed window, whatever the View menu of the user's own Fretloom remembers.
    const QTemporaryDir preferences;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, preferences.path());

    fretloom::app::BoardDocument document;
    MainWindow window(document);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;

    Pick(qobject_cast<QComboBox*>(window.Control("cboTonic")), 1);  // "A"
    for (const char* toggle : {"cmdhighlighta", "cmdHighlightC", "cmdHighlightD", "cmdHighlightE", "cmdHighlightG"})
        QTest::mouseClick(window.Control(toggle), Qt::LeftButton);
    QTest::mouseClick(window.Control("cmdDetectScale"), Qt::LeftButton);
    if (!window.Find<fretloom::gui::ResultsWindow>() || !QTest::qWaitForWindowExposed(window.Find<fretloom::gui::ResultsWindow>()))
        return 1;

    bool saved = Save(&window, folder.filePath(QStringLiteral("screenshot-main.png"))) &&
                 Save(window.Find<fretloom::gui::ResultsWindow>(), folder.filePath(QStringLiteral("screenshot-results.png")));

    window.Show("finder");
    if (!QTest::qWaitForWindowExposed(window.Find<fretloom::gui::FinderWindow>()))
        return 1;
    saved = saved && Save(window.Find<fretloom::gui::FinderWindow>(), folder.filePath(QStringLiteral("screenshot-finder.png")));
    if (saved && options.isSet(mirrored)) {
        for (const char* option : {"viewLeftHanded", "viewIntervals"})
            window.findChild<QAction*>(QString::fromLatin1(option))->trigger();
        saved = Save(&window, folder.filePath(QStringLiteral("screenshot-left-handed-intervals.png")));
        for (const char* option : {"viewLeftHanded", "viewNoteNames"})
            window.findChild<QAction*>(QString::fromLatin1(option))->trigger();
    }
    if (saved && options.isSet(chords)) {
        window.Find<fretloom::gui::FinderWindow>()->hide();
        window.Find<fretloom::gui::ResultsWindow>()->hide();
        QTest::mouseClick(window.Control("cmdClear"), Qt::LeftButton);
        Pick(qobject_cast<QComboBox*>(window.Control("cboPresets")), 1);  // "Standard"
        Pick(qobject_cast<QComboBox*>(window.Control("cboTonic")), 4);    // "C"
        for (const char* toggle : {"cmdHighlightC", "cmdHighlightE", "cmdHighlightG"})
            QTest::mouseClick(window.Control(toggle), Qt::LeftButton);
        window.Show("chordFinder");
        fretloom::gui::ChordFinderWindow* finder = window.Find<fretloom::gui::ChordFinderWindow>();
        if (!QTest::qWaitForWindowExposed(finder))
            return 1;
        finder->ChooseReading(0);
        QTest::qWait(50);
        saved = Save(finder, folder.filePath(QStringLiteral("screenshot-chords.png")));
        if (saved && !finder->Shapes()->Diagrams().empty()) {
            emit finder->Shapes()->Diagrams().front()->chosen();
            QTest::qWait(50);
            saved = Save(&window, folder.filePath(QStringLiteral("screenshot-chord-shape.png")));
        }
    }
    if (saved && options.isSet(instruments)) {
        // A window of their own, so that nothing chosen above shows in them.
        fretloom::app::BoardDocument other;
        MainWindow board(other);
        board.show();
        if (!QTest::qWaitForWindowExposed(&board))
            return 1;
        const struct {
            const char* instrument;
            int key;
            const char* file;
        } pictures[] = {{"guitar7", 8, "screenshot-guitar7.png"}, {"bass4", 1, "screenshot-bass4.png"}};  // E, A
        for (const auto& p : pictures) {
            other.ChooseInstrument(*fretloom::music::FindInstrument(p.instrument));
            Pick(qobject_cast<QComboBox*>(board.Control("cboKey")), p.key);
            Pick(qobject_cast<QComboBox*>(board.Control("cboScales")), 56);  // "Pentatonic Minor"
            Pick(qobject_cast<QComboBox*>(board.Control("cboTonic")), p.key);
            saved = saved && Save(&board, folder.filePath(QString::fromLatin1(p.file)));
        }
    }
    return saved ? 0 : 1;
}
