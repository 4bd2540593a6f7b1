/*
 * A non-modal window that names the chord made by the notes selected on the board document, lists
 * the chords of the shown key and scale, and offers fingering shapes for a chosen reading. Refresh
 * rebuilds both tables and both summaries from the document state. Clicking a reading or pressing
 * Enter on it fills ShapesPanel. Choosing a shape or a key chord writes a chord overlay into the
 * document, whose subscription then calls back into this window. RefreshCaption mirrors whatever
 * overlay the document holds. While the window is hidden, changes only set m_stale, and showEvent
 * catches up.
 */
#include "gui/windows/chordfinderwindow.h"

#include <utility>

#include <algorithm>
#include <optional>

#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "gui/features/sound.h"
#include "gui/windows/shapespanel.h"
#include "gui/windows/tablelook.h"
#include "music/catalogue.h"
#include "music/notes.h"
#include "music/pitch.h"

namespace fretloom::gui {

namespace {

// The explicit length means the view need not be null-terminated, and the bytes are read as UTF-8.
QString FromStd(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString Names(music::NoteSet notes, bool sharp, music::NoteIndex from, music::NameSystem system)
{
    return QString::fromStdString(music::NamesOf(notes, sharp, from, system));
}


}  // namespace

ChordFinderWindow::ChordFinderWindow(app::BoardDocument& document, QWidget* owner, Sound* sound)
    : QDialog(owner, Qt::Window), m_document(document), m_model(new ChordModel(this)),
      m_view(new QTableView(this)), m_summary(new QLabel(this)), m_keyModel(new KeyChordModel(this)),
      m_keyView(new QTableView(this)), m_keySummary(new QLabel(this)), m_shapes(new ShapesPanel(this)),
      m_overlayCaption(new QLabel(this)), m_clearChord(new QPushButton(tr("&Clear Chord"), this)), m_sound(sound)
{
    setObjectName(QStringLiteral("chordFinder"));
    setWindowTitle(tr("Chord Finder"));
    // Not modal, so the board stays usable while the window is open.
    setModal(false);

    m_summary->setObjectName(QStringLiteral("chordFinderSummary"));
    m_summary->setTextFormat(Qt::PlainText);
    m_keySummary->setObjectName(QStringLiteral("chordFinderKeySummary"));
    m_keySummary->setTextFormat(Qt::PlainText);

    m_view->setObjectName(QStringLiteral("chordTable"));
    m_view->setModel(m_model);
    SetUpReadOnlyTable(m_view, tr("Names of the chord the selected notes make"),
               {{ChordModel::Symbol, "C#m7b5/G#"}, {ChordModel::Root, "Root "}, {ChordModel::Bass, "Bass "},
                {ChordModel::Formula, "R M3 P5 m7 M9 P11 M13"}, {ChordModel::LeftOut, "Left out "},
                {ChordModel::Notes, "C# E G B D F# A"}});

    m_keyView->setObjectName(QStringLiteral("keyChordTable"));
    m_keyView->setModel(m_keyModel);
    SetUpReadOnlyTable(m_keyView, tr("Chords of the key"),
               {{KeyChordModel::Degree, "Degree "}, {KeyChordModel::Numeral, "IVmaj7 "},
                {KeyChordModel::Symbol, "C#maj7#5 "}, {KeyChordModel::Notes, "C# E G B"}});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    layout->addWidget(m_view, 2);
    layout->addWidget(m_shapes, 4);
    layout->addWidget(m_keySummary);
    layout->addWidget(m_keyView, 2);
    auto* overlay = new QHBoxLayout;
    m_overlayCaption->setObjectName(QStringLiteral("chordOverlayCaption"));
    m_overlayCaption->setTextFormat(Qt::PlainText);
    m_clearChord->setObjectName(QStringLiteral("clearChord"));
    m_clearChord->setAutoDefault(false);
    overlay->addWidget(m_overlayCaption, 1);
    overlay->addWidget(m_clearChord);
    layout->addLayout(overlay);
    // Clearing only writes to the document. The caption and the button update later, through the
    // subscription below.
    connect(m_clearChord, &QPushButton::clicked, this, [this] { m_document.SetChord(std::nullopt); });
    // A mouse click and activation (for example Enter) both pick a key chord, by row.
    connect(m_keyView, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { ChooseKeyChord(i.row()); });
    connect(m_keyView, &QAbstractItemView::activated, this, [this](const QModelIndex& i) { ChooseKeyChord(i.row()); });
    setTabOrder(m_view, m_shapes);
    setTabOrder(m_shapes, m_keyView);
    resize(720, 720);

    // Shapes are worked out for the reading the user picks (a click, or Enter), not for whichever
    // row the table happens to make current after new rows came: a toggle stays cheap.
    connect(m_view, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) { ChooseReading(index.row()); });
    connect(m_view, &QAbstractItemView::activated, this, [this](const QModelIndex& index) { ChooseReading(index.row()); });
    connect(m_shapes, &ShapesPanel::shapeChosen, this, &ChordFinderWindow::ChooseShape);

