/*
 * A flat, read-only table model whose columns come from the header list given at construction, and
 * whose row count, cell text and tooltips come from Rows, Text and ToolTip.
 */
#include "gui/windows/texttablemodel.h"

#include <utility>

namespace fretloom::gui {

TextTableModel::TextTableModel(QStringList headers, QObject* parent)
    : QAbstractTableModel(parent), m_headers(std::move(headers))
{
}

// A valid parent would be a cell. Giving cells no children keeps the table flat.
int TextTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Rows(); }

int TextTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_headers.size());
}

QVariant TextTableModel::data(const QModelIndex& index, int role) const
{
    // Indexes past the current size get nothing, which covers indexes that outlived a shrink.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    // Screen readers are given the same text that is displayed.
    case Qt::AccessibleTextRole:
        return Text(index.row(), index.column());
    case Qt::ToolTipRole: {
        const QString tip = ToolTip(index.row(), index.column());
        // An empty tip becomes a null value, so no empty tooltip appears.
        return tip.isEmpty() ? QVariant() : QVariant(tip);
    }
    default:
        return {};
    }
}

QVariant TextTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and other roles keep the base class's answers.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return section >= 0 && section < m_headers.size() ? QVariant(m_headers.at(section)) : QVariant();
}

}  // namespace fretloom::gui
