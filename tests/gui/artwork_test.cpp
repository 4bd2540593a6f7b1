// Drawing an indexed picture through the banded path must give exactly the pixels Qt's own
// drawImage gives, for the whole picture, for part of it, over what is already drawn (transparent
// colours), at double resolution, and under a translated painter.

#include <cstring>

#include <gtest/gtest.h>

#include <QPainter>

#include "gui/artwork.h"

namespace fretloom::guitest {
namespace {

// A canvas with a pattern, so that transparent pixels and untouched areas show.
QImage Canvas(QSize size, qreal ratio)
{
    QImage canvas((QSizeF(size) * ratio).toSize(), QImage::Format_RGB32);
    canvas.setDevicePixelRatio(ratio);
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            canvas.setPixel(x, y, qRgb(x * 7 % 256, y * 5 % 256, (x ^ y) % 256));
    return canvas;
}

struct Case {
    const char* picture;
    qreal ratio;
    QPoint at;
    QRect wanted;
    QPoint translate;
};

TEST(DrawPicture, GivesTheSamePixelsAsDrawImage)
{
    const Case cases[] = {
        {"background", 1.0, {0, 0}, {0, 0, 1024, 768}, {}},
        {"background", 1.0, {0, 0}, {100, 333, 77, 45}, {}},
        {"background", 2.0, {0, 0}, {511, 3, 130, 70}, {}},
        {"results", 1.0, {10, 20}, {0, 0, 400, 500}, {}},
        {"fretwire", 1.0, {30, 5}, {0, 0, 64, 200}, {}},
        {"fretwire", 1.0, {30, 5}, {32, 60, 10, 20}, {-3, 4}},
        {"fretwire", 2.0, {30, 5}, {0, 0, 64, 200}, {}},
    };
    for (const Case& c : cases) {
        const std::string row = std::string(c.picture) + " at ratio " + std::to_string(c.ratio) + " into " +
                                std::to_string(c.wanted.x()) + "," + std::to_string(c.wanted.y());
        SCOPED_TRACE(row);
        const QImage picture = gui::LoadArtwork(c.picture, c.ratio);
        ASSERT_EQ(picture.format(), QImage::Format_Indexed8);
        const QSize size(1100, 800);

        QImage ours = Canvas(size, c.ratio);
        {
            QPainter painter(&ours);
            painter.translate(c.translate);
            painter.setClipRect(c.wanted);
            gui::DrawPicture(painter, c.at, picture, c.wanted);
        }
        QImage qt = Canvas(size, c.ratio);
        {
            QPainter painter(&qt);
            painter.translate(c.translate);
            painter.setClipRect(c.wanted);
            painter.drawImage(c.at, picture);
        }
        ASSERT_EQ(ours.size(), qt.size());
        int differing = 0;
        for (int y = 0; y < ours.height(); ++y)
            differing += std::memcmp(ours.constScanLine(y), qt.constScanLine(y), ours.bytesPerLine()) != 0;
        EXPECT_EQ(differing, 0) << "lines that differ";
    }
}

}  // namespace
}  // namespace fretloom::guitest
