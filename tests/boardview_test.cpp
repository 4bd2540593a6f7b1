// The rules of the board's view options: labels counted from a reference note, which note that
// is, where pieces stand on a mirrored or flipped board, the fret window and its dimmed colour.

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "app/colors.h"
#include "app/frmmain.h"
#include "music/boardview.h"
#include "music/catalogue.h"
#include "music/fretboard.h"

using namespace fretloom;
using music::BoardView;
using music::FretWindow;

namespace {

constexpr std::array<const char*, 12> kIntervals = {"R", "m2", "M2", "m3", "M3", "P4",
                                                    "TT", "P5", "m6", "M6", "m7", "M7"};
constexpr std::array<const char*, 12> kDegrees = {"1", "b2", "2", "b3", "3", "4", "b5", "5", "b6", "6", "b7", "7"};

// Every note from every reference: the label names the distance upwards, wrapping past G.
TEST(RelativeLabel, EveryNoteFromEveryReference)
{
    for (int reference = 0; reference < 12; ++reference) {
        for (int note = 0; note < 12; ++note) {
            const int up = (note - reference + 12) % 12;
            EXPECT_EQ(music::RelativeLabel(music::Labels::Intervals, note, reference), kIntervals[up])
                << "note " << note << " from " << reference;
            EXPECT_EQ(music::RelativeLabel(music::Labels::Degrees, note, reference), kDegrees[up])
                << "note " << note << " from " << reference;
            EXPECT_EQ(music::RelativeLabel(music::Labels::NoteNames, note, reference), "");
        }
    }
    // Rows a guitarist checks by ear: from A (1), C (4) is a minor third, Ab (0) a major seventh.
    EXPECT_EQ(music::RelativeLabel(music::Labels::Intervals, 4, 1), "m3");
    EXPECT_EQ(music::RelativeLabel(music::Labels::Intervals, 0, 1), "M7");
    EXPECT_EQ(music::RelativeLabel(music::Labels::Degrees, 7, 1), "b5") << "Eb (7) is six semitones above A";
    EXPECT_EQ(music::IntervalLabel(-1), "M7") << "distances wrap below the reference too";
    EXPECT_EQ(music::DegreeLabel(19), "5");
}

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
    const BoardView left{music::Labels::NoteNames, true, false, std::nullopt};
    static_assert(music::kMirrorWidth == app::frmMain::kClientWidth);
    for (int f = 0; f <= 24; ++f) {
        const int at = music::ViewLeft(left, music::FretColumnLeft(f), music::kMarkerWidth);
        SCOPED_TRACE("fret " + std::to_string(f));
        EXPECT_GE(at, 0);
        EXPECT_LE(at + music::kMarkerWidth, music::kMirrorWidth);
        EXPECT_EQ(music::ViewLeft(left, at, music::kMarkerWidth), music::FretColumnLeft(f));
        if (f > 0) {
            EXPECT_LT(at, music::ViewLeft(left, music::FretColumnLeft(f - 1), music::kMarkerWidth));
        }
        EXPECT_EQ(music::ViewLeft(BoardView{}, music::FretColumnLeft(f), music::kMarkerWidth), music::FretColumnLeft(f));
    }
    // The headstock (0..870) ends at the right edge; a tuning list (0..600) stands on it there.
    EXPECT_EQ(music::ViewLeft(left, 0, 870), 15360 - 870);
    EXPECT_EQ(music::ViewLeft(left, 0, 600), 15360 - 600);
}

TEST(MirroredGeometry, LowStringOnTopTradesTheRowsAndTurnsTheBandOver)
{
    const BoardView flipped{music::Labels::NoteNames, false, true, std::nullopt};
    const struct {
        int string, row;
    } rows[] = {{1, 6}, {2, 5}, {3, 4}, {4, 3}, {5, 2}, {6, 1}};
    for (const auto& r : rows) {
        EXPECT_EQ(music::ViewRow(flipped, r.string), r.row) << "string " << r.string;
        EXPECT_EQ(music::ViewStringTop(flipped, r.string), music::StringRowTop(r.row)) << "string " << r.string;
        EXPECT_EQ(music::ViewStringTop(BoardView{}, r.string), music::StringRowTop(r.string));
    }
    // A picture as tall as the band keeps its place; a piece at the band's top goes to its bottom.
    EXPECT_EQ(music::ViewPictureTop(flipped, music::kBoardTop, music::kBoardHeight), music::kBoardTop);
    EXPECT_EQ(music::ViewPictureTop(flipped, music::kBoardTop, 100), music::kBoardTop + music::kBoardHeight - 100);
}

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
        EXPECT_EQ(music::InFretWindow(window, f), f >= 5 && f <= 8) << "fret " << f << ": both ends inside";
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

}  // namespace
