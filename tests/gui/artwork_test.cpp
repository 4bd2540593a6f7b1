// The program's pictures: each loads at its size in the form the drawing expects, the fret wire's
// rounded ends stay transparent, no image plugin is needed to read them, and drawing an indexed
// picture through the banded path gives exactly the pixels Qt's own drawImage gives, for the
// whole picture, for part of it, over what is already drawn (transparent colours), at double
// resolution, and under a translated painter.

#include <cstring>

#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>
#include <QStringList>

#include "gui/board/artwork.h"

namespace fretloom::guitest {
namespace {

TEST(LoadArtwork, EveryPictureAtItsSizeAndFormat)
{
    // The palette pictures must come out indexed: a picture written in grey or whole colours would
    // still show, but take four times the memory and miss DrawPicture's fast path.
    const struct {
        const char* name;
        QSize natural;
        QImage::Format format;
    } pictures[] = {
        {"background", {1024, 768}, QImage::Format_Indexed8},
        {"results", {376, 474}, QImage::Format_Indexed8},
        {"fretwire", {6, 152}, QImage::Format_Indexed8},
        {"headstock", {58, 152}, QImage::Format_RGB32},
    };
    for (const auto& p : pictures)
        for (const qreal ratio : {1.0, 2.0}) {
            SCOPED_TRACE(std::string(p.name) + " at " + std::to_string(ratio));
            const QImage image = gui::LoadArtwork(p.name, ratio);
            EXPECT_EQ(image.format(), p.format);
            EXPECT_EQ(image.size(), p.natural * ratio);
            EXPECT_EQ(image.devicePixelRatio(), ratio);
        }
    EXPECT_TRUE(gui::LoadArtwork("no such picture", 1.0).isNull());
}

TEST(LoadArtwork, FretWireIsTransparentOnlyAtItsRoundedCorners)
{
    // One pixel in each corner at 1x, three at 2x (the corner and its two neighbours).
    for (const auto& [ratio, transparent] : {std::pair{1.0, 4}, std::pair{2.0, 12}}) {
        SCOPED_TRACE(ratio);
        const QImage wire = gui::LoadArtwork("fretwire", ratio);
        ASSERT_FALSE(wire.isNull());
        int count = 0;
        for (int y = 0; y < wire.height(); ++y)
            for (int x = 0; x < wire.width(); ++x)
                count += qAlpha(wire.pixel(x, y)) == 0;
        EXPECT_EQ(count, transparent);
        for (const QPoint corner : {QPoint(0, 0), QPoint(wire.width() - 1, wire.height() - 1)})
            EXPECT_EQ(qAlpha(wire.pixel(corner)), 0);
    }
}

// Image format plugins mapped into this process, as the dynamic linker lists them.
QStringList ImagePlugins()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    QStringList plugins;
    for (const QByteArray& line : maps.readAll().split('\n'))
        if (line.contains("/imageformats/"))
            plugins << QString::fromLocal8Bit(line.mid(line.indexOf('/')));
    plugins.removeDuplicates();
    return plugins;
}

TEST(LoadArtwork, NeedsNoImagePlugin)
{
    // Every plugin is half a megabyte of code or more to map at start-up.
    const QStringList before = ImagePlugins();
    for (const char* name : {"background", "results", "fretwire", "headstock"})
        for (const qreal ratio : {1.0, 2.0})
            ASSERT_FALSE(gui::LoadArtwork(name, ratio).isNull()) << name;
    ASSERT_FALSE(gui::MainWindowIcon().isNull());
    EXPECT_EQ(ImagePlugins(), before);
}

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
