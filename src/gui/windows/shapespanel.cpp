/*
 * A scrolling panel that lists the shapes found for one chord, grouped under headings, each shape
 * shown as its fret string above a diagram that can be chosen. Show always starts with Clear. It
 * then asks music::ChordShapes for groups and either puts the search's reason in the note label,
 * or fills the grid with a heading row and a row of shape cells for each group. Every widget it
 * adds is kept in m_shown so that Clear can delete it. The diagrams are also listed in m_diagrams.
 */
#include "gui/windows/shapespanel.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "gui/board/shapediagram.h"

namespace fretloom::gui {

ShapesPanel::ShapesPanel(QWidget* parent)
    : QScrollArea(parent), m_inside(new QWidget(this)), m_grid(new QGridLayout), m_note(new QLabel(m_inside))
{
    setObjectName(QStringLiteral("shapesPanel"));
    setAccessibleName(tr("Shapes of the chosen chord"));
    setWidgetResizable(true);
    // Only vertical scrolling: with a resizable inner widget, the grid is always fitted to the
    // viewport's width.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_note->setObjectName(QStringLiteral("shapesNote"));
    m_note->setTextFormat(Qt::PlainText);
    m_note->setWordWrap(true);
    auto* layout = new QVBoxLayout(m_inside);
    layout->addWidget(m_note);
    layout->addLayout(m_grid);
    layout->addStretch(1);
    setWidget(m_inside);
    Clear();
}

void ShapesPanel::Clear()
{
    // Deleting a cell also deletes its fret label and diagram, which are its children, so
    // m_diagrams must be emptied together with m_shown.
    for (QWidget* w : m_shown)
        delete w;
    m_shown.clear();
    m_diagrams.clear();
    m_note->setText(tr("Choose a chord above to see its shapes."));
}

void ShapesPanel::Show(const music::Chord& chord, const std::vector<music::NoteIndex>& openNotes,
                       const std::vector<int>& openPitches, bool sharp, music::NameSystem names)
{
    Clear();
    const music::ShapeSearch search = music::ChordShapes(chord, openPitches);
    // With no groups, only the reason is shown and the grid stays empty.
    if (search.groups.empty()) {
        m_note->setText(QString::fromStdString(search.reason));
        return;
    }
    m_note->setText(tr("Choose a shape to see it on the board and hear it."));
    int row = 0;
    for (const music::ShapeGroup& group : search.groups) {
        auto* heading = new QLabel(QString::fromStdString(group.name), m_inside);
        heading->setTextFormat(Qt::PlainText);
        // The heading spans the full width of a shape row.
        m_grid->addWidget(heading, row++, 0, 1, kShownPerGroup);
        m_shown.push_back(heading);
        int column = 0;
        for (const music::ChordShape& shape : group.shapes) {
            // At most kShownPerGroup shapes per group are shown; with 4 columns, a group of 6
            // shapes shows its first 4.
            if (column == kShownPerGroup)
                break;
            auto* cell = new QWidget(m_inside);
            auto* stack = new QVBoxLayout(cell);
            stack->setContentsMargins(0, 0, 0, 0);
            auto* frets = new QLabel(QString::fromStdString(music::CompactFrets(shape.frets)), cell);
            frets->setTextFormat(Qt::PlainText);
            auto* diagram = new ShapeDiagram(shape, openNotes, chord.root, sharp, cell, names);
            frets->setBuddy(diagram);
            stack->addWidget(frets);
            stack->addWidget(diagram);
            // The diagram pointer is captured, so the shape sent is the one that diagram holds
            // when it is chosen.
            connect(diagram, &ShapeDiagram::chosen, this, [this, diagram] { emit shapeChosen(diagram->Shape()); });
            m_grid->addWidget(cell, row, column++);
            m_shown.push_back(cell);
            m_diagrams.push_back(diagram);
        }
        // Each group takes two rows, heading and shapes, even when it has no shapes.
        ++row;
    }
}

}  // namespace fretloom::gui
