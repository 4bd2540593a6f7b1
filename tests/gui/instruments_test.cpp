// The board on every instrument through the real window: a seeded run of random events checked
// against a small model of its own after each one, clicks on markers in every mirrored view, and
// board files of every instrument saved and opened again.

#include <array>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <QAccessible>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include "app/selection.h"
#include "app/sessionstate.h"
#include "files/sessionfile.h"
#include "dialogs.h"
#include "fixture.h"
#include "gui/board/boardpainter.h"
#include "gui/board/fretboardview.h"
#include "gui/features/sessionfiles.h"
#include "gui/board/shapediagram.h"
#include "gui/windows/chordfinderwindow.h"
#include "gui/windows/finderwindow.h"
#include "gui/windows/shapespanel.h"
#include "gui/windows/findermodel.h"
#include "gui/windows/tunerwindow.h"
#include "music/catalogue.h"
#include "music/colouring.h"
#include "music/finder.h"
#include "music/instruments.h"

namespace fretloom::guitest {
namespace {

using music::Mark;
using music::NoteIndex;

// Builds the QString from the view's pointer and explicit length, so the view needs no terminating
// null.
QString Text(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Returns four views in a fixed order: index 0 is the default, 1 is left-handed, 2 has the low
// string on top, and 3 has both. The save test relies on index 3 being the fully mirrored view.
const std::vector<music::BoardView>& MirroredViews()
{
    // Built once on first call by an immediately invoked lambda, so every caller gets references
    // into the same vector.
    static const std::vector<music::BoardView> views = [] {
        std::vector<music::BoardView> v(4);
        v[1].leftHanded = true;
        v[2].lowStringOnTop = true;
        v[3].leftHanded = v[3].lowStringOnTop = true;
        return v;
    }();
    return views;
}

std::string Describe(const music::BoardView& v)
{
    // Trace text only. The default view reads "right-handed" because both flags are false.
    return std::string(v.leftHanded ? "left-handed" : "right-handed") + (v.lowStringOnTop ? ", low string on top" : "");
}

// Window pixels of the marker at string s, fret f of a board of `strings` under view, from the
// board's geometry rather than from the painter.
QRect ExpectedBox(const music::BoardView& view, int string, int fret, int strings)
{
    // ViewLeft mirrors the fret column's left edge across the board for the marker's width. Px
    // turns design units into window pixels. The result is compared with the painter's boxes and
    // is also used as the click target.
    return QRect(gui::Px(music::ViewLeft(view, music::FretColumnLeft(fret), music::kMarkerWidth)),
                 gui::Px(music::ViewStringTop(view, string, strings)), gui::Px(music::kMarkerWidth),
                 gui::Px(music::kMarkerHeight));
}

// What the window should show, kept apart from the form: the instrument, each string's open note,
// each note's mark, the lists' choices and the view.
struct Model {
    // Starts on the designed guitar and its start preset, the same state the fixture's window
    // opens with.
    const music::Instrument* instrument = &music::DesignedGuitar();
    std::vector<NoteIndex> open = music::NotesOf(music::DesignedGuitar().Start());
    music::NoteMarks marks{};
    music::NoteSet flags;  // the last preset scale's offsets, which a key choice colours with
    // Starts from the form's own defaults, so the start-up check compares like with like.
    int key = app::frmMain::kDefaultKey;
    int scale = music::kCustomScale;
    int tonic = app::frmMain::kDefaultTonic;
    bool sharp = false;
    music::BoardView view;

    // Derived from open, so replacing open on an instrument change also changes the row count the
    // checks expect.
    int Strings() const { return static_cast<int>(open.size()); }
    // Overwrites every mark with the preset colouring for key and flags, which discards any
    // toggled notes.
    void ShowPreset() { marks = music::PresetMarks(key, flags); }
    // A toggle or Clear first returns the scale list to "Custom Scale", which recolours.
    void BackToCustomScale()
    {
        // Already on the custom scale, a toggle or Clear leaves the other marks as they are.
        if (scale == music::kCustomScale)
            return;
        scale = music::kCustomScale;
        // The custom scale's offsets become the colouring flags, and ShowPreset then recolours all
        // twelve marks before the caller applies its own change.
        flags = music::Scale(scale).offsets;
        ShowPreset();
    }
    // Counts any mark other than Plain as selected, so notes coloured by a preset are fed to
    // FindScales too.
    music::NoteSet Selected() const
    {
        music::NoteSet s;
        for (int n = 0; n < music::kNoteCount; ++n)
            if (marks[static_cast<std::size_t>(n)] != Mark::Plain)
                s = s.With(n);
        return s;
    }
    // Open note plus fret, wrapped. For example, an open index of 10 at fret 5 gives (10 + 5) %
    // kNoteCount, which is 3 when kNoteCount is twelve.
    NoteIndex NoteAt(int string, int fret) const { return (open[static_cast<std::size_t>(string - 1)] + fret) % music::kNoteCount; }
    // Picks the sharp or flat spelling from the Enharmonics state, then respells it in the view's
    // name system.
    QString Caption(NoteIndex n) const { return Text(music::SpelledIn(music::NoteName(n, sharp), view.names)); }
    QString Label(NoteIndex n) const
    {
        // With note-name labels, the label is simply the caption.
        if (view.labels == music::Labels::NoteNames)
            return Caption(n);
        // Relative labels need a reference worked out from key, scale and tonic. When there is
        // none, the label falls back to the caption.
        const auto reference = music::LabelReference(view, key, scale, tonic);
        return reference ? Text(music::RelativeLabel(view.labels, n, *reference)) : Caption(n);
    }
};

// Drives the document directly for instrument and view changes, and keeps a temporary directory
// for the save tests.
class InstrumentWindow : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Each save test writes into this directory, so a failed creation stops the test before
        // any file is used.
        ASSERT_TRUE(dir.isValid());
    }

