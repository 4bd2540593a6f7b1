#pragma once

#include <QStyledItemDelegate>

namespace fretloom::gui {

// Draws each cell from a picture of it kept in the pixmap cache: every toggle brings new rows, but
// the cells they show repeat, and laying out and drawing their text anew is most of what a paint
// of the table costs. A cell's picture holds its background and its text, so it is copied opaque.
class CachedCellDelegate : public QStyledItemDelegate {
public:
    // Cells of rightAligned are aligned right, as numbers are.
    CachedCellDelegate(int rightAligned, QObject* parent) : QStyledItemDelegate(parent), m_rightAligned(rightAligned) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int m_rightAligned;
};

}  // namespace fretloom::gui
