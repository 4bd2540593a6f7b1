#pragma once

#include <QObject>
#include <QTimer>

#include "music/boardview.h"

class QAction;
class QActionGroup;
class QCheckBox;
class QDialog;
class QDialogButtonBox;
class QLabel;
class QMenu;
class QSettings;
class QSpinBox;

namespace fretloom::gui {

class MainWindow;

// The View menu: how the board is read (labels, Left-Handed, Low String on Top, a fret window).
// The choices are the board's alone; the form and its captions stay as designed. They are
// remembered between runs, while the form itself starts as designed every time.
class ViewMenu : public QObject {
    Q_OBJECT

public:
    // Adds the menu to the window and shows the board in the view the preferences remember.
    explicit ViewMenu(MainWindow& window);
    // Writes a change not yet written.
    ~ViewMenu() override;

    const music::BoardView& View() const { return m_view; }
    // Shows view on the board and the tuning lists, ticks the menu to match and remembers it.
    void SetView(const music::BoardView& view);
    // The range the fret window offers next: the last one chosen, frets 5 to 8 at first.
    music::FretWindow FretRange() const { return m_range; }

    QMenu* Menu() const { return m_menu; }
    // Built on first use; Fret Window... opens it.
    QDialog* FretWindowDialog();
    void ShowFretWindowDialog();

private:
    void Show();
    void CheckFretRange();
    void ReadPreferences();
    void WritePreferences() const;

    MainWindow& m_window;
    music::BoardView m_view;
    music::FretWindow m_range{5, 8};
    // Writing the preferences costs more than a repaint, so a switch is written a moment later,
    // once for a run of switches, and at the latest when the window goes.
    QTimer m_write;
    QMenu* m_menu = nullptr;
    QActionGroup* m_labels = nullptr;
    QAction* m_leftHanded = nullptr;
    QAction* m_lowStringOnTop = nullptr;
    QDialog* m_dialog = nullptr;
    QCheckBox* m_dim = nullptr;
    QSpinBox* m_first = nullptr;
    QSpinBox* m_last = nullptr;
    QLabel* m_problem = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
};

// Why a fret window cannot be taken ("Choose at least 4 frets: 5 to 7 is 3."), or empty when it can.
QString FretWindowProblem(music::FretWindow range);

}  // namespace fretloom::gui