    // The first fill runs directly, before subscribing, rather than waiting for a change
    // notification.
    Refresh();
    // The names depend on the form and the view's names alone.
    RefreshCaption();
    // A hidden window only notes that it is behind, and catches up as it is shown again.
    m_following = document.Subscribe([this](const app::BoardChange& change) {
        if (!isVisible()) {
            m_stale = true;
            return;
        }
        // m_names is the name system the last Refresh used. A change of form or of names rebuilds
        // the tables; any other change only redraws the caption.
        if (change.form || m_document.View().names != m_names)
            Refresh();
        RefreshCaption();
    });
}

void ChordFinderWindow::showEvent(QShowEvent* event)
{
    // std::exchange clears the flag as it reads it, so one showing catches up once.
    if (std::exchange(m_stale, false)) {
        Refresh();
        RefreshCaption();
    }
    QDialog::showEvent(event);
}

void ChordFinderWindow::Refresh()
{
    const app::BoardState& state = m_document.State();
    const music::NoteSet selection = state.selection;
    const std::optional<music::NoteIndex> listed = state.Tonic();
    const bool sharp = state.sharp;
    // The name system is stored in m_names here, for the subscription's comparison.
    const music::NameSystem names = m_names = state.view.names;
    // The tonic list names the bass only while its note sounds: a bass outside the selection would
    // name notes the user did not choose.
    const std::optional<music::NoteIndex> bass = listed && selection.Contains(*listed) ? listed : std::nullopt;

    std::vector<music::ChordReading> readings;
    if (!selection.Empty())
        readings = music::NameChord(selection, bass);
    // Note names are listed starting from the bass; without a bass, from the tonic; without
    // either, from note 0.
    const music::NoteIndex from = bass.value_or(listed.value_or(0));
    if (selection.Empty())
        m_summary->setText(tr("No chord name: select notes on the board to name the chord they make."));
    else if (readings.empty())
        m_summary->setText(tr("No chord name for %1").arg(Names(selection, sharp, from, names)));
    else if (bass)
        m_summary->setText(tr("Selected: %1, over %2")
                               .arg(Names(selection, sharp, from, names),
                                    FromStd(music::NoteName(*bass, sharp, names))));
    else
        m_summary->setText(tr("Selected: %1").arg(Names(selection, sharp, from, names)));
    // This is worked out before readings is moved into the model, because the vector can't be
    // relied on after the move.
    const bool sameChosen = m_chosen && std::any_of(readings.begin(), readings.end(), [&](const auto& r) {
        return r.chord == *m_chosen;
    });
    // Set returns false and keeps its rows when the readings, the sharp flag and the names are
    // unchanged.
    m_model->Set(std::move(readings), sharp, names);
    // The shapes stay while their chord is still a reading of the board; the tuning or the names
    // may have changed, so they are drawn again.
    if (!sameChosen) {
        m_chosen.reset();
        m_shapes->Clear();
    } else {
        // Re-picks the reading with the same chord, so the shapes are recomputed for the current
        // tuning and names. ChooseReading clears the choice if no open strings remain. If several
        // readings share the chord, each is chosen in turn and the last one stays.
        for (std::size_t i = 0; i < m_model->Readings().size(); ++i)
            if (m_model->Readings()[i].chord == *m_chosen)
                ChooseReading(static_cast<int>(i));
    }

    if (const auto& shown = state.shown)
        m_keySummary->setText(tr("Chords of %1 %2")
                                  .arg(FromStd(music::NoteName(shown->key, sharp, names)),
                                       FromStd(music::Scale(shown->scale).listName)));
    else
        m_keySummary->setText(tr("Choose a key and a scale to see the chords of the key."));
    // With no key shown, the key table is emptied.
    m_keyModel->Set(state.shown ? music::ChordsOfScale(state.shown->key, state.shown->scale)
                                : std::vector<music::DegreeChords>{},
                    sharp, names);
}

void ChordFinderWindow::ChooseKeyChord(int row)
{
    const music::KeyChord* chord = m_keyModel->ChordAt(row);
    // A stack of thirds that no catalogue chord names has no symbol to show it by.
    if (!chord || !chord->type)
        return;
    const app::BoardState& state = m_document.State();
    // The root doubles as the bass, so the symbol is that of the root-position chord.
    const music::Chord named{chord->root, *chord->type, chord->root};
    // A chord of the key belongs to the key and scale shown, and goes with them.
    m_document.SetChord(
        music::ChordOverlay{chord->root, chord->notes, music::ChordSymbol(named, state.sharp), {}, state.shown});
}

void ChordFinderWindow::ChooseShape(const music::ChordShape& shape)
{
    // A shape emitted after the choice was cleared has no reading to name it, so it is dropped.
    if (!m_chosen)
        return;
    const app::BoardState& state = m_document.State();
    m_document.SetChord(music::ChordOverlay{m_chosen->root, music::ChordNotes(*m_chosen),
                                            music::ChordSymbol(*m_chosen, state.sharp), shape.frets});
    // The strum needs open strings and a sound object. It maps the shape's frets onto the
    // open-string pitches, after the overlay is set.
    if (const auto& strings = m_document.State().open; strings && m_sound)
        m_sound->PlayStrum(music::StrumPitches(shape.frets, strings->pitches));
}

void ChordFinderWindow::RefreshCaption()
{
    const auto& chord = m_document.View().chord;
    // The button is enabled only while the document holds an overlay.
    m_clearChord->setEnabled(chord.has_value());
    if (!chord) {
        m_overlayCaption->setText(tr("No chord over the board."));
        return;
    }
    const app::BoardState& state = m_document.State();
    m_overlayCaption->setText(QString::fromStdString(music::ChordOverlayCaption(*chord, state.sharp, state.view.names)));
}

void ChordFinderWindow::ChooseReading(int row)
{
    // An out-of-range row, such as -1 from an invalid index, clears the choice and the shapes.
    if (row < 0 || row >= static_cast<int>(m_model->Readings().size())) {
        m_chosen.reset();
        m_shapes->Clear();
        return;
    }
    const app::BoardState& state = m_document.State();
    // Without open-string data no shapes can be worked out, so the choice is dropped too.
    if (!state.open) {
        m_chosen.reset();
        m_shapes->Clear();
        return;
    }
    m_chosen = m_model->Readings()[static_cast<std::size_t>(row)].chord;
    m_shapes->Show(*m_chosen, state.open->notes, state.open->pitches, state.sharp, state.view.names);
}

}  // namespace fretloom::gui
