#pragma once

#include <vector>

#include <QRect>
#include <QWidget>

#include "app/boarddocument.h"
#include "gui/board/boardpainter.h"
#include "music/boardview.h"

class QLabel;

namespace fretloom::gui {

// The fretboard of the main window, painted from the board document: the headstock, the fret
// wires, the fret numbers and every note marker that stands inside the window, in the document's
// view. One widget instead of 266 keeps a retuning or a recolouring to a single repaint. A click on
// a marker asks for what that note's toggle does; assistive technology sees one child per marker.
class FretboardView : public QWidget {
    Q_OBJECT

public:
    // Follows document from now on.
    FretboardView(const app::BoardDocument& document, QWidget* parent);

    // Looks at the document again and repaints only if what the board shows changed.
    void Refresh();
    // How often Refresh found a change, for checking that unchanged boards are left alone.
    int RepaintRequests() const { return m_repaintRequests; }

    // The view the board is read in: the document's.
    const music::BoardView& View() const { return m_document.View(); }
    // The caption that names what intervals or degrees count from; null until first needed.
    QLabel* LabelsCaption() const { return m_caption; }

    // The markers on the board in reading order: rows from the top, each from the left.
    const std::vector<BoardMarker>& Markers() const { return m_markers; }
    // The index in Markers() of the marker under a point in this widget, or -1.
    int MarkerAt(QPoint point) const;
    // A marker's box in this widget's coordinates.
    QRect BoxOf(const BoardMarker& marker) const { return marker.box.translated(-pos()); }
    // Does what a click on marker index does.
    void Activate(int index);

signals:
    // A marker was clicked (or activated by assistive technology): its note's toggle is due.
    void markerActivated(int note);
    // The same click, for whoever plays the marker's string at its fret; emitted first.
    void markerStruck(int string, int fret);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void RefreshCaption();

    const app::BoardDocument& m_document;
    app::BoardDocument::Subscription m_following;
    BoardScene m_shown;
    std::vector<BoardMarker> m_markers;
    BoardPainter m_painter;
    QLabel* m_caption = nullptr;
    int m_repaintRequests = 0;
    int m_pressed = -1;  // the marker a left button went down on
};

}  // namespace fretloom::gui
