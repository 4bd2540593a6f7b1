// The main window on a display of more than one device pixel per pixel (ctest runs this program
// with QT_SCALE_FACTOR at 2 and at 1.5): the layout stays as designed in pixels, markers show
// their colours at the scaled fret columns, text is drawn at the display's resolution, and every
// picture comes from a source at least as large as what is shown.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "gui/board/artwork.h"
#include "gui/board/fretboardview.h"
#include "fixture.h"
#include "pixels.h"

namespace fretloom::guitest {
namespace {

class Scaled : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ratio = window->devicePixelRatioF();
        ASSERT_GT(ratio, 1.0) << "needs a display ratio above 1: run with QT_SCALE_FACTOR=2, as ctest does";
    }
    bool WholeRatio() const { return ratio == std::floor(ratio); }

    qreal ratio = 1.0;
};

TEST_F(Scaled, KeepsTheDesignedLayoutInPixels)
{
    EXPECT_EQ(window->Client()->size(), QSize(1024, 768));
    EXPECT_EQ(Grab().size(), (QSizeF(1024, 768) * ratio).toSize());
    EXPECT_EQ(Get("cbostring1")->geometry(), QRect(0, 392, 40, 21));
    EXPECT_EQ(Get("cmdHighlightG")->geometry(), QRect(592, 568, 25, 25));
    EXPECT_EQ(window->Fretboard()->geometry(), QRect(0, 360, 1024, 176));
}

TEST_F(Scaled, MarkersShowTheirColoursAtTheScaledFretColumns)
{
    DetectAMinorPentatonic();
    const QImage image = Grab();
    int checked = 0;
    for (int string = 1; string <= 6; ++string)
        for (int fret = 0; fret <= 24; ++fret) {
            const int note = (Form().StringList(string).ListIndex() + fret) % 12;
            const QRgb expected = note == A ? kLightBlue : (note == C || note == D || note == E || note == G) ? kRed : kWhite;
            EXPECT_EQ(TextColourIn(image, MarkerBox(fret, string)), expected) << "string " << string << ", fret " << fret;
            ++checked;
        }
    EXPECT_EQ(checked, 150);
}

// How far the grab lies from a picture under a region, channel by channel.
struct Difference {
    double mean = 0;
    int max = 0;
};

