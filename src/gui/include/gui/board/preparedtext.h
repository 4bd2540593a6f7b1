#pragma once

#include <QFont>
#include <QRect>
#include <QStaticText>
#include <QString>

#include "app/frmmain.h"

class QPainter;

namespace fretloom::gui {

// A caption laid out once in its font, to be drawn many times. QPainter::drawText with a box lays
// the text out and shapes it again on every call, which costs more than drawing it.
class PreparedText {
public:
    PreparedText(const QString& text, const QFont& font);

    const QFont& Font() const { return m_font; }
    // Draws the text in `box` with the design's alignment, pixel for pixel as
    // QPainter::drawText(box, ToQtAlignment(alignment), text) would. The painter's font must be Font().
    void Draw(QPainter& painter, const QRect& box, app::Align alignment) const;

private:
    QFont m_font;
    QStaticText m_text;
    qreal m_advance;  // what drawText centres and right-aligns by, not the static text's box
};

}  // namespace fretloom::gui
