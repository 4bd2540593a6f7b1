#pragma once

#include <vector>

#include <QScrollArea>

#include "music/chords.h"
#include "music/shapes.h"

class QLabel;
class QGridLayout;

namespace fretloom::gui {

class ShapeDiagram;

// The shapes of one chord on the board's strings, as small diagrams grouped by position up the
// neck (the CAGED forms in standard tuning), each headed by its frets. A few of each group are
// shown: a chord with many open strings has hundreds of voicings, and the first of each group are
// the ones a hand reaches for.
class ShapesPanel : public QScrollArea {
    Q_OBJECT

public:
    static constexpr int kShownPerGroup = 4;

    explicit ShapesPanel(QWidget* parent);

    // Shows the shapes of chord on strings tuned to openNotes (string 1 first, with their open
    // pitches), or why it has none; nothing at all without a chord.
    void Show(const music::Chord& chord, const std::vector<music::NoteIndex>& openNotes,
              const std::vector<int>& openPitches, bool sharp,
              music::NameSystem names = music::NameSystem::Letters);
    void Clear();

    const std::vector<ShapeDiagram*>& Diagrams() const { return m_diagrams; }
    QLabel* Note() const { return m_note; }

signals:
    void shapeChosen(const music::ChordShape& shape);

private:
    QWidget* m_inside;
    QGridLayout* m_grid;
    QLabel* m_note;
    std::vector<QWidget*> m_shown;
    std::vector<ShapeDiagram*> m_diagrams;
};

}  // namespace fretloom::gui
