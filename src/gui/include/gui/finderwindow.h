#pragma once

#include <array>
#include <vector>

#include <QAbstractTableModel>
#include <QDialog>
#include <QString>

#include "app/frmmain.h"
#include "music/finder.h"

class QLabel;
class QLineEdit;
class QMenu;
class QSortFilterProxyModel;
class QTableView;

namespace fretloom::gui {

class Sound;

// The Scale Finder's rows as a table: one row per set of notes at a root.
class FinderModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { Group, Root, Scale, Notes, Missing, Outside, Match, Relatives, ColumnCount };
    static_assert(ColumnCount == music::kFinderColumnCount, "one column for each of the finder's cells");
    // What sorting compares: the finder's own order inside each column's natural order.
    static constexpr int SortRole = Qt::UserRole;

    using QAbstractTableModel::QAbstractTableModel;

    // Takes new rows and names; returns whether anything shown changed.
    bool Set(std::vector<music::FinderRow> rows, bool sharp, music::NoteIndex tonic);
    const std::vector<music::FinderRow>& Rows() const { return m_rows; }
    bool Sharp() const { return m_sharp; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The text of one cell, as shown and as read to a screen reader.
    QString Text(int row, int column) const;

private:
    std::vector<music::FinderRow> m_rows;
    bool m_sharp = false;
    music::NoteIndex m_tonic = 0;
    // Cells are asked for their text many times per paint; each is made once per set of rows.
    mutable std::vector<std::array<QString, ColumnCount>> m_text;
    mutable std::vector<bool> m_textMade;
};

// The Scale Finder window: which key and scale the selected notes belong to, from every root, with
// near misses and the modes of each collection of notes. Built on first use; follows the board
// after every user event. Choosing a row shows its scale on the board through the key and scale
// lists, as a user's picks there would.
class FinderWindow : public QDialog {
    Q_OBJECT

public:
    // sound may be null: then rows cannot be played.
    FinderWindow(app::frmMain& form, QWidget* owner, Sound* sound = nullptr);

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

private:
    app::frmMain& m_form;
    Sound* m_sound;
    FinderModel* m_model;
    QSortFilterProxyModel* m_proxy;
    QTableView* m_view;
    QLineEdit* m_filter;
    QLabel* m_summary;
};

}  // namespace fretloom::gui
