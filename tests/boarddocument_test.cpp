// The board document: one notification per user event, per batch, per new view and per restore;
// listeners that come and go; the snapshot and restore of a whole board.

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "app/boarddocument.h"
#include "app/colors.h"
#include "app/selection.h"
#include "music/catalogue.h"
#include "music/instruments.h"

using namespace fretloom;

namespace {

// Each test starts from a loaded document with one listener that appends every BoardChange to
// seen. The listener lasts as long as following holds its Subscription, so assigning an empty one
// silences it.
class Document : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc.Load();
        following = doc.Subscribe([this](const app::BoardChange& change) { seen.push_back(change); });
    }
    // Counts the notifications whose form flag is set, each bool adding 0 or 1.
    int FormChanges() const
    {
        int n = 0;
        for (const app::BoardChange& c : seen)
            n += c.form;
        return n;
    }

    app::BoardDocument doc;
    // Declared after doc, so it is initialised from a document that is already constructed. Moved
    // above doc, it would bind to a member not yet built.
    app::frmMain& form = doc.DesignedForm();
    std::vector<app::BoardChange> seen;
    app::BoardDocument::Subscription following;
};

// Three user events give exactly three notifications, each for the form only, and three more
// revisions. One of the events has a six-list cascade and one is pressed straight on the form.
TEST_F(Document, EachUserEventNotifiesOnceWhateverItsCascade)
{
    const auto revision = doc.Revision();
    doc.Choose(form.cboPresets, music::kStandardTuning);  // six string lists follow, each re-placing its notes
    doc.Press(form.NoteToggle(4));
    form.Press(form.cmdDetectScale);  // straight on the form: the document hears of it all the same
    ASSERT_EQ(seen.size(), 3u);
    for (const app::BoardChange& c : seen)
        EXPECT_TRUE(c.form && !c.view);
    EXPECT_EQ(doc.Revision(), revision + 3);
}

// The inner batch and the SetView inside the outer batch all fold into one notification at the
// outermost end, with both the form and view flags set.
TEST_F(Document, ABatchNotifiesOnceAtItsEndAndBatchesNest)
{
    doc.Batch([&] {
        doc.Choose(form.cboKey, 1);
        doc.Batch([&] { doc.Choose(form.cboScales, 1); });
        EXPECT_TRUE(seen.empty()) << "nothing is told before the outermost batch ends";
        music::BoardView intervals;
        intervals.labels = music::Labels::Intervals;
        doc.SetView(intervals);
    });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].form && seen[0].view);

    doc.Batch([] {});
    EXPECT_EQ(seen.size(), 1u) << "a batch that changed nothing tells nothing";
}

// Setting the same view twice returns true both times but notifies only once. A FretWindow of 3 to
// 12 is refused: SetView returns false, keeps the old view and tells no one.
TEST_F(Document, ANewViewNotifiesOnceAndAnInvalidOneIsRefused)
{
    music::BoardView view;
    view.leftHanded = true;
    EXPECT_TRUE(doc.SetView(view));
    EXPECT_TRUE(doc.SetView(view));
    ASSERT_EQ(seen.size(), 1u) << "the same view again is no change";
    EXPECT_TRUE(seen[0].view && !seen[0].form);

    music::BoardView wrong = view;
    wrong.fretWindow = music::FretWindow{3, 12};
    EXPECT_FALSE(doc.SetView(wrong));
    EXPECT_EQ(doc.View(), view);
    EXPECT_EQ(seen.size(), 1u);
}

// The overlay's first value is its root, 6 (D), which must be among its tones, and the shape gives
// one value per string of the six-string board, up to fret 24. Each refused case breaks one of
// these rules and notifies no one. The valid overlay is stored as given and kept in the snapshot.
TEST_F(Document, AChordOverlayIsTakenOnlyWithAShapeForEachStringOnTheBoard)
{
    music::BoardView view;
    view.chord = music::ChordOverlay{6, music::NoteSet{6, 9, 1, 4}, "Dm7", {1, 1, 2, 0, -1, -1}};
    const struct {
        const char* what;
        std::vector<int> shape;
        music::NoteSet tones;
    } refused[] = {
        {"five strings", {1, 1, 2, 0, -1}, view.chord->tones},
        {"a fret past 24", {1, 1, 2, 25, -1, -1}, view.chord->tones},
        {"the root left out of the tones", {}, music::NoteSet{9, 1, 4}},
    };
    for (const auto& r : refused) {
        music::BoardView wrong;
        wrong.chord = music::ChordOverlay{6, r.tones, "Dm7", r.shape};
        EXPECT_FALSE(doc.SetView(wrong)) << r.what;
    }
    EXPECT_TRUE(seen.empty()) << "a refused view tells nothing";
    EXPECT_TRUE(doc.SetView(view));
    EXPECT_EQ(doc.View(), view);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(doc.Snapshot().view, view) << "a board file keeps the overlay";
}

