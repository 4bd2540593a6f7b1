#include "gui/board/preparedtext.h"

#include <QFontMetricsF>
#include <QPainter>

#include "gui/base/units.h"

namespace fretloom::gui {

PreparedText::PreparedText(const QString& text, const QFont& font)
    : m_font(font), m_text(text), m_advance(QFontMetricsF(font).horizontalAdvance(text))
{
    m_text.setTextFormat(Qt::PlainText);
    m_text.prepare(QTransform(), m_font);
}

void PreparedText::Draw(QPainter& painter, const QRect& box, app::Align alignment) const
{
    // A text wider than its box is rare, and where drawText places it at fractional display
    // ratios is not worth copying: it goes the slow way.
    if (m_advance > box.width()) {
        painter.drawText(box, static_cast<int>(ToQtAlignment(alignment)), m_text.text());
        return;
    }
    qreal x = box.x();
    if (alignment == app::Align::Right)
        x += box.width() - m_advance;
    else if (alignment == app::Align::Centre)
        x += (box.width() - m_advance) / 2;
    // As drawText does, a text taller than its box is cut at the box's edges.
    const bool overflows = m_text.size().height() > box.height();
    if (overflows) {
        painter.save();
        painter.setClipRect(box, Qt::IntersectClip);
    }
    painter.drawStaticText(QPointF(x, box.y()), m_text);
    if (overflows)
        painter.restore();
}

}  // namespace fretloom::gui
