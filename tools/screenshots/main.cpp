// Plays a typical session on the real widgets, without a screen, and saves both windows:
// tonic "A", the notes A, C, D, E and G, then "Detect Scale"; then the Scale Finder.

#include <cstdio>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTest>

#include "gui/finderwindow.h"
#include "gui/mainwindow.h"
#include "gui/resultswindow.h"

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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));

    fretloom::app::frmMain form;
    MainWindow window(form);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;

    Pick(qobject_cast<QComboBox*>(window.Control("cboTonic")), 1);  // "A"
    for (const char* toggle : {"cmdhighlighta", "cmdHighlightC", "cmdHighlightD", "cmdHighlightE", "cmdHighlightG"})
        QTest::mouseClick(window.Control(toggle), Qt::LeftButton);
    QTest::mouseClick(window.Control("cmdDetectScale"), Qt::LeftButton);
    if (!window.Results() || !QTest::qWaitForWindowExposed(window.Results()))
        return 1;

    bool saved = Save(&window, folder.filePath(QStringLiteral("screenshot-main.png"))) &&
                 Save(window.Results(), folder.filePath(QStringLiteral("screenshot-results.png")));

    window.ShowFinder();
    if (!QTest::qWaitForWindowExposed(window.Finder()))
        return 1;
    saved = saved && Save(window.Finder(), folder.filePath(QStringLiteral("screenshot-finder.png")));
    return saved ? 0 : 1;
}
