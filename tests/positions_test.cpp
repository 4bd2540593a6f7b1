#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "music/catalogue.h"
#include "music/instruments.h"
#include "music/pitch.h"
#include "music/positions.h"
#include "music/terminal.h"

using namespace fretloom::music;

namespace {

constexpr NoteIndex A = 1, C = 4, D = 6, E = 8, G = 11;
constexpr int kMajor = 42;        // "Major (Ionian)"
constexpr int kMinorPenta = 56;   // "Pentatonic Minor"

using Cells = std::set<std::pair<int, int>>;  // string, fret

Cells CellsOf(const Position& p)
{
    Cells cells;
    for (const PositionNote& n : p.notes)
        cells.insert({n.string, n.fret});
    return cells;
}

std::vector<int> Pitches(const InstrumentTuning& tuning) { return {tuning.pitches.begin(), tuning.pitches.end()}; }

std::vector<int> Standard() { return Pitches(DesignedGuitar().Standard()); }

// Every tuning of every instrument, by name.
std::vector<std::pair<std::string, std::vector<int>>> EveryTuning()
{
    std::vector<std::pair<std::string, std::vector<int>>> tunings;
    for (const Instrument& i : Instruments())
        for (auto list : {i.presets, i.morePresets})
            for (const InstrumentTuning& t : list)
                tunings.push_back({std::string(i.id) + " " + std::string(t.name), Pitches(t)});
    return tunings;
}

// The fingering rule of positions.h, checked from the outside: on each string some base fret b holds
// every fretted note within b - 1 .. b + 4 with finger clamp(f - b + 1, 1, 4); open strings take none.
::testing::AssertionResult FingeredByTheRule(const Position& p)
{
    std::map<int, std::vector<PositionNote>> byString;
    for (const PositionNote& n : p.notes) {
        if (n.fret == 0 && n.finger != 0)
            return ::testing::AssertionFailure() << "an open string takes finger " << n.finger;
        if (n.fret > 0)
            byString[n.string].push_back(n);
    }
    for (const auto& [string, notes] : byString) {
        bool fits = false;
        for (int b = 1; b <= 25 && !fits; ++b)
            fits = std::all_of(notes.begin(), notes.end(), [b](const PositionNote& n) {
                return n.fret >= b - 1 && n.fret <= b + 4 && n.finger == std::clamp(n.fret - b + 1, 1, 4);
            });
        if (!fits)
            return ::testing::AssertionFailure() << "string " << string << " of " << p.name << " at " << p.first
                                                 << " has no hand that fingers it so";
    }
    return ::testing::AssertionSuccess();
}

// What every search must hold for scale on key over these strings, system by system.
void CheckSearch(NoteIndex key, ScaleIndex scale, const std::vector<int>& pitches, const PositionOptions& options,
                 const std::string& where)
{
    SCOPED_TRACE(where + ", " + std::string(Scale(scale).listName) + " on " + std::to_string(key) + ", system " +
                 std::string(PositionSystemWord(options.system)) + ", stretch " + std::to_string(options.stretch));
    const NoteSet notes = Scale(scale).offsets.Transposed(key);
    const PositionSearch search = ScalePositions(key, Scale(scale).offsets, pitches, options);
    if (search.positions.empty()) {
        // Only CAGED has none, off standard tuning, and only an empty scale none in any system.
        EXPECT_FALSE(search.reason.empty());
        EXPECT_TRUE(notes.Empty() || (options.system == PositionSystem::Caged && !StandardTransposition(pitches)));
        return;
    }
    const int strings = static_cast<int>(pitches.size());
    const auto noteAt = [&](int string, int fret) { return NoteOfPitch(pitches[static_cast<std::size_t>(string - 1)] + fret); };

    Cells covered;
    std::set<int> numbers;
    for (const Position& p : search.positions) {
        numbers.insert(p.number);
        std::map<int, std::vector<int>> frets;
        for (const PositionNote& n : p.notes) {
            ASSERT_TRUE(notes.Contains(noteAt(n.string, n.fret))) << p.name << " holds a note outside the scale";
            ASSERT_TRUE(n.fret >= p.first && n.fret <= p.last && p.last <= kLastFret);
            frets[n.string].push_back(n.fret);
            covered.insert({n.string, n.fret});
        }
        ASSERT_TRUE(FingeredByTheRule(p));
        switch (options.system) {
        case PositionSystem::NotesPerString:
            for (int s = 1; s <= strings; ++s) {
                const std::vector<int>& f = frets[s];
                // Whole, exactly its count on every string; each string a run of the scale, no note skipped.
                ASSERT_TRUE(p.whole ? static_cast<int>(f.size()) == search.notesPerString
                                    : static_cast<int>(f.size()) <= search.notesPerString)
                    << p.name << " string " << s;
                for (std::size_t i = 1; i < f.size(); ++i)
                    for (int between = f[i - 1] + 1; between < f[i]; ++between)
                        ASSERT_FALSE(notes.Contains(noteAt(s, between))) << p.name << " skips a note on string " << s;
            }
            break;
        case PositionSystem::Caged:
        case PositionSystem::Span: {
            // Every scale note of its frets, which span four to six.
            const int width = p.last - p.first + 1;
            if (options.system == PositionSystem::Span) {
                ASSERT_EQ(p.last - std::max(p.first, 1) + 1, 4 + options.stretch);
            } else if (p.whole) {
                ASSERT_TRUE(width >= 4 && width <= 6) << p.name << " spans " << width;
            }
            for (int s = 1; s <= strings; ++s)
                for (int f = p.first; f <= p.last; ++f)
                    ASSERT_EQ(notes.Contains(noteAt(s, f)), std::count(frets[s].begin(), frets[s].end(), f) == 1)
                        << p.name << " string " << s << " fret " << f;
            break;
        }
        }
    }
    // Together they cover every scale note from the nut to fret 24 on every string.
    for (int s = 1; s <= strings; ++s)
        for (int f = 0; f <= kLastFret; ++f) {
            if (notes.Contains(noteAt(s, f))) {
                ASSERT_TRUE(covered.count({s, f})) << "string " << s << " fret " << f << " is in no position";
            }
        }
    // Numbers run from 1 with none left out.
    EXPECT_EQ(static_cast<int>(numbers.size()), search.patterns);
    EXPECT_EQ(*numbers.begin(), 1);
    EXPECT_EQ(*numbers.rbegin(), search.patterns);
}

// ---- Every scale, instrument and tuning

TEST(ScalePositions, EveryScaleOnEveryInstrumentAndTuningIsCoveredByPositionsThatKeepTheirRules)
{
    for (const auto& [where, pitches] : EveryTuning())
        for (ScaleIndex scale = 0; scale < kScaleCount; ++scale)
            for (NoteIndex key : {A, C, 5 /* Db */}) {
                CheckSearch(key, scale, pitches, {PositionSystem::NotesPerString}, where);
                for (int stretch = 0; stretch <= kMostStretch; ++stretch)
                    CheckSearch(key, scale, pitches, {PositionSystem::Span, PositionNumbering::FromTonic, stretch}, where);
                CheckSearch(key, scale, pitches, {PositionSystem::Caged}, where);
                if (::testing::Test::HasFatalFailure())
                    return;
            }
}

// CAGED in every key as well, where it exists: standard tuning and its transpositions.
TEST(ScalePositions, CagedBoxesCoverEveryKeyOfEveryScale)
{
    for (const char* preset : {"Standard", "Down One-Half Step", "Down One Step"})
        for (ScaleIndex scale = 0; scale < kScaleCount; ++scale)
            for (NoteIndex key = 0; key < kNoteCount; ++key) {
                CheckSearch(key, scale, Pitches(*FindPreset(DesignedGuitar(), preset)),
                            {PositionSystem::Caged, PositionNumbering::FromLowestFret}, preset);
                if (::testing::Test::HasFatalFailure())
                    return;
            }
}

TEST(ScalePositions, NotesPerStringFollowsTheScaleSize)
{
    struct Case {
        NoteSet offsets;
        int perString;
    };
    const Case cases[] = {
        {Scale(kMajor).offsets, 3},                     // seven notes
        {Scale(kMinorPenta).offsets, 2},                // five
        {Scale(71).offsets, 3},                         // whole tone: six, three within five frets
        {Scale(62).offsets, 2},                         // "Sexatonic Minor": three in a row span seven frets
        {Scale(10).offsets, 4},                         // chromatic
        {Scale(11).offsets, 4},                         // diminished, eight notes
        {Scale(22).offsets, 3},                         // "Hawaiian": four in a row span seven frets
        {Scale(2).offsets, 2},                          // the augmented triad's three notes
        {NoteSet{0}, 1},
        {NoteSet{}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NotesPerString(c.offsets), c.perString) << c.offsets.Bits();
}

// ---- The boxes teachers draw

// The notes of the scale within frets low .. high on each string of standard tuning, worked out here
// from the open strings' pitch classes (C = 0).
Cells TeachersBox(std::set<int> scale, int low, int high)
{
    const int open[] = {4, 11, 7, 2, 9, 4};  // E B G D A E, string 1 first
    Cells cells;
    for (int s = 1; s <= 6; ++s)
        for (int f = low; f <= high; ++f)
            if (scale.count((open[s - 1] + f) % 12))
                cells.insert({s, f});
    return cells;
}

// The whole placement of form that begins at fret first.
Cells CodeBox(const PositionSearch& search, char form, int first)
{
    for (const Position& p : search.positions)
        if (p.form == form && p.first == first && p.whole)
            return CellsOf(p);
    ADD_FAILURE() << "no whole " << form << " box from fret " << first;
    return {};
}

TEST(ScalePositions, CagedBoxesOfCMajorAndAMinorPentatonicAreTheTeachersBoxes)
{
    // Each box's frets counted from the root its chord form is named by, as teachers place them:
    // C major, root C on string 5 at 3 and on strings 6 and 4 at 8 and 10:
    //   C form: from three below the string-5 root to it; A form: one below it to three above (the
    //   B string's F at 6); G form: four below the string-6 root to it; E form: one below it to two
    //   above (the leading tone under the root); D form: one below the string-4 root to three above.
    const std::set<int> cMajor{0, 2, 4, 5, 7, 9, 11};
    const int c5 = 3, c6 = 8, c4 = 10;
    const PositionSearch major = ScalePositions(C, Scale(kMajor).offsets, Standard(), {PositionSystem::Caged});
    EXPECT_EQ(CodeBox(major, 'C', 0), TeachersBox(cMajor, c5 - 3, c5));
    EXPECT_EQ(CodeBox(major, 'A', 2), TeachersBox(cMajor, c5 - 1, c5 + 3));
    EXPECT_EQ(CodeBox(major, 'G', 4), TeachersBox(cMajor, c6 - 4, c6));
    EXPECT_EQ(CodeBox(major, 'E', 7), TeachersBox(cMajor, c6 - 1, c6 + 2));
    EXPECT_EQ(CodeBox(major, 'D', 9), TeachersBox(cMajor, c4 - 1, c4 + 3));
    // The open box is the open C major scale every beginner learns: E F G, A B C, D E F, G A, B C D, E F G.
    EXPECT_EQ(CodeBox(major, 'C', 0), (Cells{{6, 0}, {6, 1}, {6, 3}, {5, 0}, {5, 2}, {5, 3}, {4, 0}, {4, 2}, {4, 3},
                                             {3, 0}, {3, 2}, {2, 0}, {2, 1}, {2, 3}, {1, 0}, {1, 1}, {1, 3}}));

    // A minor pentatonic, the five boxes numbered from the root: A on string 6 at 5, on string 4 at 7,
    // on string 5 at 12. Box 1 (E form) and box 2 (D form) start at their root, box 3 (C form) three
    // below its string-5 root to one above, box 4 (A form) at its root, box 5 (G form) three below
    // the string-6 root an octave up, to it; every box two notes to a string.
    const std::set<int> aMinorPentatonic{9, 0, 2, 4, 7};
    const int a6 = 5, a4 = 7, a5 = 12;
    const PositionSearch penta = ScalePositions(A, Scale(kMinorPenta).offsets, Standard(), {PositionSystem::Caged});
    const struct {
        char form;
        int number;
        int low, high;
    } boxes[] = {{'E', 1, a6, a6 + 3}, {'D', 2, a4, a4 + 3}, {'C', 3, a5 - 3, a5 + 1}, {'A', 4, a5, a5 + 3},
                 {'A', 4, a5 - 12, a5 - 9}, {'G', 5, a6 + 12 - 3, a6 + 12}, {'G', 5, a6 - 3, a6}};
    for (const auto& box : boxes) {
        const Cells cells = CodeBox(penta, box.form, box.low);
        EXPECT_EQ(cells, TeachersBox(aMinorPentatonic, box.low, box.high)) << box.form << " at " << box.low;
        for (int s = 1; s <= 6; ++s)
            EXPECT_EQ(std::count_if(cells.begin(), cells.end(), [s](const auto& c) { return c.first == s; }), 2);
        for (const Position& p : penta.positions) {
            if (p.form == box.form) {
                EXPECT_EQ(p.number, box.number) << box.form;
            }
        }
    }
}

// The pentatonic boxes are the two-notes-per-string positions, numbered alike from the tonic.
TEST(ScalePositions, PentatonicBoxesAreItsTwoNotesPerStringPositions)
{
    const PositionSearch boxes = ScalePositions(A, Scale(kMinorPenta).offsets, Standard(), {PositionSystem::Caged});
    const PositionSearch nps = ScalePositions(A, Scale(kMinorPenta).offsets, Standard(), {});
    std::map<int, Cells> byNumber;
    for (const Position& p : nps.positions)
        if (p.whole && p.first >= 5 && p.first < 17)
            byNumber[p.number] = CellsOf(p);
    ASSERT_EQ(byNumber.size(), 5u);
    for (const Position& p : boxes.positions) {
        if (p.whole && p.first >= 5 && p.first < 17) {
            EXPECT_EQ(CellsOf(p), byNumber[p.number]) << p.name;
        }
    }
}

TEST(ScalePositions, CagedFollowsTheTuningOnlyWhenAllSixStringsMoveAlike)
{
    EXPECT_EQ(StandardTransposition(Standard()), 0);
    EXPECT_EQ(StandardTransposition(Pitches(*FindPreset(DesignedGuitar(), "Down One Step"))), -2);
    EXPECT_EQ(StandardTransposition(Pitches(*FindPreset(DesignedGuitar(), "Dropped D"))), std::nullopt);
    EXPECT_EQ(StandardTransposition(Pitches(FindInstrument("guitar7")->Standard())), std::nullopt);

    // Down one step, the boxes of D lie where standard tuning's boxes of E lie.
    const PositionSearch down = ScalePositions(D, Scale(kMajor).offsets,
                                               Pitches(*FindPreset(DesignedGuitar(), "Down One Step")), {PositionSystem::Caged});
    const PositionSearch standard = ScalePositions(E, Scale(kMajor).offsets, Standard(), {PositionSystem::Caged});
    EXPECT_EQ(down.positions, standard.positions);

    const PositionSearch dropped = ScalePositions(D, Scale(kMajor).offsets,
                                                  Pitches(*FindPreset(DesignedGuitar(), "Dropped D")), {PositionSystem::Caged});
    EXPECT_TRUE(dropped.positions.empty());
    EXPECT_NE(dropped.reason.find("standard tuning"), std::string::npos) << dropped.reason;
    const PositionSearch bass = ScalePositions(E, Scale(kMajor).offsets, Pitches(FindInstrument("bass4")->Standard()),
                                               {PositionSystem::Caged});
    EXPECT_NE(bass.reason.find("4 strings"), std::string::npos) << bass.reason;
}

// ---- Numbering and fingers

// The lowest string's first fret of each whole placement numbered 1.
std::set<int> FirstPositionStarts(const PositionSearch& search)
{
    std::set<int> starts;
    for (const Position& p : search.positions)
        if (p.number == 1 && p.whole)
            starts.insert(p.notes.front().fret);
    return starts;
}

TEST(ScalePositions, NumberingStartsAtTheTonicOrAtTheNut)
{
    const NoteSet penta = Scale(kMinorPenta).offsets;
    // From the tonic: A on the low E string; from the nut: the open E.
    EXPECT_EQ(FirstPositionStarts(ScalePositions(A, penta, Standard())), (std::set<int>{5, 17}));
    EXPECT_EQ(FirstPositionStarts(ScalePositions(A, penta, Standard(), {PositionSystem::NotesPerString,
                                                                        PositionNumbering::FromLowestFret})),
              (std::set<int>{0, 12}));
    // CAGED: the E form's box, or the box nearest the nut, the C form's in C.
    for (const auto& [numbering, form] : {std::pair{PositionNumbering::FromTonic, 'E'}, std::pair{PositionNumbering::FromLowestFret, 'C'}})
        for (const Position& p : ScalePositions(C, Scale(kMajor).offsets, Standard(), {PositionSystem::Caged, numbering}).positions) {
            if (p.number == 1) {
                EXPECT_EQ(p.form, form);
            }
        }
    // Spans are named by their fret whatever the choice.
    for (const Position& p : ScalePositions(C, Scale(kMajor).offsets, Standard(),
                                            {PositionSystem::Span, PositionNumbering::FromTonic, 1}).positions)
        EXPECT_EQ(p.name, "Position " + std::to_string(p.number));
}

std::vector<std::vector<int>> FingersByString(const Position& p)
{
    std::map<int, std::vector<int>> byString;
    for (const PositionNote& n : p.notes)
        byString[n.string].push_back(n.finger);
    std::vector<std::vector<int>> fingers;
    for (auto it = byString.rbegin(); it != byString.rend(); ++it)
        fingers.push_back(it->second);
    return fingers;
}

TEST(ScalePositions, FingersAsTeachersGiveThem)
{
    // G major, three notes a string from G on the low E: two whole steps 1 2 4, the index reaching
    // back; a half step first 1 2 4, last 1 3 4.
    const PositionSearch g = ScalePositions(G, Scale(kMajor).offsets, Standard());
    const auto first = std::find_if(g.positions.begin(), g.positions.end(),
                                    [](const Position& p) { return p.number == 1 && p.whole; });
    ASSERT_NE(first, g.positions.end());
    EXPECT_EQ(first->first, 3);
    EXPECT_EQ(FingersByString(*first), (std::vector<std::vector<int>>{{1, 2, 4}, {1, 2, 4}, {1, 2, 4}, {1, 2, 4},
                                                                       {1, 3, 4}, {1, 3, 4}}));
    // The open A minor pentatonic box: open strings take none, the hand rests at the first fret.
    const PositionSearch a = ScalePositions(A, Scale(kMinorPenta).offsets, Standard());
    const auto open = std::find_if(a.positions.begin(), a.positions.end(),
                                   [](const Position& p) { return p.first == 0 && p.whole; });
    ASSERT_NE(open, a.positions.end());
    EXPECT_EQ(FingersByString(*open),
              (std::vector<std::vector<int>>{{0, 3}, {0, 3}, {0, 2}, {0, 2}, {1, 3}, {0, 3}}));
}

TEST(ScalePositions, NeighboursShareTheNotesWhereTheyMeet)
{
    const PositionSearch boxes = ScalePositions(A, Scale(kMinorPenta).offsets, Standard());
    const auto box = [&](int number) {
        return *std::find_if(boxes.positions.begin(), boxes.positions.end(),
                             [number](const Position& p) { return p.number == number && p.whole; });
    };
    const std::vector<PositionNote> shared = SharedNotes(box(1), box(2));
    EXPECT_EQ(shared, (std::vector<PositionNote>{{6, 8, 4}, {5, 7, 3}, {4, 7, 3}, {3, 7, 3}, {2, 8, 4}, {1, 8, 4}}));
    EXPECT_TRUE(SharedNotes(box(1), box(3)).empty());
}

TEST(ScalePositions, OptionsOutsideTheirRangeAreRefused)
{
    EXPECT_THROW(ScalePositions(C, Scale(kMajor).offsets, Standard(), {PositionSystem::Span, PositionNumbering::FromTonic, 3}),
                 std::invalid_argument);
    EXPECT_THROW(ScalePositions(C, Scale(kMajor).offsets, Standard(), {PositionSystem::Span, PositionNumbering::FromTonic, 0, 25}),
                 std::invalid_argument);
    EXPECT_EQ(ParsePositionSystem("CAGED"), PositionSystem::Caged);
    EXPECT_EQ(ParsePositionSystem("boxes"), std::nullopt);
    EXPECT_EQ(ParseNumbering("Lowest"), PositionNumbering::FromLowestFret);
}

// ---- As text

TEST(ScalePositions, APositionDrawnWithItsFingers)
{
    const std::vector<NoteIndex> strings{E, 3 /* B */, G, D, A, E};
    const PositionSearch search = ScalePositions(A, Scale(kMinorPenta).offsets, Standard(), {PositionSystem::Caged});
    const auto box = std::find_if(search.positions.begin(), search.positions.end(),
                                  [](const Position& p) { return p.form == 'E'; });
    ASSERT_NE(box, search.positions.end());
    EXPECT_EQ(PositionText(strings, A, *box, false, false),
              "Position 1: E shape, frets 5-8\n"
              "     5    6    7    8          5   6   7   8\n"
              "1 |<A> |    |    |[C] |    1 | 1 |   |   | 4 |\n"
              "2 |[E] |    |    |[G] |    2 | 1 |   |   | 4 |\n"
              "3 |[C] |    |[D] |    |    3 | 1 |   | 3 |   |\n"
              "4 |[G] |    |<A> |    |    4 | 1 |   | 3 |   |\n"
              "5 |[D] |    |[E] |    |    5 | 1 |   | 3 |   |\n"
              "6 |<A> |    |    |[C] |    6 | 1 |   |   | 4 |\n");
    // The nut after fret 0, and a placement cut short says so.
    const PositionSearch open = ScalePositions(C, Scale(kMajor).offsets, Standard());
    const std::string text = PositionText(strings, C, open.positions.front(), false, false);
    EXPECT_EQ(text.substr(0, text.find('\n')), "Position 2, frets 0-3, cut short by the nut");
    EXPECT_NE(text.find("1 |[E] ||[F] |    |[G] |    1 | 0 || 1 |   | 3 |"), std::string::npos) << text;
}

}  // namespace
