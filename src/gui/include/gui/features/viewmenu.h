#pragma once

#include <QObject>
#include <QTimer>

#include "app/boarddocument.h"
#include "music/boardview.h"

class QAction;
class QActionGroup;
class QDialog;
class QMenu;
class QWidget;

namespace fretloom::gui {

class FretWindowDialog;

// The View menu: how the board is read (labels, note names, Left-Handed, Low String on Top, dimming
// outside a chord laid over the board, a fret window).
// The view is the board document's; this menu changes it, ticks its items to match it whatever
// changed it, and remembers it between runs, while the form itself starts as designed every time.
class ViewMenu : public QObject {
    Q_OBJECT

public:
    // Fills menu and shows the board in the view the preferences remember; owner holds the dialog.
    ViewMenu(app::BoardDocument& document, QMenu* menu, QWidget* owner);
    // Writes a change not yet written.
    ~ViewMenu() override;

    const music::BoardView& View() const { return m_document.View(); }
    // Shows view on the board, as the menu's items do; a view with an invalid fret window is refused.
    void SetView(const music::BoardView& view);
    // The range the fret window offers next: the last one chosen, frets 5 to 8 at first.
    music::FretWindow FretRange() const { return m_range; }

    QMenu* Menu() const { return m_menu; }
    // Built on first use; Fret Window... opens it.
    QDialog* FretWindowDialog();
    void ShowFretWindowDialog();

private:
    void Tick();
    void ReadPreferences();
    void WritePreferences() const;

    app::BoardDocument& m_document;
    app::BoardDocument::Subscription m_following;
    QWidget* m_owner;
    music::FretWindow m_range{5, 8};
    // Writing the preferences costs more than a repaint, so a switch is written a moment later,
    // once for a run of switches, and at the latest when the window goes.
    QTimer m_write;
    QMenu* m_menu = nullptr;
    QActionGroup* m_labels = nullptr;
    QActionGroup* m_names = nullptr;
    QAction* m_leftHanded = nullptr;
    QAction* m_lowStringOnTop = nullptr;
    QAction* m_dimOutsideChord = nullptr;
    gui::FretWindowDialog* m_dialog = nullptr;
};

}  // namespace fretloom::gui
