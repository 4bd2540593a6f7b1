/*
 * A push button that paints its own rounded face once it has a valid face colour, and paints as a
 * normal styled button until then.
 */
#include "gui/shell/facebutton.h"

#include <QPainter>

namespace fretloom::gui {

// An unchanged colour returns early, so no palette is assigned and no palette change is raised.
void SetColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    if (widget->palette().color(role) == colour)
        return;
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

void FaceButton::SetFace(const QColor& face)
{
    if (face == m_face)
        return;
    m_face = face;
    // The palette says the colour too, for whatever reads it rather than the pixels.
    SetColour(this, QPalette::Button, face);
    // Hover events make the button repaint on mouse enter and leave, which the lighter hover face
    // needs.
    setAttribute(Qt::WA_Hover);
    update();
}

void FaceButton::paintEvent(QPaintEvent* event)
{
    if (!m_face.isValid()) {
        QPushButton::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor edge = m_face.darker(160);
    painter.setPen(hasFocus() ? QColor(Qt::white) : edge);
    // Pressed fills with the darker edge colour, hover with a lighter face, and otherwise the face
    // itself; focus shows as a white outline.
    painter.setBrush(isDown() ? edge : underMouse() ? m_face.lighter(120) : m_face);
    // The half-pixel inset keeps the antialiased one-pixel outline inside the widget's rect.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    painter.setPen(Qt::black);
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextShowMnemonic, text());
}

}  // namespace fretloom::gui