    gui::FretboardView* Board() const { return window->Fretboard(); }
    // Null for a seventh or eighth string's list before a board first has that string.
    QComboBox* StringListBox(int s) const
    {
        // The cast gives null when no widget has that name.
        return qobject_cast<QComboBox*>(window->Control("cbostring" + std::to_string(s)));
    }

    void ChooseInstrument(const music::Instrument& i)
    {
        // Goes through the document rather than the menu. The following processEvents lets the
        // window catch up before any check reads its widgets.
        document.ChooseInstrument(i);
        QCoreApplication::processEvents();
    }
    void SetView(const music::BoardView& v)
    {
        // Fails the test if the document refuses the view.
        ASSERT_TRUE(document.SetView(v));
        QCoreApplication::processEvents();
    }
    // A left click on the centre of a box given in window pixels.
    void ClickBoardAt(const QRect& box)
    {
        // QTest takes a position relative to the board widget, so the board's offset is subtracted
        // from the box's centre in window pixels.
        QTest::mouseClick(Board(), Qt::LeftButton, {}, box.center() - Board()->pos());
    }

    // Every check of the window against the model; the failure's text names what differs.
    void ExpectMirrors(const Model& m, const std::string& after)
    {
        // Every failure reported below carries the event text.
        SCOPED_TRACE("after " + after);
        const int strings = m.Strings();
        // These checks are fatal so that later indexing by string count cannot run on a board of
        // the wrong size.
        ASSERT_EQ(Form().Strings(), strings);
        ASSERT_EQ(&Form().Instrument(), m.instrument);

        // The board: every string at every fret once, in reading order, where the view puts it.
        const std::vector<gui::BoardMarker>& markers = Board()->Markers();
        // Fatal check, because the loop below indexes markers by row and column.
        ASSERT_EQ(static_cast<int>(markers.size()), strings * music::kFretColumnCount);
        for (int row = 1; row <= strings; ++row)
            for (int column = 0; column < music::kFretColumnCount; ++column) {
                // Markers are stored in reading order, row by row: index = (row - 1) * columns +
                // column.
                const gui::BoardMarker& shown = markers[static_cast<std::size_t>((row - 1) * music::kFretColumnCount + column)];
                const int string = music::ViewRow(m.view, row, strings);  // its own inverse
                // Left-handed views mirror the columns, so column 0 shows kLastFret.
                const int fret = m.view.leftHanded ? music::kLastFret - column : column;
                const NoteIndex note = m.NoteAt(string, fret);
                const std::string where = "row " + std::to_string(row) + ", column " + std::to_string(column);
                ASSERT_EQ(shown.string, string) << where;
                ASSERT_EQ(shown.fret, fret) << where;
                ASSERT_EQ(shown.note, note) << where;
                // Compared against ExpectedBox, which works from the geometry tables, so a painter
                // error cannot hide itself.
                ASSERT_EQ(shown.box, ExpectedBox(m.view, string, fret, strings)) << where;
                ASSERT_EQ(shown.Mark(), m.marks[static_cast<std::size_t>(note)]) << where;
                ASSERT_EQ(shown.caption, m.Caption(note)) << where;
                ASSERT_EQ(shown.label, m.Label(note)) << where;
                ASSERT_EQ(shown.dimming, music::InFretWindow(m.view.fretWindow, fret) ? music::Dimming::None
                                                                                      : music::Dimming::OutsideFretWindow)
                    << where;
            }

        // What assistive technology reads: one child per marker in the same order, named and placed by it.
        QAccessibleInterface* board = QAccessible::queryAccessibleInterface(Board());
        // The board must expose exactly one accessible child per marker, in the same order as the
        // markers.
        ASSERT_EQ(board->childCount(), strings * music::kFretColumnCount);
        for (int i = 0; i < board->childCount(); ++i) {
            const gui::BoardMarker& shown = markers[static_cast<std::size_t>(i)];
            // The name is the caption, then the label only when it differs from the caption, then
            // the position. For example, "C" with label "C" gives "C, string 2, fret 1".
            QString name = m.Caption(shown.note);
            if (m.Label(shown.note) != name)
                name += QStringLiteral(", ") + m.Label(shown.note);
            name += QStringLiteral(", string %1, fret %2").arg(shown.string).arg(shown.fret);
            ASSERT_EQ(board->child(i)->text(QAccessible::Name), name) << "child " << i;
            // Accessible rectangles are global, so the box's top-left is mapped from client
            // coordinates.
            ASSERT_EQ(board->child(i)->rect(), QRect(window->Client()->mapToGlobal(shown.box.topLeft()), shown.box.size()))
                << "child " << i;
        }

        // The tuning lists: one shown per string, at its row's end, showing its string's note.
        for (int s = 1; s <= music::kMostStrings; ++s) {
            // May be null only for strings above the current count. The assert that follows
            // accepts null or hidden in that case.
            QComboBox* box = StringListBox(s);
            // A seventh or eighth string's list is made the first time a board has that string.
            ASSERT_EQ(box && box->isVisible(), s <= strings) << "string list " << s;
            if (s > strings)
                continue;
            const NoteIndex open = m.open[static_cast<std::size_t>(s - 1)];
            // The list's entries are in note order, so the index is the open note itself.
            ASSERT_EQ(box->currentIndex(), open) << "string list " << s;
            // Lists always show the flat name, whatever the Enharmonics state, respelled in the
            // view's name system.
            ASSERT_EQ(box->currentText(), Text(music::SpelledIn(music::FlatName(open), m.view.names))) << "string list " << s;
            ASSERT_EQ(box->y(), gui::Px(music::ViewStringTop(m.view, s, strings))) << "string list " << s;
            // Left-handed lists end flush with the client's right edge (right() + 1 == width);
            // otherwise they start at x 0.
            ASSERT_EQ(m.view.leftHanded ? box->geometry().right() + 1 : box->x(),
                      m.view.leftHanded ? window->Client()->width() : 0)
                << "string list " << s;
        }
        // The preset list's count must match the instrument's PresetList size.
        ASSERT_EQ(List("cboPresets")->count(), static_cast<int>(music::PresetList(*m.instrument).size()));
        ASSERT_EQ(List("cboKey")->currentIndex(), m.key);
        ASSERT_EQ(List("cboScales")->currentIndex(), m.scale);
        ASSERT_EQ(List("cboTonic")->currentIndex(), m.tonic);

        // The Scale Finder follows the selection from the tonic.
        gui::FinderWindow* finder = window->Find<gui::FinderWindow>();
        ASSERT_TRUE(finder && finder->isVisible());
        // The finder's rows must equal a fresh FindScales over the model's selection and tonic.
        ASSERT_EQ(finder->Model()->Rows(), music::FindScales(m.Selected(), m.tonic));
        ASSERT_EQ(finder->Model()->Sharp(), m.sharp);
    }