// A shape's frets mean nothing on another instrument's strings, even on as many of them; choosing
// the same instrument again keeps it, as retuning does.
TEST_F(Document, AnotherInstrumentLetsTheShapeGoAndKeepsTheChord)
{
    // The ukulele takes a four-value shape. Choosing the ukulele again leaves the view, shape
    // included, unchanged.
    const music::Instrument& ukulele = *music::FindInstrument("ukulele");
    doc.ChooseInstrument(ukulele);
    music::BoardView view;
    view.chord = music::ChordOverlay{4, music::NoteSet{4, 8, 11}, "C", {3, 0, 0, 0}};
    ASSERT_TRUE(doc.SetView(view));
    doc.ChooseInstrument(ukulele);
    EXPECT_EQ(doc.View(), view);
    for (const char* id : {"bass4", "guitar6"}) {
        doc.ChooseInstrument(*music::FindInstrument(id));
        ASSERT_TRUE(doc.View().chord) << id;
        EXPECT_TRUE(doc.View().chord->shape.empty()) << id;
        EXPECT_EQ(doc.View().chord->tones, view.chord->tones) << id;
    }
}

// other lives in a unique_ptr so that the dropping listener can destroy it in the middle of a
// notification. The second listener counts only the first press; once reset, the second press no
// longer reaches it, while the fixture's listener hears both presses.
TEST_F(Document, ListenersThatGoAreNotCalledEvenWhenTheyGoDuringANotification)
{
    int second = 0;
    auto other = std::make_unique<app::BoardDocument::Subscription>();
    *other = doc.Subscribe([&](const app::BoardChange&) { ++second; });
    // The first listener drops the second one while the document is telling them both.
    auto dropping = doc.Subscribe([&](const app::BoardChange&) { other.reset(); });
    doc.Press(form.cmdClear);
    doc.Press(form.cmdClear);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(FormChanges(), 2);

    // Emptying following ends the fixture's listener, so the third press adds nothing to seen.
    following = {};
    doc.Press(form.cmdClear);
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(Document, TheSelectionIsWhatTheMarkersShow)
{
    for (int note : {1, 4, 6})
        doc.Press(form.NoteToggle(note));
    EXPECT_EQ(doc.Selection(), (music::NoteSet{1, 4, 6}));
    EXPECT_EQ(doc.Selection(), app::SelectedNotes(form));
}

// Restore returns an empty string on success. All of the other board's choices arrive as one
// notification with both flags, and the snapshot comes back equal.
TEST_F(Document, ARestoreShowsTheWholeBoardWithOneNotification)
{
    app::BoardDocument other;
    other.Load();
    other.Choose(other.DesignedForm().cboPresets, 4);
    other.Choose(other.DesignedForm().cboKey, 3);
    other.Choose(other.DesignedForm().cboScales, 5);
    other.Choose(other.DesignedForm().cboTonic, 3);
    other.Press(other.DesignedForm().cmdDetectScale);
    other.Press(other.DesignedForm().cmdEnharmonics);
    music::BoardView view;
    view.labels = music::Labels::Degrees;
    view.fretWindow = music::FretWindow{5, 9};
    other.SetView(view);
    const music::Session wanted = other.Snapshot();

    EXPECT_EQ(doc.Restore(wanted), "");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].form && seen[0].view);
    EXPECT_EQ(doc.Snapshot(), wanted);
}

// No event can mark two tonics, so Restore returns a non-empty message, notifies no one and leaves
// the snapshot as it was.
TEST_F(Document, ASessionNoEventsCanShowChangesNothing)
{
    const music::Session before = doc.Snapshot();
    music::Session impossible = before;
    impossible.marks[0] = music::Mark::Tonic;
    impossible.marks[1] = music::Mark::Tonic;  // two tonics at once
    EXPECT_NE(doc.Restore(impossible), "");
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(doc.Snapshot(), before);
}

// The state is what the designed controls show, read once after each change; the operations run
// the designed events, so a random run of them keeps the two the same.
TEST_F(Document, TheStateIsWhatTheControlsShowAfterEveryOperation)
{
    // The fixed seed makes every run follow the same 400 operations, and pick returns 0 to n - 1
    // by modulo.
    std::mt19937 random(25);
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int step = 0; step < 400; ++step) {
        const auto before = doc.Revision();
        switch (pick(9)) {
        case 0: doc.ToggleNote(pick(12)); break;
        // Any value below 4096 is a set of the twelve notes, so every selection can come up.
        case 1: doc.SetSelection(music::NoteSet::FromBits(static_cast<unsigned>(pick(4096)))); break;
        case 2: doc.ShowScale(pick(12), pick(music::kScaleCount)); break;
        case 3: doc.ChooseTonic(pick(12)); break;
        // Detecting and closing the results each notify, which is why each step allows up to two
        // revisions.
        case 4: doc.DetectScale(); doc.CloseResults(); break;
        case 5: doc.SetSharpNames(pick(2) == 1); break;
        case 6: doc.ChoosePreset(pick(5)); break;
        // The string number runs from 1 to 6, matching StringList.
        case 7: doc.TuneString(1 + pick(6), pick(12)); break;
        case 8: doc.ClearSelection(); break;
        }
        const app::BoardState& state = doc.State();
        ASSERT_LE(doc.Revision(), before + 2) << "one notification per operation (two for detect and close)";
        ASSERT_EQ(state.selection, app::SelectedNotes(form));
        ASSERT_EQ(state.key, form.cboKey.ListIndex());
        ASSERT_EQ(state.scale, form.cboScales.ListIndex());
        ASSERT_EQ(state.tonic, form.cboTonic.ListIndex());
        ASSERT_EQ(state.shown, music::ShownScaleOf(state.key, state.scale));
        ASSERT_EQ(state.sharp, form.SharpNames);
        ASSERT_EQ(state.detected, form.lblScale.caption);
        for (int s = 1; s <= 6; ++s)
            ASSERT_EQ(state.tuning[static_cast<std::size_t>(s - 1)], form.StringList(s).ListIndex());
        // Six strings times frets 0 to 24 gives 150 markers.
        ASSERT_EQ(state.markers.size(), 6u * 25u) << "a marker on every fret of every string";
    }
}

