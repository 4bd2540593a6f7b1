/*
 * Paints the fretboard from the main form's controls. Pictures and visible labels (fret numbers
 * and note markers) are taken into a Shown snapshot in window pixels, and markers into a sorted
 * list in reading order. Refresh compares both with what it holds: marker changes are announced to
 * assistive technology, and a repaint is requested only when the snapshot differs. A left press
 * and release on the same marker emit markerStruck, then markerActivated. Painting translates by
 * the widget's position, and text layouts are cached per caption and font.
 */
#include "gui/fretboardview.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <tuple>
#include <utility>

#include <QMouseEvent>
#include <QPainter>

#include "gui/accessibility.h"
#include "gui/fonts.h"
#include "gui/preparedtext.h"
#include "gui/units.h"
#include "music/fretboard.h"

namespace fretloom::gui {

namespace {

// The window's client area in pixels, built once on first use; labels outside it are parked and
// neither drawn nor listed.
const QRect& ClientArea()
{
    static const QRect area(0, 0, Px(app::frmMain::kClientWidth), Px(app::frmMain::kClientHeight));
    return area;
}

}  // namespace

FretboardView::FretboardView(const app::frmMain& form, QWidget* parent) : QWidget(parent), m_form(form)
{
    InstallAccessibleInterfaces();
    setObjectName(QStringLiteral("fretboard"));
    setAccessibleName(QStringLiteral("Fretboard"));
    // The cursor tells markers, which take a click, from the rest of the board.
    setMouseTracking(true);

    // The band from the fret numbers down to the bottom of the board, across the whole window;
    // nothing on the board ever changes its Top.
    int top = INT_MAX;
    int bottom = INT_MIN;
    auto span = [&](const app::Control& c) {
        top = std::min(top, Px(c.top));
        bottom = std::max(bottom, Px(c.top + c.height));
    };
    span(form.Image3);
    for (const auto& wire : form.imgFret)
        span(wire);
    for (const auto& number : form.lblFret)
        span(number);
    for (int n = 0; n < music::kNoteCount; ++n)
        for (const auto& marker : form.Markers(n))
            span(marker);
    // Full window width from x 0, so widget and window x coordinates agree; only the y offset has
    // to be undone.
    setGeometry(0, top, ClientArea().width(), bottom - top);

    // Keys are the picture names that paintEvent looks up; each is prefetched at the current pixel
    // ratio.
    for (const char* picture : {"headstock", "fretwire"})
        m_artwork.emplace(picture, Artwork(picture)).first->second.Prefetch(devicePixelRatioF());
    // Starting state, so the first Refresh reports only what changes afterwards.
    m_shown = Snapshot();
    m_markers = MarkersOnBoard();
}

FretboardView::Shown FretboardView::Snapshot() const
{
    Shown shown;
    auto picture = [&](const app::PictureBox& p) {
        shown.pictures.push_back({p.picture, QPoint(Px(p.left), Px(p.top))});
    };
    // Parked markers stand right of the window and are not drawn at all.
    auto text = [&](const app::Label& l) {
        const QRect box = PxRect(l);
        if (!box.intersects(ClientArea()))
            return;
        // Empty face, zero points and not bold stand for no font of its own; Prepared then uses
        // the widget's font.
        ShownText t{box, QString::fromStdString(l.caption), l.foreColor, l.alignment, {}, 0, false};
        if (l.font) {
            t.face = l.font->face;
            t.points = l.font->points;
            t.bold = l.font->bold;
        }
        shown.texts.push_back(std::move(t));
    };

    picture(m_form.Image3);
    for (const auto& wire : m_form.imgFret)
        picture(wire);
    for (const auto& number : m_form.lblFret)
        text(number);
    for (int n = 0; n < music::kNoteCount; ++n)
        for (const auto& marker : m_form.Markers(n))
            text(marker);
    return shown;
}

std::vector<BoardMarker> FretboardView::MarkersOnBoard() const
{
    std::vector<BoardMarker> markers;
    for (int n = 0; n < music::kNoteCount; ++n) {
        const app::MarkerArray& array = m_form.Markers(n);
        for (int s = 0; s < music::kMarkerSlotCount; ++s) {
            const app::Label& m = array[static_cast<std::size_t>(s)];
            // Markers at or past the client width are parked and left out, as in Snapshot.
            if (m.left >= app::frmMain::kClientWidth)
                continue;
            markers.push_back({n, s, music::StringOfSlot(s), music::FretAtLeft(m.left), PxRect(m),
                               QString::fromStdString(m.caption), m.foreColor});
        }
    }
    // Reading order is string, then fret, then note, then slot; a stable order is what lets the
    // two lists compare equal when nothing changed.
    std::sort(markers.begin(), markers.end(), [](const BoardMarker& a, const BoardMarker& b) {
        return std::tie(a.string, a.fret, a.note, a.slot) < std::tie(b.string, b.fret, b.note, b.slot);
    });
    return markers;
}

void FretboardView::Refresh()
{
    std::vector<BoardMarker> markers = MarkersOnBoard();
    if (markers != m_markers) {
        // Swaps in the new list and keeps the old one in before, for MarkerNewsBetween.
        const std::vector<BoardMarker> before = std::exchange(m_markers, std::move(markers));
        if (QAccessible::isActive())
            Announce(this, MarkerNewsBetween(before, m_markers));
    }

    Shown now = Snapshot();
    if (now == m_shown)
        return;
    m_shown = std::move(now);
    ++m_repaintRequests;
    update();
}

// Boxes are in window pixels while event points are widget-local, so the widget's position is
// added. With the widget at y 40, a click at (10, 5) tests (10, 45). The first marker in reading
// order wins where boxes overlap.
int FretboardView::MarkerAt(QPoint point) const
{
    const QPoint inWindow = point + pos();
    for (std::size_t i = 0; i < m_markers.size(); ++i)
        if (m_markers[i].box.contains(inWindow))
            return static_cast<int>(i);
    return -1;
}

void FretboardView::Activate(int index)
{
    if (index < 0 || index >= static_cast<int>(m_markers.size()))
        return;
    // A copy: the toggle rebuilds the list of markers.
    const BoardMarker marker = m_markers[static_cast<std::size_t>(index)];
    emit markerStruck(marker.string, marker.fret);
    emit markerActivated(marker.note);
}

void FretboardView::mouseMoveEvent(QMouseEvent* event)
{
    if (MarkerAt(event->position().toPoint()) >= 0)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    QWidget::mouseMoveEvent(event);
}

// A click is a press and a release on the same marker, as on a button.
void FretboardView::mousePressEvent(QMouseEvent* event)
{
    // Only a left press on a marker records it; any other press clears it.
    m_pressed = event->button() == Qt::LeftButton ? MarkerAt(event->position().toPoint()) : -1;
    QWidget::mousePressEvent(event);
}

void FretboardView::mouseReleaseEvent(QMouseEvent* event)
{
    // Cleared on every release, so a press never carries over to a later click.
    const int pressed = std::exchange(m_pressed, -1);
    if (event->button() == Qt::LeftButton && pressed >= 0 && MarkerAt(event->position().toPoint()) == pressed)
        Activate(pressed);
    QWidget::mouseReleaseEvent(event);
}

// Layouts are cached by caption, face, points and bold, and are never dropped.
const PreparedText& FretboardView::Prepared(const ShownText& t)
{
    auto key = std::make_tuple(t.caption, t.face, t.points, t.bold);
    auto it = m_prepared.find(key);
    if (it == m_prepared.end()) {
        const QFont face = t.face.empty() ? font() : ToQFont(app::Font{t.face, t.points, t.bold});
        it = m_prepared.emplace(std::move(key), PreparedText(t.caption, face)).first;
    }
    return it->second;
}

void FretboardView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.translate(-pos());  // the model places everything in window pixels
    // Only where a picture's resolution differs from the display's is it resampled; where they
    // agree each picture pixel lands on one device pixel untouched.
    const qreal ratio = devicePixelRatioF();
    for (const ShownPicture& p : m_shown.pictures) {
        auto it = m_artwork.find(p.picture);
        if (it == m_artwork.end())
            continue;
        const QImage& image = it->second.At(ratio);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, Resampled(image, ratio));
        // The dirty rectangle is moved into window pixels to match the picture positions.
        DrawPicture(painter, p.at, image, event->rect().translated(pos()));
    }

    const QFont* current = nullptr;
    for (const ShownText& t : m_shown.texts) {
        const PreparedText& text = Prepared(t);
        // The font is set only when it differs from the previous text's, since consecutive labels
        // mostly share one.
        if (!current || *current != text.Font()) {
            current = &text.Font();
            painter.setFont(text.Font());
        }
        painter.setPen(ToQColor(t.colour));
        text.Draw(painter, t.box, t.alignment);
    }
}

}  // namespace fretloom::gui
