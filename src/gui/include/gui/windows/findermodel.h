#pragma once

#include <array>
#include <vector>

#include <QAbstractTableModel>
#include <QString>

#include "music/finder.h"

namespace fretloom::gui {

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
    bool Set(std::vector<music::FinderRow> rows, bool sharp, music::NoteIndex tonic,
             music::NameSystem names = music::NameSystem::Letters);
    const std::vector<music::FinderRow>& Rows() const { return m_rows; }
    bool Sharp() const { return m_sharp; }
    music::NameSystem Names() const { return m_names; }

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
    music::NameSystem m_names = music::NameSystem::Letters;
    // Cells are asked for their text many times per paint; each is made once per set of rows.
    mutable std::vector<std::array<QString, ColumnCount>> m_text;
    mutable std::vector<bool> m_textMade;
};

}  // namespace fretloom::gui
