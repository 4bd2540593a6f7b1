#pragma once

#include <map>
#include <string>
#include <vector>

#include <QRect>
#include <QString>
#include <QWidget>

#include "app/frmmain.h"
#include "app/gui/artwork.h"

namespace fretloom::gui {

// The fretboard of the main window, painted from the model: the headstock, the fret wires, the
// fret numbers and every note marker that stands inside the window. One widget instead of 266
// keeps a retuning or a recolouring to a single repaint.
class FretboardView : public QWidget {
    Q_OBJECT

public:
    FretboardView(const app::frmMain& form, QWidget* parent);

    // Looks at the model again after a user event and repaints only if what the board shows changed.
    void Refresh();
    // How often Refresh found a change, for checking that unchanged boards are left alone.
    int RepaintRequests() const { return m_repaintRequests; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct ShownPicture {
        std::string picture;
        QPoint at;  // window pixels; drawn at the picture's own size
        bool operator==(const ShownPicture&) const = default;
    };
    struct ShownText {
        QRect box;  // window pixels
        QString caption;
        app::Colour colour = 0;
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

    const app::frmMain& m_form;
    Shown m_shown;
    std::map<std::string, Artwork, std::less<>> m_artwork;
    int m_repaintRequests = 0;
};

}  // namespace fretloom::gui