// A picture at the device size of its natural size, resampled only if it is not that size already.
QImage AtDeviceSize(const QImage& source, QSize natural, qreal ratio)
{
    const QSize device = (QSizeF(natural) * ratio).toSize();
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    return image.size() == device ? image : image.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Compares the grab's device pixels under a region (window pixels) with a device-size picture
// placed at `at`; what the picture leaves transparent does not count.
Difference Compare(const QImage& grab, const QRect& region, const QImage& picture, QPoint at)
{
    const QRect device = DeviceBox(grab, region);
    const QPoint origin = (QPointF(at) * grab.devicePixelRatio()).toPoint();
    Difference d;
    long total = 0;
    long count = 0;
    for (int y = device.top(); y <= device.bottom(); ++y)
        for (int x = device.left(); x <= device.right(); ++x) {
            const QRgb p = picture.pixel(x - origin.x(), y - origin.y());
            if (qAlpha(p) < 255)
                continue;
            const QRgb g = grab.pixel(x, y);
            for (int c : {qRed(p) - qRed(g), qGreen(p) - qGreen(g), qBlue(p) - qBlue(g)}) {
                total += std::abs(c);
                d.max = std::max(d.max, std::abs(c));
                ++count;
            }
        }
    d.mean = count ? static_cast<double>(total) / static_cast<double>(count) : 0;
    return d;
}

TEST_F(Scaled, PicturesAreDrawnFromTheirDoubleSizeSources)
{
    // Regions where nothing covers the picture: the headstock right of the string lists between
    // two rows of markers, the first fret wire (fret 1's markers stand left of it, fret 2's right),
    // and the name at the top of the backdrop.
    const struct {
        const char* name;
        const char* file;
        QSize natural;
        QPoint at;  // window pixels
        QRect region;
    } pictures[] = {
        {"headstock", "headstock%1.png", {58, 152}, {0, 384}, QRect(40, 409, 18, 7)},
        {"fretwire", "fretwire%1.png", {6, 152}, {100, 384}, QRect(100, 384, 6, 152)},
        {"background", "background%1.png", {1024, 768}, {0, 0}, QRect(300, 60, 424, 120)},
    };
    const QImage image = Grab();
    for (const auto& p : pictures) {
        SCOPED_TRACE(p.name);
        const QImage chosen = gui::LoadArtwork(p.name, ratio);
        EXPECT_EQ(chosen.size(), p.natural * 2) << "the double-size source";
        EXPECT_EQ(chosen.deviceIndependentSize(), QSizeF(p.natural)) << "shown at its natural size";

        const QString file = QStringLiteral(":/artwork/") + QString::fromLatin1(p.file);
        const QImage twice(file.arg(QStringLiteral("@2x")));
        const QImage once(file.arg(QString()));
        ASSERT_FALSE(twice.isNull());
        const Difference fromTwice = Compare(image, p.region, AtDeviceSize(twice, p.natural, ratio), p.at);
        const Difference fromOnce = Compare(image, p.region, AtDeviceSize(once, p.natural, ratio), p.at);
        if (WholeRatio()) {
            // Every source pixel lands on a device pixel unchanged; an enlarged small source differs.
            EXPECT_LE(fromTwice.max, 1);
            EXPECT_GE(fromOnce.max, 10) << "the region tells the two sources apart";
        } else {
            // Reduced from the double size: nearer to that than to the small source enlarged.
            EXPECT_LT(fromTwice.mean, fromOnce.mean);
            EXPECT_LT(fromTwice.mean, 1.0);
        }
    }
}

// Sharpness of text in a box of device pixels: how many neighbouring pixels differ steeply (a
// blurred enlargement halves every step), and how many neighbours within one window pixel differ
// at all (an enlargement without filtering repeats each window pixel). The latter is counted at
// whole ratios only, where window pixels are whole blocks of device pixels.
struct Sharpness {
    int steep = 0;
    int withinPixels = 0;
    Sharpness& operator+=(const Sharpness& o)
    {
        steep += o.steep;
        withinPixels += o.withinPixels;
        return *this;
    }
};

Sharpness SharpnessIn(const QImage& image, const QRect& device, qreal ratio)
{
    const int block = static_cast<int>(ratio);
    Sharpness s;
    for (int y = device.top(); y <= device.bottom(); ++y)
        for (int x = device.left(); x < device.right(); ++x) {
            const int step = std::abs(qGray(image.pixel(x, y)) - qGray(image.pixel(x + 1, y)));
            s.steep += step >= 160 ? 1 : 0;
            s.withinPixels += (ratio == block && (x + 1) % block != 0 && step >= 64) ? 1 : 0;
        }
    return s;
}

TEST_F(Scaled, TextIsDrawnAtTheDisplaysResolution)
{
    const QImage image = Grab();
    // The same window drawn at one device pixel per pixel and enlarged, with and without filtering:
    // what text would look like had it been drawn at the small size.
    QImage small(window->Client()->size(), QImage::Format_RGB32);
    window->Client()->render(&small);
    const QImage blocky = small.scaled(image.size());
    const QImage blurred = small.scaled(image.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    // The painted markers of the top string, trimmed clear of the fret wires, and a label.
    std::vector<QRect> markers;
    for (int fret = 0; fret <= 24; ++fret)
        markers.push_back(MarkerBox(fret, 1).adjusted(3, 0, -3, 0));
    const std::pair<const char*, std::vector<QRect>> surfaces[] = {{"markers", markers},
                                                                  {"label", {QRect(336, 288, 97, 25)}}};
    for (const auto& [what, boxes] : surfaces) {
        SCOPED_TRACE(what);
        Sharpness drawn, fromBlocky, fromBlurred;
        for (const QRect& box : boxes) {
            const QRect device = DeviceBox(image, box);
            drawn += SharpnessIn(image, device, ratio);
            fromBlocky += SharpnessIn(blocky, device, ratio);
            fromBlurred += SharpnessIn(blurred, device, ratio);
        }
        EXPECT_GT(drawn.steep, 4 * std::max(fromBlurred.steep, 5)) << "edges as sharp as the device allows";
        if (WholeRatio()) {
            EXPECT_EQ(fromBlocky.withinPixels, 0);
            EXPECT_GT(drawn.withinPixels, 100) << "detail finer than a window pixel";
        }
    }
}

}  // namespace
}  // namespace fretloom::guitest
