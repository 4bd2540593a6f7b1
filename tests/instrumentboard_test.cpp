// The board of every instrument: rows that never overlap, the form's markers on the right strings
// and frets, the presets list, and the document and board files carrying the instrument.
#include <gtest/gtest.h>

#include <set>

#include "app/boarddocument.h"
#include "app/colors.h"
#include "app/selection.h"
#include "fixture.h"
#include "music/boardview.h"
#include "music/fretboard.h"
#include "music/instruments.h"
#include "music/pitch.h"

namespace fretloom {
namespace {

using music::Instrument;

constexpr int kListHeight = 315;  // a tuning list's height, in twips

// The six-string rows must equal a default-constructed BoardRows, so the designed layout is the
// one a plain value holds. Then every string count from kFewestStrings to kMostStrings is checked:
// its rows must fit between the preset lists above and the toggles below, and each string must own
// its own slots.
TEST(BoardRows, SixStringsStandAsDesignedAndNoBoardOverlapsItsNeighbours)
{
    EXPECT_EQ(music::RowsOf(6), music::BoardRows{});
    for (int strings = music::kFewestStrings; strings <= music::kMostStrings; ++strings) {
        SCOPED_TRACE(strings);
        const music::BoardRows r = music::RowsOf(strings);
        // Each row is taller than a tuning list and than a marker, so neither touches the next.
        EXPECT_GE(r.rowPitch, kListHeight);
        EXPECT_GE(r.rowPitch, music::kMarkerHeight);
        // Adding a list's height to the last string's row top gives the lowest point the tuning
        // lists reach. The check two lines down lets it end at most 60 below the board's bottom
        // edge.
        const int lastRowBottom = music::StringRowTop(strings, strings) + kListHeight;
        EXPECT_GE(music::StringRowTop(1, strings), r.boardTop);
        EXPECT_LE(lastRowBottom, r.boardTop + r.boardHeight + 60) << "the lists stay on the headstock's band";
        // Above the fret numbers stand the preset lists (bottom 5115), below the board the toggles (8520).
        EXPECT_GE(r.fretNumberTop, 5115);
        // The fret-number row, one marker high, may reach at most one unit into the board's top.
        // Any further and it would cover string 1's row.
        EXPECT_LE(r.fretNumberTop + music::kMarkerHeight, r.boardTop + 1);
        EXPECT_LT(r.boardTop + r.boardHeight, 8520);
        EXPECT_LT(lastRowBottom, 8520);
        // The slots of every string are its own, and string 1 owns the detection slot's run.
        std::set<int> slots;
        // Each slot must map back to the string that lists it. Collecting the slots in a set then
        // proves that no two strings share one: the set's size must be kRunsPerString for every
        // string.
        for (int s = 1; s <= strings; ++s)
            for (int slot : music::SlotsOfString(s, strings)) {
                EXPECT_EQ(music::StringOfSlot(slot, strings), s);
                slots.insert(slot);
            }
        EXPECT_EQ(static_cast<int>(slots.size()), music::kRunsPerString * strings);
        // The first slot past the last string's run maps to string 0. That is the value the board
        // uses for a slot that stands on no string.
        EXPECT_EQ(music::StringOfSlot(music::kRunsPerString * strings, strings), 0) << "past the strings";
    }
}

class InstrumentBoard : public test::LoadedForm {};

// Every string of every instrument in every preset: one marker per fret, of the note it sounds, on
// the string's row; nothing else on the board.
TEST_F(InstrumentBoard, EveryPresetOfEveryInstrumentPlacesOneMarkerPerStringAndFret)
{
    for (const Instrument& instrument : music::Instruments()) {
        form.ChooseInstrument(instrument);
        const int strings = instrument.Strings();
        ASSERT_EQ(form.Strings(), strings);
        const std::vector<std::string_view> presets = music::PresetList(instrument);
        ASSERT_EQ(form.cboPresets.items(), std::vector<std::string>(presets.begin(), presets.end()));
        // The list's first entry is not one of instrument.presets, so preset p sits at index p +
        // 1. The start preset therefore shows at start + 1, and the loop below chooses preset p
        // the same way.
        EXPECT_EQ(form.cboPresets.ListIndex(), instrument.start + 1) << "its first tuning is shown";
        for (std::size_t p = 0; p < instrument.presets.size(); ++p) {
            SCOPED_TRACE(std::string(instrument.id) + " " + std::string(instrument.presets[p].name));
            Choose(form.cboPresets, static_cast<int>(p) + 1);
            const std::vector<music::NoteIndex> notes = music::NotesOf(instrument.presets[p]);
            std::set<std::tuple<int, int>> seen;
            for (int note = 0; note < music::kNoteCount; ++note)
                for (int slot = 0; slot < music::kMostMarkerSlots; ++slot) {
                    const app::Label& m = form.Markers(note)[static_cast<std::size_t>(slot)];
                    // Markers at or past OffBoardLeft are parked off the board, and only those are
                    // skipped. Every marker still on the board must stand on a real string, sound
                    // its note and sit on its string's row.
                    if (m.left >= music::OffBoardLeft)
                        continue;
                    const int string = music::StringOfSlot(slot, strings);
                    ASSERT_GE(string, 1) << "slot " << slot << " stands on no string";
                    const int fret = music::FretAtLeft(m.left);
                    // The fret's note is the open string's note plus the fret, wrapped at 12. For
                    // example, an open note of 7 played at fret 5 gives (7 + 5) % 12 = 0, so the
                    // marker found there must belong to note 0.
                    EXPECT_EQ((notes[static_cast<std::size_t>(string - 1)] + fret) % 12, note);
                    EXPECT_EQ(m.top, music::StringRowTop(string, strings));
                    EXPECT_TRUE(seen.emplace(string, fret).second) << "string " << string << " fret " << fret;
                }
            // Together with the duplicate check above, a count of strings times kFretColumnCount
            // means every string and fret pair has exactly one marker.
            EXPECT_EQ(static_cast<int>(seen.size()), strings * music::kFretColumnCount);
            for (int s = 1; s <= music::kMostStrings; ++s)
                EXPECT_EQ(form.StringList(s).left < music::OffBoardLeft, s <= strings) << "list of string " << s;
            const auto open = app::OpenStringsOf(form);
            ASSERT_TRUE(open);
            EXPECT_EQ(open->pitches, std::vector<int>(instrument.presets[p].pitches.begin(),
                                                      instrument.presets[p].pitches.end()));
        }
    }
}

TEST_F(InstrumentBoard, TheSelectionOutlivesTheInstrumentAndTheGuitarComesBackAsDesigned)
{
    app::frmMain designed;
    designed.Load();
    Toggle({1, 4, 6});
    Detect(1);
    const music::NoteSet selected = app::SelectedNotes(form);
    // The five-string bass adds a fifth string. The selection is a NoteSet that must come through
    // the instrument change unchanged.
    form.ChooseInstrument(*music::FindInstrument("bass5"));
    EXPECT_EQ(app::SelectedNotes(form), selected);
    Toggle(8);  // a toggle reaches the markers of the fifth string too
    for (const auto& marker : form.Markers(8))
        EXPECT_EQ(marker.foreColor, app::ColorSelected);
    // Toggling note 8 again restores the board, so the comparison with the freshly loaded designed
    // form below starts from the same selection.
    Toggle(8);
    form.ChooseInstrument(music::DesignedGuitar());
    EXPECT_EQ(form.cboPresets.items(), designed.cboPresets.items());
    // Coming back to the guitar selects its start preset, not the preset that was last shown.
    EXPECT_EQ(form.cboPresets.ListIndex(), music::kDownOneStep);
    for (int s = 1; s <= 6; ++s) {
        EXPECT_EQ(form.StringList(s).ListIndex(), designed.StringList(s).ListIndex());
        EXPECT_EQ(form.StringList(s).top, designed.StringList(s).top);
    }
    for (int note = 0; note < music::kNoteCount; ++note)
        for (int slot = 0; slot < music::kMostMarkerSlots; ++slot) {
            const auto& a = form.Markers(note)[static_cast<std::size_t>(slot)];
            const auto& b = designed.Markers(note)[static_cast<std::size_t>(slot)];
            EXPECT_EQ(std::tie(a.left, a.top), std::tie(b.left, b.top)) << note << " " << slot;
        }
    EXPECT_EQ(form.Image3.top, designed.Image3.top);
    EXPECT_EQ(form.Image3.height, designed.Image3.height);
}

TEST(InstrumentDocument, SnapshotAndRestoreCarryTheInstrumentAndRefuseABadOne)
{
    app::BoardDocument document;
    document.Load();
    document.ChooseInstrument(*music::FindInstrument("ukulele"));
    document.Choose(document.DesignedForm().StringList(4), 5);  // the fourth string to Db
    const music::Session ukulele = document.Snapshot();
    EXPECT_EQ(ukulele.instrument, "ukulele");
    EXPECT_EQ(ukulele.strings, (std::vector<music::NoteIndex>{1, 8, 4, 5}));

    app::BoardDocument other;
    other.Load();
    EXPECT_EQ(other.Restore(ukulele), "");
    EXPECT_EQ(other.Snapshot(), ukulele);

    // A refused Restore returns its reason and must leave the revision and the snapshot untouched.
    // The two refusals tried here are an unknown instrument and one string too many.
    const std::uint64_t revision = other.Revision();
    music::Session bad = ukulele;
    bad.instrument = "banjo";
    EXPECT_EQ(other.Restore(bad), "there is no instrument \"banjo\"");
    bad = ukulele;
    bad.strings.push_back(3);
    EXPECT_EQ(other.Restore(bad), "the Ukulele has 4 strings, not 5");
    EXPECT_EQ(other.Revision(), revision) << "nothing changed";
    EXPECT_EQ(other.Snapshot(), ukulele);
}

TEST(InstrumentDocument, AShapeForOtherStringsIsLetGoAndTheChordStays)
{
    app::BoardDocument document;
    document.Load();
    music::BoardView view;
    view.chord = music::ChordOverlay{4, music::NoteSet{}.With(4).With(8).With(11), "C", {-1, 3, 2, 0, 1, 0}};
    ASSERT_TRUE(document.SetView(view));
    // Changing instrument keeps the chord's root, notes and symbol. It drops a fingering shape
    // that was made for a different number of strings.
    document.ChooseInstrument(*music::FindInstrument("mandolin"));
    ASSERT_TRUE(document.View().chord);
    EXPECT_TRUE(document.View().chord->shape.empty());
    EXPECT_EQ(document.View().chord->symbol, "C");
    view.chord->shape = {0, 2, 3, 0, 1, 0};
    // SetView refuses a shape whose length differs from the instrument's string count, so a
    // six-fret shape fails on the mandolin.
    EXPECT_FALSE(document.SetView(view)) << "six frets for four strings";
}

}  // namespace
}  // namespace fretloom
