#pragma once

#include <string>
#include <string_view>

#include <QIcon>
#include <QPixmap>

namespace fretloom::gui {

// A picture by the name the window models use ("background", "results", "headstock", "fretwire"),
// at its natural size in logical pixels: on a display of two device pixels per pixel the picture
// drawn at double resolution is used. A null pixmap for an unknown name.
QPixmap LoadArtwork(std::string_view name, qreal devicePixelRatio);

// One picture as a widget shows it, decoded once and again only when the widget moves to a
// screen of another resolution.
class Artwork {
public:
    explicit Artwork(std::string name) : m_name(std::move(name)) {}
    const QPixmap& At(qreal devicePixelRatio);

private:
    std::string m_name;
    QPixmap m_pixmap;
    bool m_loaded = false;
    bool m_twice = false;
};

// Whether drawing the picture on a display of this ratio resamples it, and so wants smoothing.
// Qt's smooth path is several times slower than a plain copy even where nothing is scaled, so
// painters turn it on only where this says so.
inline bool Resampled(const QPixmap& picture, qreal devicePixelRatio)
{
    return !qFuzzyCompare(picture.devicePixelRatio(), devicePixelRatio);
}

// The main window's icon, one 55 x 54 picture.
QIcon MainWindowIcon();

}  // namespace fretloom::gui
