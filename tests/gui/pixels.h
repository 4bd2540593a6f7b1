#pragma once

#include <QImage>
#include <QRect>
#include <QRectF>

// Reading marker colours back from a grab of a window, at any device pixel ratio: boxes are given
// in window pixels and looked up at the grab's own resolution.
namespace fretloom::guitest {

inline const QRgb kWhite = qRgb(255, 255, 255);
inline const QRgb kRed = qRgb(255, 0, 0);
inline const QRgb kLightBlue = qRgb(128, 128, 255);

// The device pixels of the image under a box of window pixels.
inline QRect DeviceBox(const QImage& image, const QRect& box)
{
    const qreal r = image.devicePixelRatio();
    return QRectF(box.x() * r, box.y() * r, box.width() * r, box.height() * r).toAlignedRect();
}

// Pixels of exactly this colour in the box, whose sides are trimmed so that a neighbouring fret
// wire does not count.
inline int Count(const QImage& image, QRect box, QRgb colour)
{
    const QRect device = DeviceBox(image, box.adjusted(3, 0, -3, 0));
    int n = 0;
    for (int y = device.top(); y <= device.bottom(); ++y)
        for (int x = device.left(); x <= device.right(); ++x)
            n += image.pixel(x, y) == colour ? 1 : 0;
    return n;
}

// The text colour a marker box shows: the one of the three marker colours it has glyph pixels of.
inline QRgb TextColourIn(const QImage& image, const QRect& box)
{
    QRgb found = 0;
    for (QRgb c : {kWhite, kRed, kLightBlue}) {
        if (Count(image, box, c) >= 4) {
            if (found)
                return 1;  // two colours: not one marker's text
            found = c;
        }
    }
    return found;
}

}  // namespace fretloom::guitest
