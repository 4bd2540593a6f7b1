#pragma once

#include <QColor>
#include <QPushButton>

namespace fretloom::gui {

// A button that can show a face of the design's colour. Fusion would pale the colour, and a style
// sheet per button costs start-up a style engine of its own, so the coloured face is painted here.
class FaceButton : public QPushButton {
public:
    explicit FaceButton(QWidget* parent) : QPushButton(parent) {}

    void SetFace(const QColor& face);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_face;
};

// Sets one colour of a widget's palette, only when it differs: a new palette costs a repaint.
void SetColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour);

}  // namespace fretloom::gui
