#pragma once

#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include "app/colors.h"
#include "app/boardstate.h"
#include "app/frmmain.h"
#include "gui/board/artwork.h"
#include "gui/board/preparedtext.h"
#include "music/boardview.h"

class QPainter;

// The fretboard as a function of the form and a view: what stands where, what each marker says,
// and a painter that draws it on any QPainter, so that a window, an export or a print share it.
namespace fretloom::gui {

// A note marker that stands on the board, as the board shows it.
struct BoardMarker {
    int note = 0;    // its array, in note order
    int slot = 0;    // its index in that array
    int string = 0;  // 1 (the highest) .. the instrument's strings, on whichever row the view puts it
    int fret = 0;    // 0 .. 24
    QRect box;       // window pixels, where the view puts it
    QString caption;  // the note's name, flat or sharp as the board names it, in the view's names
    QString label;    // what the marker says: its caption, interval or degree
    app::Color colour = 0;  // the marker's colour, which is the selection
    music::Dimming dimming = music::Dimming::None;  // why it is drawn faint, if it is
    bool Dimmed() const { return dimming != music::Dimming::None; }
    music::Mark Mark() const { return app::MarkOf(colour); }
    bool operator==(const BoardMarker&) const = default;
};

struct BoardPicture {
    std::string picture;
    QPoint at;              // window pixels; drawn at the picture's own size
    bool mirrored = false;  // left for right
    bool flipped = false;   // top for bottom
    QSize size;             // drawn stretched to this size; invalid: at the picture's own size
    bool operator==(const BoardPicture&) const = default;
};

struct BoardText {
    QRect box;  // window pixels
    QString caption;
    app::Color colour = 0;
    app::Align alignment = app::Align::Left;
    std::string face;  // empty: the painter's fallback font
    double points = 0;
    bool bold = false;
    bool operator==(const BoardText&) const = default;
};

struct BoardScene {
    std::vector<BoardPicture> pictures;  // in drawing order, below every text
    std::vector<BoardText> texts;
    bool operator==(const BoardScene&) const = default;
};

// What the board shows of state, in one walk of its markers: everything it draws, and its
// markers in reading order (rows from the top, each from the left).
struct BoardLook {
    BoardScene scene;
    std::vector<BoardMarker> markers;
};
BoardLook LookOf(const app::BoardState& state);
std::vector<BoardMarker> BoardMarkers(const app::BoardState& state);
BoardScene BoardSceneOf(const app::BoardState& state);

// Names the note that intervals or degrees count from ("Intervals from A"); empty while the
// markers show note names.
QString LabelsCaption(const app::BoardState& state);
// What names the chord laid over the board, and the key and scale it is a chord of: "Chord tones
// of Dm7 in C Major (Ionian)"; empty without a chord.
QString ChordCaption(const app::BoardState& state);

// Window pixels of string s's tuning list under the state's view: it stays at its string's end of
// the row.
QRect StringListBox(const app::BoardState& state, int string);

// The band of the window, across its whole width, from the fret numbers to the bottom of the
// board: everything the board draws stands in it, in any view.
QRect BoardBand(const app::BoardState& state);

// How the board is coloured: as the screen shows it, or for paper, a light page on which plain,
// selected and tonic markers still read apart in black and white: plain notes regular and grey,
// selected ones bold and dark, the tonic's bold inside a ring.
enum class Ink { Screen, Paper };

// Draws scenes, keeping each picture decoded, turned and each caption laid out once.
class BoardPainter {
public:
    BoardPainter();
    // Starts decoding the pictures, as a window does while it is built.
    void Prefetch(qreal devicePixelRatio);
    // Paints the scene in window pixels at the painter's origin; pictures only where they cross
    // `wanted`. Texts without a face of their own are set in `fallback`.
    void Paint(QPainter& painter, const BoardScene& scene, qreal devicePixelRatio, const QRect& wanted,
               const QFont& fallback, Ink ink = Ink::Screen);

private:
    const QImage* Picture(const BoardPicture& p, qreal devicePixelRatio);
    const PreparedText& Prepared(const BoardText& t, const QFont& fallback);
    void PaintOnPaper(QPainter& painter, const BoardScene& scene, qreal devicePixelRatio, const QFont& fallback);

    std::map<std::string, Artwork, std::less<>> m_artwork;
    // Turned copies by picture and turn, each with the cache key of the image it was made from.
    std::map<std::tuple<std::string, bool, bool>, std::pair<qint64, QImage>> m_turned;
    // The board shows a few dozen distinct captions, each many times; each is laid out once.
    std::map<std::tuple<QString, std::string, double, bool>, PreparedText> m_prepared;
};

}  // namespace fretloom::gui
