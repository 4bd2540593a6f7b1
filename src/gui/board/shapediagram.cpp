/*
 * Draws a small chord-shape diagram: five fret columns, one row per string, mute marks, a
 * fret-position label and note names at the fretted or open places. ShapeScene turns a shape into
 * text items once, in the constructor; paintEvent draws the grid lines itself, then hands the
 * scene to m_painter to draw on top. The widget is fixed to the size ShapeDiagramSize gives for
 * its string count, and emits chosen on a left-button release inside it or on Return, Enter or
 * Space.
 */
#include "gui/board/shapediagram.h"

#include <algorithm>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "app/colors.h"
#include "gui/base/fonts.h"
#include "music/notes.h"

namespace fretloom::gui {

namespace {

constexpr int kFretsShown = 5;
constexpr int kFretWidth = 26;
constexpr int kRowHeight = 18;
constexpr int kLeft = 28;  // room for the mutes and the nut
constexpr int kTop = 18;   // room for the fret number
constexpr int kMarkerWidth = 22;

// String 1 is the top row: string 3 starts at 18 + 2 * 18 = 54.
int RowTop(int string) { return kTop + (string - 1) * kRowHeight; }

}  // namespace

int ShapeDiagramFirstFret(const music::ChordShape& shape) { return shape.position == 0 ? 0 : shape.position; }

// For six strings this is 28 + 5 * 26 + 4 = 162 wide and 18 + 6 * 18 + 2 = 128 high.
QSize ShapeDiagramSize(int strings) { return {kLeft + kFretsShown * kFretWidth + 4, kTop + strings * kRowHeight + 2}; }

BoardScene ShapeScene(const music::ChordShape& shape, const std::vector<music::NoteIndex>& openNotes,
                      music::NoteIndex root, bool sharp, music::NameSystem names)
{
    BoardScene scene;
    const int first = ShapeDiagramFirstFret(shape);
    // The fret the diagram's first column stands for; an open string sounds left of the nut.
    const int base = first == 0 ? 1 : first;
    // A label such as "5fr" appears only above a shape that does not start at the nut, spanning
    // two columns in the top band.
    if (first > 0)
        scene.texts.push_back({QRect(kLeft, 0, kFretWidth * 2, kTop), QStringLiteral("%1fr").arg(first),
                               app::ColorPlain, app::Align::Left, {}, 7.5, false});
    // Stops at the shorter of the two lists, so extra frets or open notes are ignored.
    for (std::size_t i = 0; i < shape.frets.size() && i < openNotes.size(); ++i) {
        const int string = static_cast<int>(i) + 1;
        const int fret = shape.frets[i];
        // The row has no width; only its top and height are used.
        const QRect row(0, RowTop(string), 0, kRowHeight);
        // A muted string gets an x left of the nut and no note name.
        if (fret == music::kMuted) {
            scene.texts.push_back({QRect(0, row.top(), kLeft - 6, kRowHeight), QStringLiteral("x"), app::ColorPlain,
                                   app::Align::Centre, {}, 8, false});
            continue;
        }
        const music::NoteIndex note = music::NoteAtFret(openNotes[i], fret);
        // An open string's name sits left of the nut, in a box 4 pixels narrower than the left
        // margin.
        const QRect box = fret == 0 ? QRect(0, row.top(), kLeft - 4, kRowHeight)
                                    : QRect(kLeft + (fret - base) * kFretWidth + (kFretWidth - kMarkerWidth) / 2,
                                            row.top(), kMarkerWidth, kRowHeight);
        // The root gets the tonic colour, every other sounding note the selected colour.
        const app::Color colour = app::ColorOf(note == root ? music::Mark::Tonic : music::Mark::Selected);
        const std::string_view name = music::NoteName(note, sharp, names);
        BoardText text{box, QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())), colour,
                       app::Align::Centre, {}, 8, true};
        // Name systems other than letters take their face and size from NoteNameFont, given the
        // marker box's width.
        if (names != music::NameSystem::Letters) {
            const app::Font font = NoteNameFont({DefaultDesignFont().face, 8, true}, names, box.width());
            text.face = font.face;
            text.points = font.points;
        }
        scene.texts.push_back(std::move(text));
    }
    return scene;
}

ShapeDiagram::ShapeDiagram(const music::ChordShape& shape, const std::vector<music::NoteIndex>& openNotes,
                           music::NoteIndex root, bool sharp, QWidget* parent, music::NameSystem names)
    : QWidget(parent), m_shape(shape), m_scene(ShapeScene(shape, openNotes, root, sharp, names))
{
    // Strong focus lets the diagram be reached by Tab or click, so keyPressEvent can choose it.
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QString::fromStdString(music::CompactFrets(shape.frets)));
    setToolTip(accessibleName());
    setFixedSize(sizeHint());
}

QSize ShapeDiagram::sizeHint() const { return ShapeDiagramSize(static_cast<int>(m_shape.frets.size())); }

void ShapeDiagram::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Focus shows as a lighter background.
    painter.fillRect(rect(), hasFocus() ? QColor(0x30, 0x30, 0x48) : QColor(Qt::black));
    const int strings = static_cast<int>(m_shape.frets.size());
    // Fret lines run from the middle of the first string's row to the middle of the last one's.
    const int top = RowTop(1) + kRowHeight / 2;
    const int bottom = RowTop(strings) + kRowHeight / 2;
    painter.setPen(QColor(0xA0, 0xA0, 0xA0));
    for (int s = 1; s <= strings; ++s) {
        const int y = RowTop(s) + kRowHeight / 2;
        painter.drawLine(kLeft, y, kLeft + kFretsShown * kFretWidth, y);
    }
    for (int f = 0; f <= kFretsShown; ++f) {
        const int x = kLeft + f * kFretWidth;
        // The nut is drawn thick where the shape starts at it.
        painter.setPen(QPen(QColor(0xC8, 0xC8, 0xC8), f == 0 && m_shape.position == 0 ? 3 : 1));
        painter.drawLine(x, top, x, bottom);
    }
    // The names are drawn after the grid so they cover its lines.
    m_painter.Paint(painter, m_scene, devicePixelRatioF(), event->rect(), font());
}

void ShapeDiagram::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing outside the widget chooses nothing, so dragging away cancels a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit chosen();
    QWidget::mouseReleaseEvent(event);
}

void ShapeDiagram::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        emit chosen();
        // The choosing keys are used up here and not passed to the base class.
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace fretloom::gui