    QTemporaryDir dir;
};

// The tuning lists the window shows, one per string of the board.
int VisibleTuningLists(const gui::MainWindow& window)
{
    // Adds each visible list as 0 or 1, skipping names with no widget.
    int shown = 0;
    for (int s = 1; s <= music::kMostStrings; ++s)
        if (const QWidget* list = window.Control("cbostring" + std::to_string(s)))
            shown += list->isVisible();
    return shown;
}

TEST_F(InstrumentWindow, EachInstrumentItemShowsItsStringsAndFirstPreset)
{
    QStringList names;
    for (QAction* a : window->Find<gui::InstrumentMenu>()->Menu()->actions())
        names.append(a->text());
    // One menu item per instrument, in the catalogue's order.
    ASSERT_EQ(names.size(), static_cast<qsizetype>(music::Instruments().size()));
    EXPECT_EQ(names.front(), QStringLiteral("Guitar, 6 strings"));
    EXPECT_TRUE(window->Find<gui::InstrumentMenu>()->Action("guitar6")->isChecked()) << "the window starts with the designed guitar";

    // Every instrument, then the designed guitar again.
    std::vector<const music::Instrument*> order;
    for (const music::Instrument& i : music::Instruments())
        order.push_back(&i);
    // The designed guitar is appended so the last pass proves a return to the start-up board.
    order.push_back(&music::DesignedGuitar());
    for (const music::Instrument* instrument : order) {
        const std::string id(instrument->id);
        SCOPED_TRACE(id);
        window->Find<gui::InstrumentMenu>()->Action(instrument->id)->trigger();
        EXPECT_EQ(&form.Instrument(), instrument);
        EXPECT_TRUE(window->Find<gui::InstrumentMenu>()->Action(instrument->id)->isChecked());
        EXPECT_EQ(VisibleTuningLists(*window), instrument->Strings());
        // List entry i holds presets[i - 1], so the instrument's start preset sits at entry start
        // + 1.
        const std::string_view start = music::PresetList(*instrument)[static_cast<std::size_t>(instrument->start + 1)];
        EXPECT_EQ(List("cboPresets")->currentText().toStdString(), start);
        EXPECT_EQ(document.State().open->notes, music::NotesOf(instrument->Start()));
    }
    // The preset list must be back on kDownOneStep after returning to the guitar.
    EXPECT_EQ(form.cboPresets.ListIndex(), music::kDownOneStep) << "the guitar is back as designed";
}

TEST_F(InstrumentWindow, RandomEventsKeepEveryPartOfTheWindowAsTheModelHoldsIt)
{
    // The finder is shown first because ExpectMirrors requires it to be visible.
    window->Show("finder");
    QCoreApplication::processEvents();
    Model m;
    ExpectMirrors(m, "start-up");
    // An ASSERT inside a helper returns only from the helper, so the test checks for a fatal
    // failure and stops.
    if (HasFatalFailure())
        return;

    // A fixed seed makes a failure repeat with the same event sequence.
    std::mt19937_64 rng(20261213);
    // Gives a value from 0 to n - 1, so n must be positive.
    const auto below = [&rng](int n) { return static_cast<int>(rng() % static_cast<std::uint64_t>(n)); };
    // Another entry than index among count.
    const auto other = [&below](int index, int count) { return (index + 1 + below(count - 1)) % count; };
    const auto instruments = music::Instruments();
    std::vector<std::string> history;
    const int kEvents = 400;
    for (int e = 0; e < kEvents; ++e) {
        // The share of each event type per hundred: instrument 8, preset 6, string 12, toggle 18,
        // click 12, key 7, scale 8, tonic 4, Clear 4, Enharmonics 5, view 16.
        const int roll = below(100);
        std::ostringstream what;
        if (roll < 8) {
            const int i = below(static_cast<int>(instruments.size()));
            const music::Instrument& chosen = instruments[static_cast<std::size_t>(i)];
            what << "instrument " << chosen.id;
            ChooseInstrument(chosen);
            m.instrument = &chosen;
            // A new instrument resets only the tuning. Marks, lists and view carry over.
            m.open = music::NotesOf(chosen.Start());
        } else if (roll < 14) {
            const int count = List("cboPresets")->count();
            // Entry 0 is never picked, since presets start at entry 1.
            const int entry = 1 + below(count - 1);
            // Picking the current entry would change nothing. The event is skipped unrecorded,
            // though e still advances.
            if (entry == List("cboPresets")->currentIndex())
                continue;
            what << "preset " << entry;
            Pick("cboPresets", entry);
            m.open = music::NotesOf(m.instrument->presets[static_cast<std::size_t>(entry - 1)]);
        } else if (roll < 26) {
            const int s = 1 + below(m.Strings());
            // other guarantees a real retune of that string.
            const int note = other(m.open[static_cast<std::size_t>(s - 1)], music::kNoteCount);
            what << "string " << s << " to note " << note;
            Pick(StringListBox(s), note);
            m.open[static_cast<std::size_t>(s - 1)] = note;
        } else if (roll < 44) {
            const int n = below(music::kNoteCount);
            what << "toggle " << n;
            Toggle(static_cast<Note>(n));
            // Recolour first, then flip, since the flip acts on the mark as it stands after
            // returning to the custom scale.
            m.BackToCustomScale();
            auto& mark = m.marks[static_cast<std::size_t>(n)];
            // Any coloured mark turns Plain, and Plain turns Selected.
            mark = mark == Mark::Plain ? Mark::Selected : Mark::Plain;
        } else if (roll < 56) {
            const int string = 1 + below(m.Strings());
            const int fret = below(music::kFretColumnCount);
            const NoteIndex n = m.NoteAt(string, fret);
            what << "click string " << string << " fret " << fret;
            // Aimed by the model's view and string count, so a wrong layout shows up as the wrong
            // note toggled.
            ClickBoardAt(ExpectedBox(m.view, string, fret, m.Strings()));
            m.BackToCustomScale();
            auto& mark = m.marks[static_cast<std::size_t>(n)];
            mark = mark == Mark::Plain ? Mark::Selected : Mark::Plain;
        } else if (roll < 63) {
            m.key = other(m.key, music::kNoteCount);
            what << "key " << m.key;
            Pick("cboKey", m.key);
            // A new key recolours every mark from the current flags.
            m.ShowPreset();
        } else if (roll < 71) {
            m.scale = other(m.scale, music::kScaleCount);
            what << "scale " << m.scale;
            Pick("cboScales", m.scale);
            m.flags = music::Scale(m.scale).offsets;
            m.ShowPreset();
        } else if (roll < 75) {
            m.tonic = other(m.tonic, music::kNoteCount);
            what << "tonic " << m.tonic;
            // The tonic touches only the finder and relative labels, so no marks change in the
            // model.
            Pick("cboTonic", m.tonic);
        } else if (roll < 79) {
            what << "Clear";
            Click("cmdClear");
            m.marks.fill(Mark::Plain);
            m.BackToCustomScale();
        } else if (roll < 84) {
            what << "Enharmonics";
            Click("cmdEnharmonics");
            // Enharmonics flips between sharp and flat spelling.
            m.sharp = !m.sharp;
        } else {
            music::BoardView v = m.view;
            switch (below(5)) {
            // Adding 1 or 2 modulo 3 always moves to one of the other two label kinds.
            case 0: v.labels = static_cast<music::Labels>((static_cast<int>(v.labels) + 1 + below(2)) % 3); break;
            case 1: v.leftHanded = !v.leftHanded; break;
            case 2: v.lowStringOnTop = !v.lowStringOnTop; break;
            case 3:
                // An existing fret window is always removed. Without one, a quarter of these
                // events still clear it, which is a no-op change.
                if (v.fretWindow || below(4) == 0) {
                    v.fretWindow.reset();
                } else {
                    // first runs from 0 to kLastFret - 3, and last runs from first + 3 to first +
                    // 6, capped at kLastFret. For example, first 10 gives last 13 to 16.
                    const int first = below(music::kLastFret - 2);
                    v.fretWindow = music::FretWindow{first, std::min(music::kLastFret, first + 3 + below(4))};
                    // A range the music layer does not accept as a fret window falls back to none.
                    if (!music::IsFretWindow(*v.fretWindow))
                        v.fretWindow.reset();
                }
                break;
            // Moves to one of the other two name systems, the same way as the labels.
            default: v.names = static_cast<music::NameSystem>((static_cast<int>(v.names) + 1 + below(2)) % 3); break;
            }
            what << "view: labels " << static_cast<int>(v.labels) << ", " << Describe(v) << ", names "
                 << static_cast<int>(v.names) << ", fret window "
                 << (v.fretWindow ? std::to_string(v.fretWindow->first) + "-" + std::to_string(v.fretWindow->last) : "none");
            SetView(v);
            m.view = v;
        }
        QCoreApplication::processEvents();
        history.push_back(what.str());
        std::string trail;
        // Keeps only the last six events in the trace. At event 10, entries 5 to 10 are printed.
        for (std::size_t h = history.size() > 6 ? history.size() - 6 : 0; h < history.size(); ++h)
            trail += "\n  " + std::to_string(h + 1) + ". " + history[h];
        ExpectMirrors(m, "event " + std::to_string(history.size()) + " (last events:" + trail + ")");
        if (HasFatalFailure())
            return;
    }
}

// A click on the centre of a marker's box, on every instrument in every mirrored view, toggles
// that marker's note and nothing else.
TEST_F(InstrumentWindow, AClickOnAMarkerTogglesItsNoteInEveryViewOfEveryInstrument)
{
    for (const music::Instrument& instrument : music::Instruments()) {
        ChooseInstrument(instrument);
        const std::vector<NoteIndex> open = music::NotesOf(instrument.Start());
        for (const music::BoardView& view : MirroredViews()) {
            SetView(view);
            for (int string = 1; string <= instrument.Strings(); ++string)
                for (int fret : {0, 5, 12, 24}) {
                    SCOPED_TRACE(std::string(instrument.id) + ", " + Describe(view) + ", string " +
                                 std::to_string(string) + ", fret " + std::to_string(fret));
                    const NoteIndex note = (open[static_cast<std::size_t>(string - 1)] + fret) % music::kNoteCount;
                    const music::NoteSet before = document.Selection();
                    ClickBoardAt(ExpectedBox(view, string, fret, instrument.Strings()));
                    // The selection must differ from before in exactly that one note.
                    EXPECT_EQ(document.Selection(), before.Toggled(note));
                }
        }
    }
}

// The tuner listens for the strings of the instrument shown, at that instrument's pitches.
TEST_F(InstrumentWindow, TheTunerListensForTheInstrumentsOwnStrings)
{
    const struct {
        const char* instrument;
        std::vector<int> pitches;
    } rows[] = {{"bass4", {43, 38, 33, 28}}, {"guitar7", {64, 59, 55, 50, 45, 40, 35}}, {"ukulele", {69, 64, 60, 67}}};
    for (const auto& row : rows) {
        ChooseInstrument(*music::FindInstrument(row.instrument));
        std::vector<int> pitches;
        for (const music::TunerString& s : gui::TunerStrings(document.State()))
            pitches.push_back(s.pitch);
        EXPECT_EQ(pitches, row.pitches) << row.instrument;
    }
}

// The Chord Finder's shapes on a four-string ukulele: four frets a shape, the open C first, and a
// chosen shape dims every marker off it on the four rows.
TEST_F(InstrumentWindow, ChordShapesOnTheUkuleleHaveItsFourStrings)
{
    ChooseInstrument(*music::FindInstrument("ukulele"));
    // The tonic is set before the notes are toggled, so the chord finder reads C, E and G from C.
    Pick("cboTonic", C);
    for (Note n : {C, E, G})
        Toggle(n);
    window->Show("chordFinder");
    gui::ChordFinderWindow* chords = window->Find<gui::ChordFinderWindow>();
    ASSERT_TRUE(chords && QTest::qWaitForWindowExposed(chords));
    // The first reading is chosen before the shapes are read.
    chords->ChooseReading(0);
    const auto& diagrams = chords->Shapes()->Diagrams();
    ASSERT_FALSE(diagrams.empty());
    // The name gives the frets of strings 4 to 1, so the shape is 3, 0, 0, 0 from string 1.
    EXPECT_EQ(diagrams.front()->accessibleName(), QStringLiteral("0003")) << "G C E A: the open C, string 4 first";
    for (const gui::ShapeDiagram* d : diagrams)
        EXPECT_EQ(d->Shape().frets.size(), 4u) << d->accessibleName().toStdString();

    QTest::mouseClick(diagrams.front(), Qt::LeftButton);
    ASSERT_TRUE(document.View().chord.has_value());
    // Indexed by string - 1: string 1 at fret 3, the others open.
    const std::vector<int> frets{3, 0, 0, 0};
    EXPECT_EQ(document.View().chord->shape, frets);
    int held = 0;
    for (const gui::BoardMarker& m : Board()->Markers()) {
        // A marker is lit only at its own string's shape fret.
        EXPECT_EQ(m.Dimmed(), frets[static_cast<std::size_t>(m.string - 1)] != m.fret) << m.string << " " << m.fret;
        held += !m.Dimmed();
    }
    // One lit marker per string.
    EXPECT_EQ(held, 4);
    // A bass of as many strings lets the shape go, as its frets are the ukulele's; the chord stays.
    ChooseInstrument(*music::FindInstrument("bass4"));
    ASSERT_TRUE(document.View().chord.has_value());
    EXPECT_TRUE(document.View().chord->shape.empty());
    for (const gui::BoardMarker& m : Board()->Markers())
        EXPECT_EQ(m.Dimmed(), m.note != C && m.note != E && m.note != G) << m.string << " " << m.fret;
}


TEST_F(InstrumentWindow, EveryInstrumentSavedOpensAgainInAFreshWindow)
{
    const QString path = dir.filePath(QStringLiteral("board.fretloom"));
    for (const music::Instrument& instrument : music::Instruments()) {
        SCOPED_TRACE(std::string(instrument.id));
        ChooseInstrument(instrument);
        // Another preset than the instrument's first where it has one, else a string retuned.
        const int start = instrument.start + 1;
        const int presets = List("cboPresets")->count();
        // More than two entries means at least two presets, so another one can be picked.
        // Otherwise the last string is retuned by one note, wrapping at 12.
        if (presets > 2)
            Pick("cboPresets", start == 1 ? 2 : 1);
        else
            Pick(StringListBox(instrument.Strings()), (Form().StringList(instrument.Strings()).ListIndex() + 1) % 12);
        Pick("cboKey", A);
        Pick("cboScales", 56);  // Pentatonic Minor
        Click("cmdEnharmonics");
        // Saves in the fully mirrored view, so the view round trip is tested as well.
        SetView(MirroredViews()[3]);
        const music::Session saved = document.Snapshot();
        ASSERT_EQ(saved.instrument, instrument.id);
        ASSERT_EQ(static_cast<int>(saved.strings.size()), instrument.Strings());
        ASSERT_TRUE(window->Find<gui::SessionFiles>()->SaveTo(path));

        // Declared before the window, which it must outlive, as in the fixture.
        app::BoardDocument fresh;
        gui::MainWindow other(fresh);
        other.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
        ASSERT_TRUE(other.Find<gui::SessionFiles>()->Open(path));
        // The whole session and every painted marker must match after opening.
        EXPECT_EQ(fresh.Snapshot(), saved);
        EXPECT_EQ(other.Fretboard()->Markers(), Board()->Markers());
        EXPECT_EQ(&fresh.DesignedForm().Instrument(), &instrument);
        // Resets the view, and a second Enharmonics click restores the spelling, so each
        // instrument starts from the same state.
        SetView({});
        Click("cmdEnharmonics");
    }
}

TEST_F(InstrumentWindow, AnOldBoardOpensAsTheSixStringGuitarAndABadOneChangesNothing)
{
    // The bass with C toggled ensures that opening the file replaces a different board.
    ChooseInstrument(*music::FindInstrument("bass4"));
    Toggle(C);
    ASSERT_TRUE(window->Find<gui::SessionFiles>()->Open(QStringLiteral(FRETLOOM_BOARDS_DIR "/a-minor-pentatonic-detected.fretloom")));
    EXPECT_EQ(&Form().Instrument(), &music::DesignedGuitar());
    // The six-string list must be shown and a seventh must not, after opening a file with no
    // instrument.
    EXPECT_TRUE(StringListBox(6)->isVisible());
    EXPECT_FALSE(StringListBox(7) && StringListBox(7)->isVisible());
    EXPECT_EQ(Board()->Markers().size(), 6u * music::kFretColumnCount);

    // The seven-string guitar makes sure the seventh list exists for the checks on failed opens.
    ChooseInstrument(*music::FindInstrument("guitar7"));
    Toggle(F);
    // The snapshot and markers are kept to prove that a failed open leaves both untouched.
    const music::Session before = document.Snapshot();
    const std::vector<gui::BoardMarker> shown = Board()->Markers();
    const struct {
        const char* file;
        const char* reason;
    } bad[] = {
        {"bad-instrument-unknown.fretloom", ": \u201cbanjo5\u201d is not an instrument ("},
        {"bad-bass4-six-strings.fretloom", ": \u201cstrings\u201d must list 4 notes, string 1 first, for the Bass, 4 strings."},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.file);
        // The message box is answered with Ok and its text is recorded, which the checks below
        // read back.
        Answers ok(QMessageBox::Ok);
        EXPECT_FALSE(window->Find<gui::SessionFiles>()->Open(QStringLiteral(FRETLOOM_BOARDS_DIR "/") + QLatin1String(b.file)));
        EXPECT_TRUE(ok.Asked());
        EXPECT_TRUE(ok.messages.value(0).startsWith(QStringLiteral("Could not open \u201c"))) << ok.messages.value(0).toStdString();
        EXPECT_TRUE(ok.messages.value(0).contains(QString::fromUtf8(b.reason))) << ok.messages.value(0).toStdString();
        EXPECT_EQ(document.Snapshot(), before);
        EXPECT_EQ(Board()->Markers(), shown);
        // The seven-string board is still shown after the refused file.
        EXPECT_TRUE(StringListBox(7)->isVisible());
    }
}

}  // namespace
}  // namespace fretloom::guitest
