#pragma once

#include <optional>

#include <QDialog>

#include "app/boarddocument.h"
#include "gui/windows/chordmodel.h"
#include "music/boardview.h"
#include "music/shapes.h"

class QLabel;
class QPushButton;
class QTableView;

namespace fretloom::gui {

class ShapesPanel;
class Sound;

// The Chord Finder window: every name of the chord the selected notes make, best first, over the
// tonic list's note where that note is selected; and, while a preset scale is shown, the chords of
// its key; the shapes of the reading the user chooses, of which a chosen one is strummed. Built on
// first use; follows the board through the board document.
class ChordFinderWindow : public QDialog {
    Q_OBJECT

public:
    // sound may be null: then shapes are not played.
    ChordFinderWindow(app::BoardDocument& document, QWidget* owner, Sound* sound = nullptr);

    // Mirrors the board after a user event; the tables reset only when their rows changed.
    void Refresh();

    ChordModel* Model() const { return m_model; }
    QTableView* View() const { return m_view; }
    QLabel* Summary() const { return m_summary; }
    KeyChordModel* KeyModel() const { return m_keyModel; }
    QTableView* KeyView() const { return m_keyView; }
    QLabel* KeySummary() const { return m_keySummary; }
    ShapesPanel* Shapes() const { return m_shapes; }
    // Shows the shapes of the reading in row (of the readings' table), as choosing that row does.
    void ChooseReading(int row);
    // Lays the chord in row of the key's table over the board, as choosing that row does.
    void ChooseKeyChord(int row);
    // Lays the shape over the board and strums it, as choosing its diagram does.
    void ChooseShape(const music::ChordShape& shape);
    // What names the chord over the board; hidden while there is none.
    QLabel* OverlayCaption() const { return m_overlayCaption; }
    QPushButton* ClearChordButton() const { return m_clearChord; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void RefreshCaption();

    app::BoardDocument& m_document;
    ChordModel* m_model;
    QTableView* m_view;
    QLabel* m_summary;
    KeyChordModel* m_keyModel;
    QTableView* m_keyView;
    QLabel* m_keySummary;
    ShapesPanel* m_shapes;
    QLabel* m_overlayCaption;
    QPushButton* m_clearChord;
    Sound* m_sound;
    std::optional<music::Chord> m_chosen;  // the reading whose shapes are shown
    music::NameSystem m_names = music::NameSystem::Letters;  // the names the tables show
    app::BoardDocument::Subscription m_following;
    bool m_stale = false;  // the board changed while the window was hidden
};

}  // namespace fretloom::gui
