#pragma once

#include <future>
#include <string>
#include <string_view>

#include <QIcon>
#include <QImage>

class QPaintEvent;
class QPainter;
class QWidget;

namespace fretloom::gui {

// A picture by the name the window models use ("background", "results", "headstock", "fretwire"),
// at its natural size in logical pixels: on a display of two device pixels per pixel the picture
// drawn at double resolution is used. A null image for an unknown name. Palette pictures stay 8-bit
// indexed, a quarter of the memory of whole colours.
QImage LoadArtwork(std::string_view name, qreal devicePixelRatio);

// One picture as a widget shows it, decoded once and again only when the widget moves to a
// screen of another resolution.
class Artwork {
public:
    explicit Artwork(std::string name) : m_name(std::move(name)) {}
    // Starts decoding the picture on a worker thread, so that it is ready, or nearly, when first
    // drawn; a window calls this as it is built, before the window system asks for a frame.
    void Prefetch(qreal devicePixelRatio);
    const QImage& At(qreal devicePixelRatio);

private:
    std::string m_name;
    std::future<QImage> m_pending;
    bool m_pendingTwice = false;
    QImage m_image;
    bool m_loaded = false;
    bool m_twice = false;
};

// Whether drawing the picture on a display of this ratio resamples it, and so wants smoothing.
// Qt's smooth path is several times slower than a plain copy even where nothing is scaled, so
// painters turn it on only where this says so.
inline bool Resampled(const QImage& picture, qreal devicePixelRatio)
{
    return !qFuzzyCompare(picture.devicePixelRatio(), devicePixelRatio);
}

// Draws the part of a picture that falls in `wanted` (in the painter's coordinates) with its
// top-left corner at `at`, as QPainter::drawImage would. An 8-bit indexed picture drawn at its own
// resolution goes through a small buffer of whole colours a band of lines at a time: Qt looks
// each pixel up in the colour table on its slow generic path, several milliseconds for a window.
void DrawPicture(QPainter& painter, QPoint at, const QImage& image, const QRect& wanted);

// Paints what a paint event exposes of a window's backdrop: the picture from the top-left corner,
// and the colour only where the picture does not reach.
void PaintBackdrop(QWidget* window, const QPaintEvent* event, Artwork& picture, const QColor& behind);

// The main window's icon, one 55 x 54 picture.
QIcon MainWindowIcon();

}  // namespace fretloom::gui
