/*
 * Builds a standalone picture of the fretboard band with a word-wrapped caption under it, for
 * export and printing. The constructor takes the board scene, composes the caption from the
 * state's facts plus the labels and chord captions, and measures a window: the band, widened
 * upward by the margin and downward past the caption. Paint draws that window at the painter's
 * origin over either a white page or the screen's backdrop, then the scene, then the caption.
 * PaintOnPage scales the picture to fit a page, and Render rasterises it at an integer scale.
 */
#include "gui/board/diagram.h"

#include <algorithm>

#include <QFontMetrics>
#include <QPaintEngine>
#include <QPainter>

#include "app/colors.h"
#include "gui/base/fonts.h"
#include "gui/base/units.h"

namespace fretloom::gui {

namespace {

constexpr int kMargin = 12;  // pixels above the fret numbers and around the caption
const app::Font kCaptionFont{"Arial", 9.75, false};

QFont CaptionFont() { return ToQFont(kCaptionFont); }

}  // namespace

Diagram::Diagram(const app::BoardState& state, Ink ink) : m_scene(BoardSceneOf(state)), m_ink(ink)
{
    music::DiagramFacts facts = state.Facts();
    // Both strings are held in locals that stay alive until DiagramCaption below has read facts.
    const std::string labels = LabelsCaption(state).toStdString();
    facts.labels = labels;
    const std::string chord = ChordCaption(state).toStdString();
    facts.chord = chord;
    m_caption = QString::fromStdString(music::DiagramCaption(facts));

    const QRect band = BoardBand(state);
    const int width = band.width() - 2 * kMargin;
    // A zero height with TextWordWrap lets the measured rectangle grow to as many wrapped lines as
    // the caption needs at the band's width less both margins.
    const QRect needed = QFontMetrics(CaptionFont()).boundingRect(QRect(0, 0, width, 0), Qt::TextWordWrap, m_caption);
    // QRect's bottom is inclusive, so +1 is the first row below the band: a band from y 100 to 399
    // puts the caption's top at 412.
    m_captionBox = QRect(band.left() + kMargin, band.bottom() + 1 + kMargin, width, needed.height());
    m_window = QRect(QPoint(band.left(), band.top() - kMargin),
                     QPoint(band.right(), m_captionBox.bottom() + kMargin));
    m_size = m_window.size();
}

void Diagram::Paint(QPainter& painter, qreal devicePixelRatio)
{
    painter.save();
    // Clips to the diagram's own size at the origin, so scene parts lying outside the window leave
    // no marks.
    painter.setClipRect(QRect(QPoint(0, 0), m_size), Qt::IntersectClip);
    // The board places everything in window pixels.
    painter.translate(-m_window.topLeft());
    if (m_ink == Ink::Paper) {
        painter.fillRect(m_window, Qt::white);
    } else {
        painter.fillRect(m_window, ToQColor(app::frmMain::kBackColor));
        // The window's own backdrop behind the band, as the screen shows it.
        const QImage& backdrop = m_background.At(devicePixelRatio);
        const qreal ratio = backdrop.devicePixelRatio();
        // Only the part of the window the backdrop actually covers is drawn, measured in
        // device-independent pixels.
        const QRect shown = m_window.intersected(QRect(QPoint(0, 0), backdrop.deviceIndependentSize().toSize()));
        painter.setRenderHint(QPainter::SmoothPixmapTransform, Resampled(backdrop, devicePixelRatio));
        // Cut out first: an SVG drawing would otherwise embed the whole picture.
        QImage part =
            backdrop.copy(QRectF(QPointF(shown.topLeft()) * ratio, QSizeF(shown.size()) * ratio).toAlignedRect());
        // With its ratio restored the part is drawn at its logical size, not at its pixel count.
        part.setDevicePixelRatio(ratio);
        painter.drawImage(shown.topLeft(), part);
    }
    // Drawn after the background so the board lies on top of it.
    m_painter.Paint(painter, m_scene, devicePixelRatio, m_window, DefaultFont(), m_ink);

    painter.setFont(CaptionFont());
    painter.setPen(m_ink == Ink::Paper ? QColor(Qt::black) : ToQColor(app::ColorPlain));
    painter.drawText(m_captionBox, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_caption);
    painter.restore();
}

void Diagram::PaintOnPage(QPainter& painter, const QRectF& page)
{
    // The smaller ratio fits both sides: a 1000x600 page and a 500x400 diagram give min(2, 1.5) =
    // 1.5, centred across and aligned to the page's top.
    const qreal scale = std::min(page.width() / m_size.width(), page.height() / m_size.height());
    painter.save();
    painter.translate(page.left() + (page.width() - m_size.width() * scale) / 2, page.top());
    painter.scale(scale, scale);
    Paint(painter, 2.0);
    painter.restore();
}

QImage Diagram::Render(int scale)
{
    // The image is sized in device pixels and told its ratio, so Paint still works in logical
    // pixels: 300x200 at scale 2 is 600x400. Paint fills the whole window, so no pixel of this
    // alpha-free image is left unset.
    QImage image(m_size * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    QPainter painter(&image);
    Paint(painter, scale);
    return image;
}

}  // namespace fretloom::gui
