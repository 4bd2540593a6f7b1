// Boards as files keep them, the names the command line reads, and the texts it prints.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/sessionstate.h"
#include "fixture.h"
#include "music/detection.h"
#include "music/names.h"
#include "music/session.h"
#include "music/terminal.h"

using namespace fretloom;
using music::Mark;

namespace {

// Note indices count semitones upward from Ab, so A is 1, B is 3, C is 4 and G is 11; only the
// notes these tests use are named.
constexpr music::NoteIndex Ab = 0, A = 1, B = 3, C = 4, D = 6, E = 8, G = 11;
// These are the indices FindScale returns for "Major (Ionian)" and "Pentatonic Minor", as the
// Names test below checks.
constexpr music::ScaleIndex kMajor = 42, kPentatonicMinor = 56;

// Reads one character per note, starting at index 0 (Ab), so ".t..t......." colours both A and C
// as tonic. Any character other than 's' or 't' means plain. The pattern is indexed without a
// bound check, so it needs at least as many characters as NoteMarks has entries.
music::NoteMarks Marks(const std::string& pattern)  // . plain, s selected, t tonic, in note order
{
    music::NoteMarks m{};
    for (std::size_t n = 0; n < m.size(); ++n)
        m[n] = pattern[n] == 's' ? Mark::Selected : pattern[n] == 't' ? Mark::Tonic : Mark::Plain;
    return m;
}

TEST(PlanBoard, RefusesBoardsThatNoEventsShow)
{
    // Each case is a session the planner must refuse. For example, "ss.s.s.st..." on the major
    // preset in E selects Ab A B Db Eb with tonic E, and leaves out Gb, which E major needs.
    struct Case {
        const char* why;
        music::ScaleIndex scale;
        const char* marks;
        const char* detected;
    };
    // Key E throughout: E major is E Gb Ab A B Db Eb.
    const Case cases[] = {
        {"two tonic colours", music::kCustomScale, ".t..t.......", ""},
        {"a preset with a note of its scale missing", kMajor, "ss.s.s.st...", ""},
        {"a preset with a note outside its scale", kMajor, "ss.s.s.st.ss", ""},
        {"a tonic colour on a preset's board away from its key", kMajor, "ss.s.t.ss.s.", ""},
        {"a caption no detection shows", music::kCustomScale, "............", "Dorian!"},
        {"a caption of a scale hidden by a later one with its notes", music::kCustomScale, "............", "Bhairava"},
        {"a caption other than that of the coloured tonic", music::kCustomScale, ".t..s.s.s..s", "Dorian"},
        {"a caption with toggled notes and no tonic", music::kCustomScale, ".s..s.......", "No Perfect Match"},
        {"every note selected on a preset without its key's colour", 10, "ssssssssssss", ""},
    };
    // Each case starts from a default Session, so only the scale, the marks and the caption differ
    // between cases. A refusal must carry an error text and an empty step list together.
    for (const Case& c : cases) {
        music::Session s;
        s.scale = c.scale;
        s.marks = Marks(c.marks);
        s.detected = c.detected;
        const music::BoardPlan plan = music::PlanBoard(s);
        EXPECT_FALSE(plan.error.empty()) << c.why;
        EXPECT_TRUE(plan.steps.empty()) << c.why;
    }
}

// The toggles and Clear as the form runs them: a toggle while a named scale is shown first returns
// the scale list to Custom Scale, which leaves every note plain, then flips its note.
music::NoteSet RunSteps(music::NoteSet now, bool namedScale, const std::vector<music::BoardStep>& steps)
{
    for (const music::BoardStep& step : steps) {
        if (step.kind == music::BoardStep::Kind::Clear) {
            // Clear empties the selection whether or not a named scale was shown, and it does not
            // reset the named flag.
            now = {};
        } else {
            EXPECT_EQ(step.kind, music::BoardStep::Kind::Toggle);
            // std::exchange returns the old flag and stores false. So only the first toggle after
            // a named scale empties the set, and every later toggle flips its note on top of the
            // earlier ones.
            if (std::exchange(namedScale, false))
                now = {};
            now = now.Toggled(step.value);
        }
    }
    return now;
}

TEST(PlanSelection, ReachesEverySelectionFromAnyWithTheFewestEvents)
{
    // The starts are empty, full, the set {0, 2, 4, 5, 7, 9, 11}, and every 97th twelve-bit
    // pattern from 1 (1, 98, 195 and on, 43 patterns). Each start is run with and without a named
    // scale against every one of the 4096 possible selections.
    std::vector<music::NoteSet> starts{music::NoteSet{}, music::NoteSet::All(), music::NoteSet{0, 2, 4, 5, 7, 9, 11}};
    for (unsigned bits = 1; bits < 4096; bits += 97)
        starts.push_back(music::NoteSet::FromBits(bits));
    for (const music::NoteSet now : starts)
        for (const bool named : {false, true})
            for (unsigned bits = 0; bits < 4096; ++bits) {
                const music::NoteSet wanted = music::NoteSet::FromBits(bits);
                const std::vector<music::BoardStep> steps = music::PlanSelection(now, named, wanted);
                // Replaying the planned steps through RunSteps must land exactly on the wanted
                // set, whichever start and named flag were used.
                ASSERT_EQ(RunSteps(now, named, steps), wanted) << now.Bits() << " to " << bits << (named ? " from a scale" : "");
                // Nothing to do, one Clear, or one toggle per note that differs (every wanted note
                // while a scale is shown, since the first toggle starts anew).
                const std::size_t fewest = now == wanted ? 0
                                           : wanted.Empty() ? 1
                                           : named          ? static_cast<std::size_t>(wanted.Count())
                                                            : static_cast<std::size_t>(((now - wanted) | (wanted - now)).Count());
                // Take {A, C} to {C, E}. Without a scale this is two toggles, A off and E on. With
                // a scale shown it is also two, since the first toggle clears and then C and E go
                // on. Because equality is tested first, empty to empty needs no steps even from a
                // named scale. ASSERT ends the test at the first wrong pair.
                ASSERT_EQ(steps.size(), fewest) << now.Bits() << " to " << bits;
            }
}

// For each scale from kFirstNamedScale on, SelectionWithCaption must return notes that
// DetectScales captions with exactly that scale's report name. Scales whose note set a later scale
// repeats get nothing and are skipped.
TEST(SelectionWithCaption, GivesASelectionThatDetectionNamesSoAndNothingForOtherTexts)
{
    int named = 0;
    for (music::ScaleIndex i = music::kFirstNamedScale; i < music::kScaleCount; ++i) {
        const auto name = music::Scale(i).reportName;
        const auto offsets = music::SelectionWithCaption(name);
        if (!offsets)
            continue;
        ++named;
        EXPECT_EQ(music::OutcomeCaption(music::DetectScales(*offsets)), name);
    }
    // 57 distinct sets of notes among the 71 scales, each named by the last scale that has it.
    EXPECT_EQ(named, 57);
    EXPECT_FALSE(music::SelectionWithCaption("Bhairava")) << "Gypsy, later in the list, has its notes";
    ASSERT_TRUE(music::SelectionWithCaption(music::kNoPerfectMatch));
    // Matching is exact. Lower-case "dorian" is refused, unlike FindScale, which ignores case.
    for (const char* other : {"", "Selected Tonic Is Not In Scale", "Custom Scale", "dorian"})
        EXPECT_FALSE(music::SelectionWithCaption(other)) << other;
}

// ParseNoteName takes a letter and at most one # or b, in any case. So "BB" reads as Bb (2), "a#"
// also reads as 2, and "C#" and "Db" both read as 5.
TEST(Names, NotesAreReadAsFlatsOrSharpsInAnyCase)
{
    struct Case {
        const char* text;
        int note;  // -1: refused
    };
    const Case cases[] = {{"Ab", Ab}, {"ab", Ab}, {"G#", Ab}, {"g#", Ab}, {"A", A},   {"a#", 2}, {"BB", 2},
                          {"C#", 5},  {"Db", 5},  {"d#", 7},  {"F#", 10}, {"gb", 10}, {"E", E},  {"H", -1},
                          {"E#", -1}, {"Cb", -1}, {"", -1},   {"Abb", -1}, {"A ", -1}, {"#", -1}};
    // E#, Cb, H, a trailing space and a doubled flat are all refused, even where the sound exists
    // under another name. value_or(-1) lets the table mark refusals with -1.
    for (const Case& c : cases) {
        const auto note = music::ParseNoteName(c.text);
        EXPECT_EQ(note.value_or(-1), c.note) << '"' << c.text << '"';
    }
    // The accepted names give both spellings of each black key and only natural spellings of the
    // white keys.
    EXPECT_EQ(music::AcceptedNoteNames(), "Ab A A# Bb B C C# Db D D# Eb E F F# Gb G G#");
}

TEST(Names, ScalesByListOrReportNameAndPresetsByName)
{
    // FindScale accepts either the list name or the report name, in any case. A bare "Major" is
    // not found, so there is no prefix matching.
    EXPECT_EQ(music::FindScale("Major (Ionian)"), kMajor);
    EXPECT_EQ(music::FindScale("major scale"), kMajor) << "the report's name";
    EXPECT_EQ(music::FindScale("PENTATONIC MINOR"), kPentatonicMinor);
    EXPECT_EQ(music::FindScale("Phyrgian"), 58) << "the report's own spelling";
    EXPECT_FALSE(music::FindScale("Major"));
    // Tuning presets are also found by name regardless of case. "Custom Tuning" is preset 0.
    EXPECT_EQ(music::FindTuningPreset("dropped d"), 4);
    EXPECT_EQ(music::FindTuningPreset("Custom Tuning"), 0);
    EXPECT_FALSE(music::FindTuningPreset("Drop D"));
}

TEST(BoardText, NamesEveryFretUnderItsNumberAndMarksTheSelection)
{
    const music::Tuning standard{E, B, G, D, A, E};
    // The marks make A the tonic and select the other A pentatonic minor notes, C D E G.
    music::NoteMarks marks = music::PresetMarks(A, music::Scale(kPentatonicMinor).offsets);
    // The first flag chooses sharp names and the second colour; the coloured call below shows
    // both. With both off, selected notes are bracketed and the tonic is shown in angle brackets.
    const std::string text = music::BoardText(standard, marks, false, false);
    std::vector<std::string> lines;
    // Every line ends in '\n', so the split yields all seven lines: the fret numbers, then strings
    // 1 to 6.
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[1].substr(0, 29), "1 |[E] || F  | Gb |[G] | Ab |");
    EXPECT_EQ(lines[5].substr(0, 12), "5 |<A> || Bb");
    // Every fret number stands over the names of its column: cells four wide, a bar between them
    // and two at the nut.
    for (int fret = 0; fret <= 24; ++fret) {
        // Column arithmetic. "1 |" takes columns 0 to 2, so fret 0's cell starts at 3. Four
        // characters plus the double bar at the nut put fret 1 at 9, and each later fret adds four
        // characters and one bar. Fret 12 therefore starts at 9 + 55 = 64, with its number at 65
        // and 66.
        const std::size_t cell = fret == 0 ? 3 : 9 + 5 * static_cast<std::size_t>(fret - 1);
        const std::string number = std::to_string(fret);
        EXPECT_EQ(lines[0].substr(cell + 1, 2), std::string(2 - number.size(), ' ') + number) << "fret " << fret;
        const std::string name(music::NoteName(music::NoteAtFret(E, fret), false));
        EXPECT_EQ(lines[6].substr(cell + 1, name.size()), name) << "fret " << fret;
    }
    // With colour off the text holds no ANSI escape sequence at all.
    EXPECT_EQ(text.find('\x1b'), std::string::npos);

