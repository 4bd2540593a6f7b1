// The rules of the board's view options: labels counted from a reference note, which note that
// is, where pieces stand on a mirrored or flipped board, the fret window and its dimmed colour,
// and a chord laid over the board.

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "app/colors.h"
#include "app/frmmain.h"
#include "music/boardview.h"
#include "music/catalogue.h"
#include "music/fretboard.h"
#include "music/notes.h"
#include "music/shapes.h"
#include "music/terminal.h"

using namespace fretloom;
using music::BoardView;
using music::FretWindow;

namespace {

// Interval names indexed by the number of semitones above the reference, 0 through 11. The loop
// below reads them with the wrapped distance.
constexpr std::array<const char*, 12> kIntervals = {"R", "m2", "M2", "m3", "M3", "P4",
                                                    "TT", "P5", "m6", "M6", "m7", "M7"};
// The same twelve distances as scale-degree names, in the same index order as kIntervals.
constexpr std::array<const char*, 12> kDegrees = {"1", "b2", "2", "b3", "3", "4", "b5", "5", "b6", "6", "b7", "7"};

// Every note from every reference: the label names the distance upwards, wrapping past G.
TEST(RelativeLabel, EveryNoteFromEveryReference)
{
    // Covers all 144 note and reference pairs. Worked: note 1 from reference 4 gives (1 - 4 + 12)
    // % 12 = 9, so "M6" and "6". The + 12 keeps the distance non-negative, because C++ % keeps the
    // sign of a negative left operand.
    for (int reference = 0; reference < 12; ++reference) {
        for (int note = 0; note < 12; ++note) {
            const int up = (note - reference + 12) % 12;
            EXPECT_EQ(music::RelativeLabel(music::Labels::Intervals, note, reference), kIntervals[up])
                << "note " << note << " from " << reference;
            EXPECT_EQ(music::RelativeLabel(music::Labels::Degrees, note, reference), kDegrees[up])
                << "note " << note << " from " << reference;
            // With note names chosen, every pair gets an empty relative label.
            EXPECT_EQ(music::RelativeLabel(music::Labels::NoteNames, note, reference), "");
        }
    }
    // Rows a guitarist checks by ear: from A (1), C (4) is a minor third, Ab (0) a major seventh.
    EXPECT_EQ(music::RelativeLabel(music::Labels::Intervals, 4, 1), "m3");
    // From A (1), Ab (0) is (0 - 1 + 12) % 12 = 11 semitones up, which is the last entry, "M7".
    EXPECT_EQ(music::RelativeLabel(music::Labels::Intervals, 0, 1), "M7");
    EXPECT_EQ(music::RelativeLabel(music::Labels::Degrees, 7, 1), "b5") << "Eb (7) is six semitones above A";
    // The bare label functions take a raw distance: -1 must come out as 11 and 19 as 7, so both
    // reduce modulo 12 and handle negatives.
    EXPECT_EQ(music::IntervalLabel(-1), "M7") << "distances wrap below the reference too";
    EXPECT_EQ(music::DegreeLabel(19), "5");
}

// The rows pin the rule. The key is the reference only when a key is given (not -1) and the scale
// is a named one. Otherwise the tonic is the reference, and there is none when the tonic is -1
// too. The last row shows that key 0 is a real note, not "no key".
TEST(LabelReference, KeyWhileANamedScaleIsShownElseTheTonic)
{
    constexpr int kMajor = 42;
    const struct {
        const char* what;
        int key, scale, tonic;
        std::optional<int> reference;
    } rows[] = {
        {"named scale: the key", 4, kMajor, 1, 4},
        {"last named scale", 4, music::kScaleCount - 1, 1, 4},
        {"Custom Scale: the tonic", 4, music::kCustomScale, 1, 1},
        {"scale list empty: the tonic", 4, -1, 1, 1},
        {"named scale without a key: the tonic", -1, kMajor, 1, 1},
        {"nothing to count from", -1, music::kCustomScale, -1, std::nullopt},
        {"tonic list empty, no scale", 4, music::kCustomScale, -1, std::nullopt},
        {"note 0 is a note", 0, kMajor, 5, 0},
    };
    for (const auto& r : rows)
        EXPECT_EQ(music::LabelReference(r.key, r.scale, r.tonic), r.reference) << r.what;
}

// Left-Handed mirrors each piece across the client area: what was leftmost is rightmost, nothing
// leaves the area, and mirroring twice gives the design back.
TEST(MirroredGeometry, LeftHandedReversesTheFretColumnsInsideTheWindow)
{
    // Left-handed is on and the rows are not flipped.
    const BoardView left{music::Labels::NoteNames, true, false, std::nullopt};
    // The mirror must span exactly the main window's client width, or mirrored pieces would fall
    // outside it. This is checked at compile time.
    static_assert(music::kMirrorWidth == app::frmMain::kClientWidth);
    for (int f = 0; f <= 24; ++f) {
        // Each fret column is mirrored as a piece one marker wide, so both of its edges must stay
        // inside the area.
        const int at = music::ViewLeft(left, music::FretColumnLeft(f), music::kMarkerWidth);
        SCOPED_TRACE("fret " + std::to_string(f));
        EXPECT_GE(at, 0);
        EXPECT_LE(at + music::kMarkerWidth, music::kMirrorWidth);
        // Mirroring is its own inverse: applying it to its result gives back the designed column.
        EXPECT_EQ(music::ViewLeft(left, at, music::kMarkerWidth), music::FretColumnLeft(f));
        if (f > 0) {
            // The columns run the other way: each higher fret now lies left of the one below it.
            EXPECT_LT(at, music::ViewLeft(left, music::FretColumnLeft(f - 1), music::kMarkerWidth));
        }
        // A default BoardView does not mirror, so the left comes back unchanged.
        EXPECT_EQ(music::ViewLeft(BoardView{}, music::FretColumnLeft(f), music::kMarkerWidth), music::FretColumnLeft(f));
    }
    // The headstock (0..870) ends at the right edge; a tuning list (0..600) stands on it there.
    EXPECT_EQ(music::ViewLeft(left, 0, 870), 15360 - 870);
    EXPECT_EQ(music::ViewLeft(left, 0, 600), 15360 - 600);
}

TEST(MirroredGeometry, LowStringOnTopTradesTheRowsAndTurnsTheBandOver)
{
    // Only low-string-on-top is on here.
    const BoardView flipped{music::Labels::NoteNames, false, true, std::nullopt};
    const struct {
        int string, row;
    } rows[] = {{1, 6}, {2, 5}, {3, 4}, {4, 3}, {5, 2}, {6, 1}};
    for (const auto& r : rows) {
        EXPECT_EQ(music::ViewRow(flipped, r.string), r.row) << "string " << r.string;
        // A flipped string's top is the top of the row it moves to, so the flipped view reuses the
        // designed row positions.
        EXPECT_EQ(music::ViewStringTop(flipped, r.string), music::StringRowTop(r.row)) << "string " << r.string;
        EXPECT_EQ(music::ViewStringTop(BoardView{}, r.string), music::StringRowTop(r.string));
    }
    // A picture as tall as the band keeps its place; a piece at the band's top goes to its bottom.
    EXPECT_EQ(music::ViewPictureTop(flipped, music::kBoardTop, music::kBoardHeight), music::kBoardTop);
    EXPECT_EQ(music::ViewPictureTop(flipped, music::kBoardTop, 100), music::kBoardTop + music::kBoardHeight - 100);
}

// A valid window lies within frets 0..24, has its low end below its high end, and spans 4 to 7
// frets counting both ends. For example, {5, 8} spans 4 and {0, 7} spans 8.
TEST(FretWindow, FourToSevenFretsWithinTheBoard)
{
    const struct {
        const char* what;
        FretWindow w;
        bool valid;
    } rows[] = {
        {"a position", {5, 8}, true},       {"at the nut", {0, 3}, true},
        {"at the end", {21, 24}, true},     {"seven frets", {0, 6}, true},
        {"eight frets", {0, 7}, false},     {"three frets", {5, 7}, false},
        {"past fret 24", {22, 25}, false},  {"below the nut", {-1, 2}, false},
        {"reversed", {8, 5}, false},        {"one fret", {5, 5}, false},
    };
    for (const auto& r : rows)
        EXPECT_EQ(music::IsFretWindow(r.w), r.valid) << r.what;

    const std::optional<FretWindow> window = FretWindow{5, 8};
    for (int f = 0; f <= 24; ++f) {
        // Both ends are inclusive, so frets 5 and 8 count as inside.
        EXPECT_EQ(music::InFretWindow(window, f), f >= 5 && f <= 8) << "fret " << f << ": both ends inside";
        // With no window every fret counts as inside, so the window dims nothing.
        EXPECT_TRUE(music::InFretWindow(std::nullopt, f)) << "no window dims nothing";
    }
}

TEST(FretWindow, DimmedMarkersKeepTheirHue)
{
    const struct {
        app::Color colour, dimmed;
    } rows[] = {{app::ColorPlain, 0x00666666}, {app::ColorSelected, 0x00000066}, {app::ColorTonic, 0x00663333}};
    for (const auto& r : rows)
        EXPECT_EQ(music::DimmedColour(r.colour), r.dimmed) << std::hex << r.colour;
}

// Dm7 (D F A C) and its open shape xx0211, string 1 first.
constexpr music::NoteIndex D = 6, F = 9, A = 1, C = 4, E = 8, G = 11;
// Written xx0211 from the low string, the shape is stored from string 1: 1, 1, 2, 0, then the two
// muted low strings.
const std::vector<int> kDm7Open = {1, 1, 2, 0, music::kMuted, music::kMuted};

// An empty shape gives a tones-only overlay. Otherwise the frets follow the string 1 first order
// of kDm7Open.
music::ChordOverlay Dm7(std::vector<int> shape = {})
{
    return {D, music::NoteSet{D, F, A, C}, "Dm7", std::move(shape)};
}

TEST(ChordOverlay, DimsWhatTheChordLeavesOutAndTheFretWindowStillComesFirst)
{
    BoardView tones;
    tones.chord = Dm7();
    BoardView shape;
    shape.chord = Dm7(kDm7Open);
    BoardView windowAndShape = shape;
    // This view copies shape and adds the 5..8 window, so the window is its only difference.
    windowAndShape.fretWindow = FretWindow{5, 8};
    BoardView off = shape;
    // The chord and shape stay, but the chord no longer dims anything.
    off.dimOutsideChord = false;
    using music::Dimming;
    // The rows fix the order of the checks. The window comes first: C on string 2 fret 1 is a
    // shape fret, yet it reports OutsideFretWindow. The chord-tone test comes before the shape: E
    // on string 1 fret 0 is off the shape too, yet it reports NotChordTone. A muted string has no
    // fret on the shape, so every fret on it is off the shape.
    const struct {
        const char* what;
        const BoardView& view;
        int string, fret;
        music::NoteIndex note;
        Dimming dimming;
    } rows[] = {
        {"designed view: nothing", BoardView{}, 3, 7, E, Dimming::None},
        {"a chord tone anywhere", tones, 3, 7, D, Dimming::None},
        {"not a chord tone", tones, 1, 0, E, Dimming::NotChordTone},
        {"the shape's fret", shape, 2, 1, C, Dimming::None},
        {"a chord tone off the shape", shape, 2, 10, A, Dimming::OffShape},
        {"a muted string", shape, 6, 10, D, Dimming::OffShape},
        {"the shape's open string", shape, 4, 0, D, Dimming::None},
        {"not a tone, on no shape fret", shape, 1, 0, E, Dimming::NotChordTone},
        {"outside the window before the chord", windowAndShape, 2, 1, C, Dimming::OutsideFretWindow},
        {"inside the window, off the shape", windowAndShape, 2, 6, F, Dimming::OffShape},
        {"dimming off: the chord dims nothing", off, 1, 0, E, Dimming::None},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(music::DimmingOf(r.view, r.string, r.fret, r.note), r.dimming) << r.what;
        // Dimmed is the yes/no form: true for every Dimming other than None.
        EXPECT_EQ(music::Dimmed(r.view, r.string, r.fret, r.note), r.dimming != Dimming::None) << r.what;
    }
    BoardView offWithWindow = windowAndShape;
    offWithWindow.dimOutsideChord = false;
    // String 1 fret 0 is outside 5..8, so the window still dims it after the chord's dimming is
    // turned off.
    EXPECT_TRUE(music::Dimmed(offWithWindow, 1, 0, E)) << "turning the chord's dimming off keeps the window's";
    EXPECT_EQ(BoardView{}, BoardView{}) << "no overlay in the designed view";
    EXPECT_FALSE(BoardView{}.chord.has_value());
}

TEST(ChordOverlay, LabelsCountFromTheChordRoot)
{
    constexpr int kMajor = 42;
    BoardView view;
    // Without a chord, the key/scale/tonic rule holds: key C with a named scale gives C.
    EXPECT_EQ(music::LabelReference(view, C, kMajor, E), C) << "without a chord, as before";
    EXPECT_EQ(music::LabelReference(view, -1, music::kCustomScale, -1), std::nullopt);
    view.chord = Dm7();
    // A chord overrides that rule: its root D is the reference whatever the key, scale and tonic
    // are.
    EXPECT_EQ(music::LabelReference(view, C, kMajor, E), D);
    EXPECT_EQ(music::LabelReference(view, -1, music::kCustomScale, -1), D) << "the root needs no key or tonic";
    EXPECT_EQ(music::LabelsCaption(music::Labels::Intervals, *music::LabelReference(view, C, kMajor, E), false),
              "Intervals from D");
}

// Valid means the root is a note (0..11) among the tones, and the shape is empty or has one entry
// per string (six unless given). Each entry is a fret up to 24 or -1 for muted.
TEST(ChordOverlay, ValidOnlyWithTheRootAmongItsTonesAndAFretOrMuteOnEachString)
{
    const struct {
        const char* what;
        music::ChordOverlay chord;
        bool valid;
    } rows[] = {
        {"tones alone", Dm7(), true},
        {"an open shape", Dm7(kDm7Open), true},
        {"a shape at the last fret", Dm7({24, 24, 24, 24, 24, 24}), true},
        {"root not among the tones", {E, music::NoteSet{D, F, A, C}, "Dm7", {}}, false},
        {"root not a note", {12, music::NoteSet{D}, "D", {}}, false},
        {"five strings", Dm7({1, 1, 2, 0, -1}), false},
        {"seven strings", Dm7({1, 1, 2, 0, -1, -1, -1}), false},
        {"past fret 24", Dm7({25, 1, 2, 0, -1, -1}), false},
        {"below the mute", Dm7({1, 1, 2, 0, -2, -1}), false},
    };
    for (const auto& r : rows)
        EXPECT_EQ(music::IsChordOverlay(r.chord), r.valid) << r.what;
    // The second argument is the string count, so a four-entry shape is valid on a four-string
    // board.
    EXPECT_TRUE(music::IsChordOverlay(Dm7({1, 1, 2, 0}), 4)) << "any number of strings the board has";
}

TEST(ChordOverlay, CaptionNamesTheChordItsShapeAndTheScale)
{
    const struct {
        const char* key;
        const char* scale;
        std::vector<int> shape;
        const char* caption;
    } rows[] = {
        {"C", "Major (Ionian)", {}, "Chord tones of Dm7 in C Major (Ionian)"},
        {"", "", {}, "Chord tones of Dm7"},
        {"C", "", {}, "Chord tones of Dm7"},
        {"C", "Major (Ionian)", kDm7Open, "Dm7 shape xx0211 in C Major (Ionian)"},
        {"", "", {10, 10, 10, 12, 12, -1}, "Dm7 shape x-12-12-10-10-10"},
    };
    // The caption names a scale only when both the key and the scale are non-empty. A shape prints
    // lowest string first, with single digits run together. Any fret above 9 switches to
    // dash-separated form, as in x-12-12-10-10-10.
    for (const auto& r : rows)
        EXPECT_EQ(music::ChordOverlayCaption("Dm7", r.key, r.scale, r.shape), r.caption);
}

// A chord chosen from a key's chords belongs to that key and scale: it stays while they are shown,
// and its caption names them; any other chord stays whatever the board shows.
TEST(ChordOverlay, AChordOfTheKeyGoesWithItsKeyAndScale)
{
    constexpr int kMajor = 42;
    const music::ShownScale cMajor{C, kMajor};
    music::ChordOverlay ofKey = Dm7();
    // Marks the overlay as a chord chosen from C major's chords.
    ofKey.scale = cMajor;
    const struct {
        const char* what;
        std::optional<music::ShownScale> shown;
        bool keptOfKey;
    } rows[] = {
        {"the same key and scale", cMajor, true},
        {"another key", music::ShownScale{D, kMajor}, false},
        {"another scale", music::ShownScale{C, kMajor + 1}, false},
        {"notes picked by hand", std::nullopt, false},
    };
    for (const auto& r : rows) {
        // ofKey stays only while exactly C with this scale is shown. Another key, another scale or
        // hand-picked notes drop it.
        EXPECT_EQ(music::KeepsChord(ofKey, r.shown), r.keptOfKey) << r.what;
        // A chord without an attached scale stays whatever is shown.
        EXPECT_TRUE(music::KeepsChord(Dm7(), r.shown)) << r.what << ": a chord of the selection stays";
    }
    EXPECT_EQ(music::ShownScaleOf(C, kMajor), cMajor);
    // There is no shown scale for a custom scale or a missing key. This is why hand-picked notes
    // drop ofKey.
    EXPECT_EQ(music::ShownScaleOf(C, music::kCustomScale), std::nullopt);
    EXPECT_EQ(music::ShownScaleOf(-1, kMajor), std::nullopt);

    EXPECT_EQ(music::ChordOverlayCaption(ofKey, false), "Chord tones of Dm7 in C Major (Ionian)");
    EXPECT_EQ(music::ChordOverlayCaption(Dm7(), false), "Chord tones of Dm7");
    ofKey.scale = music::ShownScale{C, music::kCustomScale};
    // Attaching the custom scale makes the overlay invalid, since no named scale goes with it.
    EXPECT_FALSE(music::IsChordOverlay(ofKey)) << "a chord of no named scale";
}

TEST(ChordOverlay, CompactFretsReadBackAsWritten)
{
    // Round trips single-digit, dash-separated, four-string and all-muted frets.
    for (const std::vector<int>& frets : {kDm7Open, std::vector<int>{0, 1, 0, 2, 3, -1},
                                          std::vector<int>{10, 10, 11, 12, 12, 10}, std::vector<int>{24, -1, 0, 9},
                                          std::vector<int>{-1, -1, -1, -1, -1, -1}}) {
        const std::string text = music::CompactFrets(frets);
        EXPECT_EQ(music::ParseCompactFrets(text), frets) << text;
    }
    // An upper-case X also means muted, and the text is read lowest string first into string 1
    // first order.
    EXPECT_EQ(music::ParseCompactFrets("X32010"), (std::vector<int>{0, 1, 0, 2, 3, -1}));
    // Rejected: empty text, stray letters or spaces, dashes at either end or doubled, a fret
    // beyond the board, and a letter inside the dashed form.
    for (const char* bad : {"", "x3201a", "x32 10", "x-10-", "-x-10", "x--10", "x-100-1", "x-1a-1"})
        EXPECT_EQ(music::ParseCompactFrets(bad), std::nullopt) << '"' << bad << '"';
}

// The terminal's board draws faint exactly the cells the rule dims; with every note selected,
// every cell is coloured, so each dimmed cell shows as one faint escape.
TEST(ChordOverlay, TerminalBoardDimsTheSameCells)
{
    // The open notes of the six strings, string 1 first.
    const std::vector<music::NoteIndex> standard = {E, 3, G, D, A, E};
    music::NoteMarks marks{};
    // With every note selected every cell is coloured. Each dimmed cell then yields exactly one
    // faint sequence, so the two counts can be compared.
    marks.fill(music::Mark::Selected);
    for (const std::vector<int>& shape : {std::vector<int>{}, kDm7Open}) {
        BoardView view;
        view.chord = Dm7(shape);
        int dimmed = 0;
        // Counts the dimmed cells over frets 0..kLastFret on each string, using the note that
        // string sounds there. Each bool adds 0 or 1.
        for (int s = 1; s <= 6; ++s)
            for (int f = 0; f <= music::kLastFret; ++f)
                dimmed += music::Dimmed(view, s, f, music::NoteAtFret(standard[static_cast<std::size_t>(s - 1)], f));
        const std::string text = music::BoardText(standard, marks, false, true, view, D);
        std::size_t faint = 0;
        // Restarting the search one past each hit counts every occurrence.
        for (std::size_t at = text.find("\x1b[2;31m"); at != std::string::npos; at = text.find("\x1b[2;31m", at + 1))
            ++faint;
        // The message gives the shape size, 0 or 6, to tell which view failed.
        EXPECT_EQ(faint, static_cast<std::size_t>(dimmed)) << shape.size();
        // Keeps the test from passing with both counts at zero.
        EXPECT_GT(dimmed, 0);
    }
    // String 2 of the open shape: only fret 1 (C) stands out.
    BoardView view;
    view.chord = Dm7(kDm7Open);
    const std::string text = music::BoardText(standard, marks, false, true, view, D);
    // Finds string 2's row by its prefix, which must exist before the line is cut out.
    const std::size_t row = text.find("\n2 ");
    ASSERT_NE(row, std::string::npos);
    const std::string line = text.substr(row + 1, text.find('\n', row + 1) - row - 1);
    EXPECT_NE(line.find("\x1b[1;31m[C]"), std::string::npos) << line;
    // Looks for a second bold bracketed cell after the C. There must be none, since on string 2
    // the shape frets only fret 1.
    EXPECT_EQ(line.find("\x1b[1;31m[", line.find("\x1b[1;31m[C]") + 1), std::string::npos) << "one bold cell: " << line;
}

}  // namespace
