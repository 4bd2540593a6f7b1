/*
 * Table model behind the scale finder. Set stores the rows together with the sharp flag, tonic and
 * name system. It then either resets the model or, when the row count is unchanged, signals that
 * every cell changed. Text for a row is built lazily: the first request asks FinderCells for all
 * its columns, stores them in m_text and marks the row in m_textMade, and each Set discards both.
 * data serves display, tooltip, alignment and SortRole, whose numeric keys drive a sorting proxy.
 */
#include "gui/windows/findermodel.h"

#include "music/catalogue.h"
#include "music/notes.h"

namespace fretloom::gui {

bool FinderModel::Set(std::vector<music::FinderRow> rows, bool sharp, music::NoteIndex tonic, music::NameSystem names)
{
    // Identical input changes nothing and returns false, so callers can skip restoring the view.
    if (rows == m_rows && sharp == m_sharp && tonic == m_tonic && names == m_names)
        return false;
    // As many rows as before: the cells change in place, and the header and the view's layout
    // stay as they are, which saves their repaint.
    const bool sameCount = rows.size() == m_rows.size() && !rows.empty();
    if (!sameCount)
        beginResetModel();
    m_rows = std::move(rows);
    m_sharp = sharp;
    m_tonic = tonic;
    m_names = names;
    // The caches are resized to the new row count and emptied, so text from the old rows is never
    // served.
    m_text.assign(m_rows.size(), {});
    m_textMade.assign(m_rows.size(), false);
    if (sameCount)
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
    else
        endResetModel();
    return true;
}

int FinderModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int FinderModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QString FinderModel::Text(int row, int column) const
{
    const auto i = static_cast<std::size_t>(row);
    // The first request for a row fills every column at once. at() throws for a row outside the
    // cache.
    if (!m_textMade.at(i)) {
        const auto cells = music::FinderCells(m_rows, i, m_sharp, m_names);
        for (int c = 0; c < ColumnCount; ++c)
            m_text[i][static_cast<std::size_t>(c)] = QString::fromStdString(cells[static_cast<std::size_t>(c)]);
        m_textMade[i] = true;
    }
    // An out-of-range column gives an empty string, although the row's cells are still built.
    return column >= 0 && column < ColumnCount ? m_text[i][static_cast<std::size_t>(column)] : QString();
}

QVariant FinderModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const music::FinderRow& r = m_rows[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return Text(index.row(), index.column());
    case Qt::ToolTipRole:
        if (index.column() == Outside && !r.outside.Empty())
            return tr("All but %1").arg(Text(index.row(), Outside));
        if (index.column() == Relatives && !r.relatives.empty())
            return tr("The same notes from other roots: %1").arg(Text(index.row(), Relatives));
        return {};
    case Qt::TextAlignmentRole:
        return index.column() == Match ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    case SortRole: {
        // Ties keep the finder's own order, so a sorted column still reads sensibly.
        const qlonglong order = index.row();
        switch (index.column()) {
        case Group:
            return static_cast<qlonglong>(r.group) * 100000 + order;
        case Root:
            // Root sorts by distance above the tonic, so a root equal to the tonic gives Mod12(0)
            // and leads.
            return static_cast<qlonglong>(music::Mod12(r.root - m_tonic)) * 100000 + order;
        case Match:
            return static_cast<qlonglong>(r.percent) * 100000 + order;
        case Missing:
            return static_cast<qlonglong>(r.missing.Count()) * 100000 + order;
        case Outside:
            return static_cast<qlonglong>(r.outside.Count()) * 100000 + order;
        default:
            // The other columns sort by their cell text.
            return Text(index.row(), index.column());
        }
    }
    default:
        return {};
    }
}

QVariant FinderModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Group:
        return tr("Group");
    case Root:
        return tr("Root");
    case Scale:
        return tr("Scale");
    case Notes:
        return tr("Notes");
    case Missing:
        return tr("Missing");
    case Outside:
        return tr("Outside");
    case Match:
        return tr("Match %");
    case Relatives:
        return tr("Same notes as");
    default:
        return {};
    }
}

}  // namespace fretloom::gui
