#include "gui/board/artwork.h"

#include <algorithm>
#include <array>
#include <map>

#include <QImageReader>
#include <QPaintEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace fretloom::gui {

namespace {

QString FileOf(std::string_view name)
{
    static const std::map<std::string_view, QString, std::less<>> files = {
        {"background", QStringLiteral("background.png")},
        {"results", QStringLiteral("results.png")},
        {"headstock", QStringLiteral("headstock.png")},
        {"fretwire", QStringLiteral("fretwire.png")},
    };
    const auto it = files.find(name);
    return it == files.end() ? QString() : it->second;
}

QString AtTwice(const QString& file)
{
    const qsizetype dot = file.lastIndexOf(u'.');
    return file.left(dot) + QStringLiteral("@2x") + file.mid(dot);
}

bool Twice(qreal devicePixelRatio) { return devicePixelRatio > 1.0; }

// Every picture is a PNG, which QtGui reads itself. Left to guess the format, Qt's reader first
// loads every image plugin installed to ask each whether it knows the file, which start-up would
// pay for.
QImage LoadPicture(const QString& file)
{
    QImageReader reader(QStringLiteral(":/artwork/") + file, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

}  // namespace

QImage LoadArtwork(std::string_view name, qreal devicePixelRatio)
{
    const QString file = FileOf(name);
    if (file.isEmpty())
        return {};
    if (Twice(devicePixelRatio)) {
        QImage image = LoadPicture(AtTwice(file));
        if (!image.isNull()) {
            image.setDevicePixelRatio(2.0);
            return image;
        }
    }
    return LoadPicture(file);
}

void Artwork::Prefetch(qreal devicePixelRatio)
{
    if (m_loaded || m_pending.valid())
        return;
    m_pendingTwice = Twice(devicePixelRatio);
    // Decoding touches only the picture's own data and Qt's reentrant image classes.
    m_pending = std::async(std::launch::async, [name = m_name, devicePixelRatio] {
        return LoadArtwork(name, devicePixelRatio);
    });
}

const QImage& Artwork::At(qreal devicePixelRatio)
{
    if (m_pending.valid()) {
        m_image = m_pending.get();
        m_twice = m_pendingTwice;
        m_loaded = true;
    }
    if (!m_loaded || m_twice != Twice(devicePixelRatio)) {
        m_image = LoadArtwork(m_name, devicePixelRatio);
        m_twice = Twice(devicePixelRatio);
        m_loaded = true;
    }
    return m_image;
}

void DrawPicture(QPainter& painter, QPoint at, const QImage& image, const QRect& wanted)
{
    // Only a raster device gains from the bands; on a drawing or a page each would be a picture.
    if (image.format() != QImage::Format_Indexed8 || painter.testRenderHint(QPainter::SmoothPixmapTransform) ||
        painter.transform().type() > QTransform::TxTranslate ||
        (painter.paintEngine() && painter.paintEngine()->type() != QPaintEngine::Raster)) {
        painter.drawImage(at, image);
        return;
    }
    const qreal ratio = image.devicePixelRatio();
    const QRect inPicture = QRectF(QRectF(wanted.translated(-at)).topLeft() * ratio, QSizeF(wanted.size()) * ratio)
                                .toAlignedRect()
                                .intersected(image.rect());
    if (inPicture.isEmpty())
        return;

    std::array<QRgb, 256> table;
    table.fill(qRgb(0, 0, 0));
    const QList<QRgb> colours = image.colorTable();
    std::copy_n(colours.cbegin(), std::min<qsizetype>(colours.size(), 256), table.begin());
    const bool alpha = std::any_of(table.cbegin(), table.cend(), [](QRgb c) { return qAlpha(c) != 255; });
    if (alpha)
        for (QRgb& c : table)
            c = qPremultiply(c);

    // A band of lines at a time, so that the buffer stays small whatever the picture's size.
    constexpr int kBand = 32;
    QImage band(inPicture.width(), std::min(kBand, inPicture.height()),
                alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    band.setDevicePixelRatio(ratio);
    for (int top = inPicture.top(); top <= inPicture.bottom(); top += band.height()) {
        const int lines = std::min(band.height(), inPicture.bottom() + 1 - top);
        for (int y = 0; y < lines; ++y) {
            const uchar* from = image.constScanLine(top + y) + inPicture.left();
            auto* to = reinterpret_cast<QRgb*>(band.scanLine(y));
            for (int x = 0; x < inPicture.width(); ++x)
                to[x] = table[from[x]];
        }
        painter.drawImage(QPointF(at) + QPointF(inPicture.left(), top) / ratio, band,
                          QRect(0, 0, inPicture.width(), lines));
    }
}

void PaintBackdrop(QWidget* window, const QPaintEvent* event, Artwork& picture, const QColor& behind)
{
    QPainter painter(window);
    const qreal ratio = window->devicePixelRatioF();
    const QImage& image = picture.At(ratio);
    const QRect covered(QPoint(0, 0), image.deviceIndependentSize().toSize());
    // The first frame writes every pixel of the window's new buffer once, not twice.
    if (!covered.contains(event->rect()))
        painter.fillRect(event->rect(), behind);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, Resampled(image, ratio));
    DrawPicture(painter, QPoint(0, 0), image, event->rect());
}

QIcon MainWindowIcon() { return QIcon(QPixmap::fromImage(LoadPicture(QStringLiteral("icon.png")))); }

}  // namespace fretloom::gui