TEST_F(Document, SetSelectionMakesExactlyTheNotesWithOneNotification)
{
    doc.ShowScale(4, 42);  // C major coloured: the first note picked starts a new selection
    seen.clear();
    // Coming from a shown scale, the new set also returns the scale list to Custom Scale. Each
    // call notifies once, however many toggles it needs.
    doc.SetSelection(music::NoteSet{1, 4, 8});
    EXPECT_EQ(doc.Selection(), (music::NoteSet{1, 4, 8}));
    EXPECT_EQ(form.cboScales.ListIndex(), music::kCustomScale);
    doc.SetSelection(music::NoteSet{4, 8, 11});  // one note goes, one comes: two toggles
    EXPECT_EQ(doc.Selection(), (music::NoteSet{4, 8, 11}));
    doc.SetSelection(music::NoteSet{4, 8, 11});
    doc.SetSelection({});
    EXPECT_TRUE(doc.Selection().Empty());
    EXPECT_EQ(seen.size(), 3u) << "one per change, none for the same selection again";
}

// A chord laid over the board from the chords of the key belongs to that key and scale: when the
// board stops showing them, the chord goes with them, in the same notification. A chord named from
// the selected notes stays until it is cleared.
TEST_F(Document, AChordOfTheKeyGoesWithItsKeyAndScale)
{
    constexpr int kMajor = 42;
    doc.ShowScale(4, kMajor);
    // The chord is tied to C major, ShownScale{4, kMajor}, which the board shows at this point, so
    // SetChord takes it.
    music::ChordOverlay dm{6, music::NoteSet{6, 9, 1}, "Dm", {}, music::ShownScale{4, kMajor}};
    ASSERT_TRUE(doc.SetChord(dm));
    seen.clear();
    // Clearing returns the scale list to Custom Scale, so the chord goes in the same single
    // notification, which carries both flags.
    doc.ClearSelection();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].form && seen[0].view);
    EXPECT_FALSE(doc.View().chord) << "Clear returned the scale list to Custom Scale";
    // Selecting 4, 8 and 11 (C, E, G) by hand does not bring the chord back.
    for (int note : {4, 8, 11})
        doc.ToggleNote(note);
    EXPECT_FALSE(doc.View().chord);

    doc.ShowScale(4, kMajor);
    ASSERT_TRUE(doc.SetChord(dm));
    // A new key stops showing the chord's key and scale, so the chord is dropped and the same
    // overlay is then refused.
    doc.ChooseKey(6);
    EXPECT_FALSE(doc.View().chord) << "another key";
    EXPECT_FALSE(doc.SetChord(dm)) << "a chord of a key and scale the board does not show";

    // Without a scale, the chord outlives a clear and a different scale.
    music::ChordOverlay ofSelection = dm;
    ofSelection.scale.reset();
    ASSERT_TRUE(doc.SetChord(ofSelection));
    doc.ClearSelection();
    doc.ShowScale(1, kMajor + 3);
    EXPECT_EQ(doc.View().chord, ofSelection);
}

// Retune needs one note per string, each from 0 to 11. Three notes are too few, 12 is past the
// range, and neither call tells anyone. The loaded tuning is Down One Step, so Standard is a
// change: it notifies once, and State shows it as given.
TEST_F(Document, RetuningTakesANoteForEachStringOrNothing)
{
    EXPECT_FALSE(doc.Retune({4, 11, 7}));
    EXPECT_FALSE(doc.Retune({8, 3, 11, 6, 1, 12}));
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(doc.Retune({8, 3, 11, 6, 1, 8}));
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(doc.State().tuning, (std::vector<int>{8, 3, 11, 6, 1, 8}));
}

// Converting each of the three marks to a colour and back must give the same mark.
TEST(Colours, MarkOfIsTheInverseOfColorOf)
{
    for (music::Mark mark : {music::Mark::Plain, music::Mark::Selected, music::Mark::Tonic})
        EXPECT_EQ(app::MarkOf(app::ColorOf(mark)), mark);
}

}  // namespace