    const std::string coloured = music::BoardText(standard, marks, true, true);
    // These are standard ANSI SGR codes: 1 is bold, 94 bright blue for the tonic, 31 red for
    // selected notes, and 0 resets after each cell.
    EXPECT_NE(coloured.find("\x1b[1;94m<A> \x1b[0m"), std::string::npos);
    EXPECT_NE(coloured.find("\x1b[1;31m[C] \x1b[0m"), std::string::npos);
    EXPECT_NE(coloured.find(" A# "), std::string::npos) << "sharp names";
}

// Every view of the window, in the terminal: each label under its fret's number on the row of its
// string, the string numbers on the nut's side, and string 6 on top when the strings are flipped.
TEST(BoardText, TurnsAndLabelsTheBoardAsTheViewDoes)
{
    struct Row {
        const char* name;
        bool leftHanded;
        bool lowStringOnTop;
        music::Labels labels;
    };
    const Row rows[] = {
        {"as designed", false, false, music::Labels::NoteNames},
        {"left-handed, degrees", true, false, music::Labels::Degrees},
        {"low string on top, intervals", false, true, music::Labels::Intervals},
        {"both, intervals", true, true, music::Labels::Intervals},
    };
    // This is a dropped tuning: string 6 is D, so its row differs from the other E string.
    const music::Tuning dropped{E, B, G, D, A, D};
    const music::NoteMarks marks = music::PresetMarks(A, music::Scale(kPentatonicMinor).offsets);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const music::BoardView view{row.labels, row.leftHanded, row.lowStringOnTop, std::nullopt};
        // A is passed as the note that degree and interval labels count from.
        const std::string text = music::BoardText(dropped, marks, false, false, view, A);
        std::vector<std::string> lines;
        for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            lines.push_back(text.substr(start, end - start));
        const bool labelled = row.labels != music::Labels::NoteNames;
        // A labelled view adds a title line above the fret numbers, which shifts every later line
        // down by one.
        ASSERT_EQ(lines.size(), labelled ? 8u : 7u);
        if (labelled) {
            EXPECT_EQ(lines[0], row.labels == music::Labels::Intervals ? "Intervals from A" : "Degrees from A");
        }
        const std::string& numbers = lines[labelled ? 1 : 0];
        for (int r = 1; r <= 6; ++r) {
            // With the low string on top, row 1 shows string 6 and row 6 shows string 1.
            const int string = row.lowStringOnTop ? 7 - r : r;
            const std::string& line = lines[static_cast<std::size_t>(r) + (labelled ? 1 : 0)];
            const std::string number = std::to_string(string);
            // The string number stands on the nut's side: first on the line normally, last when
            // left-handed.
            EXPECT_EQ(row.leftHanded ? line.substr(line.size() - 1) : line.substr(0, 1), number) << "row " << r;
            for (int fret = 0; fret <= 24; ++fret) {
                const std::string digits = (fret < 10 ? " " : "") + std::to_string(fret);
                // The search key is the two-wide number padded with spaces, such as "  5 " for
                // fret 5. The last column, fret 24 or fret 0 when left-handed, ends the line and
                // has no trailing space. The label starts where the number does, one past the
                // leading space.
                const std::size_t at = numbers.find(" " + digits + (fret == (row.leftHanded ? 0 : 24) ? "" : " "));
                ASSERT_NE(at, std::string::npos) << "fret " << fret;
                // Tunings are indexed from string 1, so the string's note sits at index string -
                // 1.
                const music::NoteIndex note = music::NoteAtFret(dropped[static_cast<std::size_t>(string - 1)], fret);
                const std::string label(labelled ? music::RelativeLabel(row.labels, note, A) : music::NoteName(note, false));
                EXPECT_EQ(line.substr(at + 1, label.size()), label) << "string " << string << ", fret " << fret;
            }
        }
    }

    // Outside the fret window the colours stay and turn faint; inside they stay bold.
    music::BoardView window;
    // This fret window runs from 5 to 8. A on string 1 falls at fret 5, inside the window, and at
    // fret 17, outside it.
    window.fretWindow = music::FretWindow{5, 8};
    const std::string coloured = music::BoardText(dropped, marks, false, true, window, A);
    // This drops the fret-number line so the searches look only at string rows.
    const std::string top = coloured.substr(coloured.find('\n') + 1);
    EXPECT_NE(top.find("|\x1b[1;94m<A> \x1b[0m|"), std::string::npos) << "fret 5 of string 1";
    EXPECT_NE(top.find("|\x1b[2;94m<A> \x1b[0m|"), std::string::npos) << "fret 17 of string 1";
    // Plain notes outside the window are also wrapped in the faint code, 2.
    EXPECT_NE(top.find("|\x1b[2m F  \x1b[0m|"), std::string::npos) << "fret 1 of string 1";
    // Without colour, the window leaves the text byte for byte as if there were no view.
    EXPECT_EQ(music::BoardText(dropped, marks, false, false, window, A), music::BoardText(dropped, marks, false, false))
        << "without colour nothing marks the window";
}

using DetectionText = fretloom::test::LoadedForm;

// The command line's detection against the results window's own lines, blank lines left out.
TEST_F(DetectionText, IsWhatTheResultsWindowShows)
{
    // The selections include a single note, a triad and an empty selection, so the caption-only
    // output is compared too.
    const std::initializer_list<int> selections[] = {{A, C, D, E, G}, {C}, {C, E, G}, {Ab, B, D}, {}};
    for (const auto& selection : selections) {
        // Each selection is built from a cleared board in the form, and the same notes are
        // collected into a NoteSet for the command-line side.
        Press(form.cmdClear);
        Toggle(selection);
        music::NoteSet set;
        for (int n : selection)
            set = set.With(n);
        for (int tonic = 0; tonic < 12; ++tonic) {
            Detect(tonic);
            // The expected text is the caption line followed by each non-blank result line, each
            // ending in a newline.
            std::string shown = form.Results().lblScale.caption + "\n";
            for (const std::string& line : form.Results().Lines())
                if (!line.empty())
                    shown += line + "\n";
            ASSERT_EQ(music::DetectionText(set, tonic), shown) << "tonic " << tonic;
        }
    }
}

}  // namespace
