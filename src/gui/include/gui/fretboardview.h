#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <QRect>
#include <QString>
#include <QWidget>

#include "app/frmmain.h"
#include "gui/artwork.h"
#include "gui/preparedtext.h"

namespace fretloom::gui {

// A note marker that stands on the board, as the board shows it.
struct BoardMarker {
    int note = 0;    // its array, in note order
    int slot = 0;    // its index in that array
    int string = 0;  // 1 (top row) .. 6
    int fret = 0;    // 0 .. 24
    QRect box;       // window pixels
    QString caption;
    app::Color colour = 0;
    bool operator==(const BoardMarker&) const = default;
};

// The fretboard of the main window, painted from the model: the headstock, the fret wires, the
// fret numbers and every note marker that stands inside the window. One widget instead of 266
// keeps a retuning or a recolouring to a single repaint. A click on a marker asks for what that
// note's toggle does; assistive technology sees one child per marker.
class FretboardView : public QWidget {
    Q_OBJECT

public:
    FretboardView(const app::frmMain& form, QWidget* parent);

    // Looks at the model again after a user event and repaints only if what the board shows changed.
    void Refresh();
    // How often Refresh found a change, for checking that unchanged boards are left alone.
    int RepaintRequests() const { return m_repaintRequests; }

    // The markers on the board in reading order: string 1 to 6, and on each string by fret.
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
    struct ShownPicture {
        std::string picture;
        QPoint at;  // window pixels; drawn at the picture's own size
        bool operator==(const ShownPicture&) const = default;
    };
    struct ShownText {
        QRect box;  // window pixels
        QString caption;
        app::Color colour = 0;
        app::Align alignment = app::Align::Left;
        std::string face;
        double points = 0;
        bool bold = false;
        bool operator==(const ShownText&) const = default;
    };
    struct Shown {
        std::vector<ShownPicture> pictures;  // in drawing order, below every text
        std::vector<ShownText> texts;
        bool operator==(const Shown&) const = default;
    };

    Shown Snapshot() const;
    std::vector<BoardMarker> MarkersOnBoard() const;

    const app::frmMain& m_form;
    Shown m_shown;
    std::vector<BoardMarker> m_markers;
    std::map<std::string, Artwork, std::less<>> m_artwork;
    // The board shows a few dozen distinct captions, each many times; each is laid out once.
    const PreparedText& Prepared(const ShownText& t);
    std::map<std::tuple<QString, std::string, double, bool>, PreparedText> m_prepared;
    int m_repaintRequests = 0;
    int m_pressed = -1;  // the marker a left button went down on
};

}  // namespace fretloom::gui
