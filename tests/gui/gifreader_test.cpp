// The program's own GIF reader: it must show every picture exactly as Qt's reader would, take the
// indexed path for all of the program's GIFs, and turn away damaged or unusual files with a null
// image (the caller then asks Qt) rather than read past the data.

#include <gtest/gtest.h>

#include <QImageReader>
#include <QResource>

#include "gui/artwork.h"
#include "gui/gifreader.h"

namespace fretloom::guitest {
namespace {

QByteArray Resource(const QString& file)
{
    const QResource resource(QStringLiteral(":/artwork/") + file);
    return resource.isValid() ? resource.uncompressedData() : QByteArray();
}

// The first pixel where two pictures differ, as "x,y: a vs b"; empty when they match. Pixels
// that are fully transparent in both match whatever colour they name.
std::string FirstDifference(const QImage& ours, const QImage& reference)
{
    if (ours.size() != reference.size())
        return "sizes differ";
    const QImage a = ours.convertToFormat(QImage::Format_ARGB32);
    const QImage b = reference.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (p != q && !(qAlpha(p) == 0 && qAlpha(q) == 0))
                return std::to_string(x) + "," + std::to_string(y) + ": " + QString::number(p, 16).toStdString() +
                       " vs " + QString::number(q, 16).toStdString();
        }
    return {};
}

TEST(GifReader, ReadsEveryPictureOfTheProgramAsQtDoes)
{
    for (const char* name : {"background.gif", "background@2x.gif", "results.gif", "results@2x.gif", "fretwire.gif",
                             "fretwire@2x.gif"}) {
        SCOPED_TRACE(name);
        const QString file = QString::fromLatin1(name);
        const QByteArray data = Resource(file);
        ASSERT_FALSE(data.isEmpty());
        const QImage ours = gui::ReadGif(data);
        ASSERT_FALSE(ours.isNull()) << "the program's pictures take the indexed path";
        EXPECT_EQ(ours.format(), QImage::Format_Indexed8);
        QImageReader qt(QStringLiteral(":/artwork/") + file, "gif");
        const QImage reference = qt.read();
        ASSERT_FALSE(reference.isNull()) << qt.errorString().toStdString();
        EXPECT_EQ(FirstDifference(ours, reference), "");
    }
}

TEST(GifReader, LoadedArtworkStaysIndexed)
{
    for (const char* name : {"background", "results", "fretwire"})
        for (const qreal ratio : {1.0, 2.0}) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(ratio));
            const QImage image = gui::LoadArtwork(name, ratio);
            EXPECT_EQ(image.format(), QImage::Format_Indexed8);
            EXPECT_EQ(image.devicePixelRatio(), ratio);
        }
    EXPECT_FALSE(gui::LoadArtwork("headstock", 1.0).isNull()) << "the JPEG is read by Qt";
}

// One white pixel, with black as the transparent colour; bytes 13-18 are the colour table.
const QByteArray kPixel = QByteArray::fromHex("474946383961010001008000" "00ffffff000000"
                                              "21f90401000001" "00"
                                              "2c000000000100010000" "02" "024401" "00" "3b");

TEST(GifReader, ReadsAMinimalFile)
{
    const QImage image = gui::ReadGif(kPixel);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(1, 1));
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(qAlpha(image.color(1)), 0) << "the transparent index";
}

TEST(GifReader, LeavesUnusualFilesToQt)
{
    struct Case {
        const char* what;
        int at;
        char byte;
    };
    // Offsets into kPixel: 27 the frame's introducer, 28 and 30 its left and top, 32 its width,
    // 36 its flags, 37 the code size.
    const Case cases[] = {
        {"not a GIF", 0, 'P'},
        {"an unknown version", 4, '8'},
        {"an empty screen", 6, 0},
        {"a frame off the left edge", 28, 1},
        {"a frame lower down", 30, 1},
        {"a frame wider than the screen", 32, 2},
        {"an interlaced frame", 36, 0x40},
        {"an unknown block before the frame", 27, 0x11},
        {"a code size beyond 8 bits", 37, 9},
        {"a code size below 2 bits", 37, 1},
        {"codes that end before the pixel", 39, 0x05},
    };
    for (const Case& c : cases) {
        QByteArray data = kPixel;
        data[c.at] = c.byte;
        EXPECT_TRUE(gui::ReadGif(data).isNull()) << c.what;
    }
}

// Every prefix and every single damaged byte of a real picture: the reader either gives the
// picture's own size and format or nothing; the sanitizer build catches any read past the data.
TEST(GifReader, SurvivesTruncatedAndDamagedData)
{
    const QByteArray data = Resource(QStringLiteral("fretwire@2x.gif"));
    const QImage whole = gui::ReadGif(data);
    ASSERT_FALSE(whole.isNull());

    for (qsizetype length = 0; length < data.size(); ++length) {
        const QImage image = gui::ReadGif(QByteArrayView(data).first(length));
        if (!image.isNull()) {
            EXPECT_EQ(FirstDifference(image, whole), "") << "a picture from the first " << length << " bytes";
        }
    }
    for (qsizetype at = 0; at < data.size(); ++at)
        for (const char damage : {'\x00', '\xff', '\x5a'}) {
            QByteArray damaged = data;
            damaged[at] = damage;
            const QImage image = gui::ReadGif(damaged);
            if (!image.isNull()) {
                EXPECT_EQ(image.format(), QImage::Format_Indexed8) << "byte " << at;
                EXPECT_EQ(image.size(), whole.size()) << "byte " << at;
            }
        }
}

}  // namespace
}  // namespace fretloom::guitest
