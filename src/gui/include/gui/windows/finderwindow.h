#pragma once

#include <QDialog>

#include "app/boarddocument.h"
#include "gui/windows/findermodel.h"

class QLabel;
class QLineEdit;
class QMenu;
class QSortFilterProxyModel;
class QTableView;

namespace fretloom::gui {

class Sound;

// The Scale Finder window: which key and scale the selected notes belong to, from every root, with
// near misses and the modes of each collection of notes. Built on first use; follows the board
// through the board document. Choosing a row shows its scale on the board through the key and
// scale lists, as a user's picks there would, with one change of the board for both picks.
class FinderWindow : public QDialog {
    Q_OBJECT

public:
    // sound may be null: then rows cannot be played.
    FinderWindow(app::BoardDocument& document, QWidget* owner, Sound* sound = nullptr);

    // Mirrors the board after a user event, keeping sort, filter, current row and scroll.
    void Refresh();
    // Does what a double-click or Enter on a row of the view does.
    void Choose(const QModelIndex& viewIndex);
    // The row's context menu: show it on the board, or play it from its root.
    QMenu* RowMenu(const QModelIndex& viewIndex);

    FinderModel* Model() const { return m_model; }
    QSortFilterProxyModel* Proxy() const { return m_proxy; }
    QTableView* View() const { return m_view; }
    QLineEdit* Filter() const { return m_filter; }
    QLabel* Summary() const { return m_summary; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    app::BoardDocument& m_document;
    Sound* m_sound;
    FinderModel* m_model;
    QSortFilterProxyModel* m_proxy;
    QTableView* m_view;
    QLineEdit* m_filter;
    QLabel* m_summary;
    app::BoardDocument::Subscription m_following;
    bool m_stale = false;  // the board changed while the window was hidden
};

}  // namespace fretloom::gui
