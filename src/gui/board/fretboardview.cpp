#include "gui/board/fretboardview.h"

#include <utility>

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "app/colors.h"
#include "gui/board/markernews.h"
#include "gui/base/units.h"
#include "music/fretboard.h"

namespace fretloom::gui {

FretboardView::FretboardView(const app::BoardDocument& document, QWidget* parent)
    : QWidget(parent), m_document(document)
{
    setObjectName(QStringLiteral("fretboard"));
    setAccessibleName(QStringLiteral("Fretboard"));
    // The cursor tells markers, which take a click, from the rest of the board.
    setMouseTracking(true);

    setGeometry(BoardBand(document.State()));

    m_painter.Prefetch(devicePixelRatioF());
    BoardLook look = LookOf(document.State());
    m_shown = std::move(look.scene);
    m_markers = std::move(look.markers);
    m_following = document.Subscribe([this](const app::BoardChange&) { Refresh(); });
}

void FretboardView::Refresh()
{
    // Another instrument's strings make the board taller or shorter.
    const app::BoardState& state = m_document.State();
    const QRect band = BoardBand(state);
    if (band != geometry())
        setGeometry(band);
    RefreshCaption();
    // One walk of the markers gives both what is drawn and what assistive technology reads.
    BoardLook look = LookOf(state);
    if (look.markers != m_markers) {
        const std::vector<BoardMarker> before = std::exchange(m_markers, std::move(look.markers));
        if (QAccessible::isActive())
            Announce(this, MarkerNewsBetween(before, m_markers));
    }
    if (look.scene == m_shown)
        return;
    m_shown = std::move(look.scene);
    ++m_repaintRequests;
    update();
}

// Outside the designed controls, under the board's left end, and there only while it has
// something to say, so that the designed window stays as it was.
void FretboardView::RefreshCaption()
{
    const QString caption = gui::LabelsCaption(m_document.State());
    if (caption.isEmpty() && !m_caption)
        return;
    if (!m_caption) {
        m_caption = new QLabel(parentWidget());
        m_caption->setObjectName(QStringLiteral("labelsCaption"));
        m_caption->setTextFormat(Qt::PlainText);
        QPalette palette = m_caption->palette();
        palette.setColor(QPalette::WindowText, ToQColor(app::ColorPlain));
        m_caption->setPalette(palette);
    }
    const music::BoardRows rows = music::RowsOf(m_document.State().strings);
    m_caption->setGeometry(Px(120), Px(rows.boardTop + rows.boardHeight + 60), Px(3300), Px(315));
    m_caption->setText(caption);
    m_caption->setVisible(!caption.isEmpty());
}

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
    m_pressed = event->button() == Qt::LeftButton ? MarkerAt(event->position().toPoint()) : -1;
    QWidget::mousePressEvent(event);
}

void FretboardView::mouseReleaseEvent(QMouseEvent* event)
{
    const int pressed = std::exchange(m_pressed, -1);
    if (event->button() == Qt::LeftButton && pressed >= 0 && MarkerAt(event->position().toPoint()) == pressed)
        Activate(pressed);
    QWidget::mouseReleaseEvent(event);
}

void FretboardView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.translate(-pos());  // the model places everything in window pixels
    m_painter.Paint(painter, m_shown, devicePixelRatioF(), event->rect().translated(pos()), font());
}

}  // namespace fretloom::gui
