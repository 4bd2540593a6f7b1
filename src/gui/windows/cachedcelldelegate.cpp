/*
 * Paints a table cell by drawing its text into a pixmap once, then reusing that pixmap from the
 * application-wide QPixmapCache. A cell reuses a pixmap only when its size, pixel ratio, colours,
 * alignment and text all match. The key packs those numbers as raw 16-bit characters ahead of the
 * text. The focus frame is drawn over the picture on every paint, because focus is not part of the
 * key.
 */
#include "gui/windows/cachedcelldelegate.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyle>

namespace fretloom::gui {

void CachedCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QWidget* widget = option.widget;
    const QString text = index.data(Qt::DisplayRole).toString();
    // Only the column whose index equals m_rightAligned is right-aligned. The flag goes into the
    // key, so left- and right-aligned pictures of the same text stay apart.
    const bool right = index.column() == m_rightAligned;
    const bool selected = option.state & QStyle::State_Selected;
    // Disabled is checked first, so a disabled cell takes Disabled colours even in an active
    // window.
    const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (option.state & QStyle::State_Active) ? QPalette::Normal
                                                                                : QPalette::Inactive;
    const bool alternate = option.features & QStyleOptionViewItem::Alternate;
    const QColor back = option.palette.color(
        group, selected ? QPalette::Highlight : alternate ? QPalette::AlternateBase : QPalette::Base);
    const QColor fore = option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
    // The ratio enters the key as a whole percentage, so a picture made at one scale is not reused
    // at another; for example, 1.5 becomes 150.
    const qreal ratio = painter->device()->devicePixelRatioF();
    const QSize size = option.rect.size();

    // Built by appending: formatting numbers into the key cost more than the copy it saves.
    QString key;
    key.reserve(text.size() + 12);
    key += QLatin1String("finder");
    // Each 32-bit value is split into two characters, low half first, so the six numbers always
    // take exactly 12 characters before the text. For example, width 300 (0x012C) adds 0x012C and
    // then 0x0000.
    for (quint32 n : {quint32(size.width()), quint32(size.height()), quint32(qRound(ratio * 100)), back.rgba(),
                      fore.rgba(), quint32(right)}) {
        key += QChar(ushort(n & 0xFFFF));
        key += QChar(ushort(n >> 16));
    }
    key += text;
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        // The pixmap is sized in device pixels and then tagged with the ratio, so drawn at logical
        // coordinates it covers option.rect exactly.
        picture = QPixmap(size * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(back);
        QPainter p(&picture);
        p.setFont(option.font);
        p.setPen(fore);
        QStyle* style = widget ? widget->style() : QApplication::style();
        // The text is inset by the style's focus-frame margin plus one pixel on each side, so it
        // stays clear of the focus rectangle drawn afterwards.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect box = QRect(QPoint(0, 0), size).adjusted(margin, 0, -margin, 0);
        // Text wider than the inset box is cut on the right with an ellipsis.
        const QString shown = option.fontMetrics.elidedText(text, Qt::ElideRight, box.width());
        p.drawText(box, Qt::AlignVCenter | (right ? Qt::AlignRight : Qt::AlignLeft), shown);
        // Painting on the pixmap is finished before it is stored in the cache and drawn.
        p.end();
        QPixmapCache::insert(key, picture);
    }
    painter->drawPixmap(option.rect.topLeft(), picture);

    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        // Only the QStyleOption base part is copied, which gives the focus frame the cell's rect,
        // state and palette.
        focus.QStyleOption::operator=(option);
        // The cell's background colour lets the style choose a frame that contrasts with it.
        focus.backgroundColor = back;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
}

}  // namespace fretloom::gui
