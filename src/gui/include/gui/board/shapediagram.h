#pragma once

#include <vector>

#include <QWidget>

#include "gui/board/boardpainter.h"
#include "music/noteset.h"
#include "music/shapes.h"

// A chord shape drawn small, as a few frets of the board: the strings across, string 1 on top as
// on the board, each sounding string's note in a marker coloured as the board colours it (the root
// as a key, the other tones as selected), and a muted string's "x" at the nut.
namespace fretloom::gui {

// The scene of one shape, in the diagram's own pixels: its markers and fret numbers, drawn by the
// board painter. openNotes are the strings' open notes, string 1 first, one per fret of the shape.
BoardScene ShapeScene(const music::ChordShape& shape, const std::vector<music::NoteIndex>& openNotes,
                      music::NoteIndex root, bool sharp, music::NameSystem names = music::NameSystem::Letters);

// The fret the diagram starts at: the nut for a shape in open position, else its lowest fretted fret.
int ShapeDiagramFirstFret(const music::ChordShape& shape);

// The diagram's size in pixels for a shape on strings strings.
QSize ShapeDiagramSize(int strings);

class ShapeDiagram : public QWidget {
    Q_OBJECT

public:
    ShapeDiagram(const music::ChordShape& shape, const std::vector<music::NoteIndex>& openNotes, music::NoteIndex root,
                 bool sharp, QWidget* parent = nullptr, music::NameSystem names = music::NameSystem::Letters);

    const music::ChordShape& Shape() const { return m_shape; }
    QSize sizeHint() const override;

signals:
    void chosen();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    music::ChordShape m_shape;
    BoardScene m_scene;
    BoardPainter m_painter;
};

}  // namespace fretloom::gui
