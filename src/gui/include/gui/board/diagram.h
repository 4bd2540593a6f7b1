#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include "app/frmmain.h"
#include "gui/board/artwork.h"
#include "gui/board/boardpainter.h"
#include "music/boardview.h"
#include "music/diagram.h"

class QPainter;
class QRectF;

namespace fretloom::gui {

// The board as a picture of its own, for export and print: the window's board band under the
// view it shows, drawn by the board painter, with the caption line under it. Taken from the state
// when made; later changes to the board do not reach it.
class Diagram {
public:
    Diagram(const app::BoardState& state, Ink ink);

    QSize Size() const { return m_size; }  // logical pixels
    // The window pixels the picture shows, its caption's band included: a thing at window point p
    // stands at p - Window().topLeft() in the picture.
    QRect Window() const { return m_window; }
    const QString& Caption() const { return m_caption; }
    Ink InkOf() const { return m_ink; }

    // Paints the whole picture with its top-left corner at the painter's origin; pictures are
    // chosen for devicePixelRatio device pixels per logical one.
    void Paint(QPainter& painter, qreal devicePixelRatio);
    // Paints the picture as large as fits on page (the painter's device pixels), at its top,
    // centred across it.
    void PaintOnPage(QPainter& painter, const QRectF& page);
    // The picture at scale device pixels per logical one.
    QImage Render(int scale);

private:
    BoardScene m_scene;
    QString m_caption;
    Ink m_ink;
    QRect m_window;  // the window's pixels the picture shows, caption included
    QSize m_size;
    QRect m_captionBox;  // window pixels
    BoardPainter m_painter;
    Artwork m_background{"background"};
};

}  // namespace fretloom::gui
