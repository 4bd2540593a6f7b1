/*
 * Exercises the saved-tuning helpers without a window: checking a typed name, turning notes into
 * text and back, reading stored name and text pairs, and editing and searching the saved list.
 * Notes are indices into twelve pitch classes and every helper takes plain vectors and strings, so
 * each case sets the input beside the expected output.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "music/savedtunings.h"

using namespace fretloom::music;

namespace {

using Notes = std::vector<NoteIndex>;
// Eb and Gb get no constant here, so 7 and 10 stand bare in the rows below; sharps parse to the
// same indices as their flats, so "g#" gives Ab and "F#" gives 10.
constexpr NoteIndex Ab = 0, A = 1, Bb = 2, B = 3, C = 4, Db = 5, D = 6, E = 8, F = 9, G = 11;

// Names are compared after trimming and without regard to case, and length counts characters
// rather than bytes. Forty characters is the most allowed, and TooLong wins over Taken.
TEST(SavedTunings, NamesAreTrimmedBoundedAndUnique)
{
    const std::vector<std::string> existing = {"Open C", "Nashville"};
    const std::string forty(40, 'x');
    // Forty two-byte characters are forty characters, not eighty.
    std::string fortyAccented;
    for (int i = 0; i < 40; ++i)
        fortyAccented += "\u00e9";
    // kept is the trimmed name even when the verdict is not Fine, as the " open c " row shows.
    struct Row { std::string typed; std::string kept; TuningNameVerdict verdict; };
    const Row rows[] = {
        {"Open B", "Open B", TuningNameVerdict::Fine},
        {"  Open B\t", "Open B", TuningNameVerdict::Fine},
        {"", "", TuningNameVerdict::Empty},
        {" \t\n ", "", TuningNameVerdict::Empty},
        {forty, forty, TuningNameVerdict::Fine},
        {"  " + forty + "  ", forty, TuningNameVerdict::Fine},
        {forty + "y", forty + "y", TuningNameVerdict::TooLong},
        {fortyAccented, fortyAccented, TuningNameVerdict::Fine},
        {fortyAccented + "\u00e9", fortyAccented + "\u00e9", TuningNameVerdict::TooLong},
        {"Open C", "Open C", TuningNameVerdict::Taken},
        {" open c ", "open c", TuningNameVerdict::Taken},
        {"NASHVILLE", "NASHVILLE", TuningNameVerdict::Taken},
        {"Open C2", "Open C2", TuningNameVerdict::Fine},
        // A long name that another also has is reported as too long: that is what to fix first.
        {std::string(41, 'z'), std::string(41, 'z'), TuningNameVerdict::TooLong},
    };
    for (const Row& r : rows) {
        const TuningNameCheck check = CheckTuningName(r.typed, existing);
        EXPECT_EQ(check.name, r.kept) << '"' << r.typed << '"';
        EXPECT_EQ(check.verdict, r.verdict) << '"' << r.typed << '"';
        // TuningNameWords gives text exactly when something is wrong, so it stays empty only for
        // Fine.
        EXPECT_EQ(TuningNameWords(check).empty(), r.verdict == TuningNameVerdict::Fine) << r.typed;
    }
    // The message quotes the name as typed and trimmed, "open c", not the stored "Open C" it
    // clashed with.
    EXPECT_EQ(TuningNameWords(CheckTuningName("open c", existing)), "A saved tuning is already named \u201copen c\u201d.");
    EXPECT_EQ(TuningNameWords(CheckTuningName(std::string(41, 'z'), existing)),
              "A tuning's name may be at most 40 characters long.");
}

// Text uses flat names separated by single spaces. Parsing accepts either case, sharps and extra
// whitespace, but needs exactly the string count asked for and rejects unknown letters, suffixes,
// commas and unseparated names.
TEST(SavedTunings, TextRoundTripsAndRefusesWrongCountsAndNotes)
{
    EXPECT_EQ(TuningText(Notes{E, B, G, D, A, E}), "E B G D A E");
    EXPECT_EQ(TuningText(Notes{Ab, Db, Bb, Ab}), "Ab Db Bb Ab") << "flat names, as the tuning lists have";
    EXPECT_EQ(TuningText(Notes{}), "");
    for (int n = 0; n < kNoteCount; ++n) {
        // Each n gives four notes stepping by 5, 10 and 3 with wrap-around: n = 9 gives 9, 2, 7,
        // 0, so every note name is round-tripped in several positions.
        const Notes notes = {n, Mod12(n + 5), Mod12(n + 10), Mod12(n + 3)};
        EXPECT_EQ(ParseTuningText(TuningText(notes), 4), notes) << n;
    }

    struct Row { const char* text; int strings; std::optional<Notes> notes; };
    const Row rows[] = {
        {"E A D G", 4, Notes{E, A, D, G}},
        {"  g#  c   e a\t", 4, Notes{Ab, C, E, A}},
        {"F# Bb C# Eb F Gb G A", 8, Notes{10, Bb, Db, 7, F, 10, G, A}},
        {"E A D G", 5, std::nullopt},
        {"E A D G B", 4, std::nullopt},
        {"", 4, std::nullopt},
        {"E A H G", 4, std::nullopt},
        {"E A D G7", 4, std::nullopt},
        {"E,A,D,G", 4, std::nullopt},
        {"EADG", 4, std::nullopt},
    };
    for (const Row& r : rows)
        EXPECT_EQ(ParseTuningText(r.text, r.strings), r.notes) << '"' << r.text << "\" for " << r.strings;
}

// Bad entries are dropped silently and the rest keep their order. Names are trimmed, and an entry
// goes if its name is empty, longer than 40 characters or equal, ignoring case, to an earlier kept
// one, or if its tuning has another string count or an unknown note.
TEST(SavedTunings, ReadingKeepsOnlyGoodEntries)
{
    const std::vector<std::pair<std::string, std::string>> stored = {
        {"Open C", "E C G C G C"},
        {" Nashville ", "E B G D A E"},
        {"", "E B G D A E"},             // no name
        {std::string(41, 'n'), "E B G D A E"},
        {"open c", "D A D G A D"},       // the name is taken by the first
        {"Seven", "E B G D A E B"},      // another instrument's count
        {"Bad", "E B G D A X"},
        {"Drop B", "Db Ab E B Gb B"},
    };
    const std::vector<SavedTuning> expected = {
        {"Open C", {E, C, G, C, G, C}},
        {"Nashville", {E, B, G, D, A, E}},
        {"Drop B", {Db, Ab, E, B, 10, B}},
    };
    EXPECT_EQ(ReadSavedTunings(stored, 6), expected);
    EXPECT_TRUE(ReadSavedTunings({}, 6).empty());
}

// Names are found ignoring case. WithTuning replaces a same-named entry where it stands, under the
// new spelling, and WithRenamed drops any other entry already holding the new name so names stay
// unique.
TEST(SavedTunings, ListsReplaceRenameAndMatch)
{
    const std::vector<SavedTuning> kept = {{"One", {E, A, D, G}}, {"Two", {D, A, D, G}}, {"Three", {C, G, D, A}}};
    EXPECT_EQ(FindSavedTuning(kept, "two"), 1u);
    EXPECT_EQ(FindSavedTuning(kept, "Four"), std::nullopt);

    // Saving under a taken name replaces that entry where it stands; a new name goes last.
    EXPECT_EQ(WithTuning(kept, {"TWO", {B, E, A, D}}),
              (std::vector<SavedTuning>{{"One", {E, A, D, G}}, {"TWO", {B, E, A, D}}, {"Three", {C, G, D, A}}}));
    EXPECT_EQ(WithTuning(kept, {"Four", {B, E, A, D}}).back(), (SavedTuning{"Four", {B, E, A, D}}));

    // at is the entry renamed; an at past the end leaves the list as it was.
    struct Row { std::size_t at; const char* name; std::vector<std::string> names; };
    const Row rows[] = {
        {0, "First", {"First", "Two", "Three"}},
        {1, "two", {"One", "two", "Three"}},    // only its case changes
        {2, "one", {"Two", "one"}},             // replaces an earlier entry
        {0, "Three", {"Three", "Two"}},         // replaces a later entry
        {3, "Nowhere", {"One", "Two", "Three"}},
    };
    for (const Row& r : rows) {
        const std::vector<SavedTuning> renamed = WithRenamed(kept, r.at, r.name);
        std::vector<std::string> names;
        for (const SavedTuning& t : renamed)
            names.push_back(t.name);
        EXPECT_EQ(names, r.names) << r.at << " to " << r.name;
        // A renamed entry keeps its notes.
        if (r.at < kept.size()) {
            // The entry is looked up by its new name because renaming can shift its index, as when
            // an earlier entry is dropped.
            EXPECT_EQ(renamed[*FindSavedTuning(renamed, r.name)].notes, kept[r.at].notes) << r.name;
        }
    }

    const std::vector<Notes> menu = {{D, A, D, G}, {E, A, D, G}, {D, A, D, G}};
    // MatchingTuning wants the whole list equal in order and returns the first such menu index.
    EXPECT_EQ(MatchingTuning(Notes{D, A, D, G}, menu), 0u) << "the first of equal tunings";
    EXPECT_EQ(MatchingTuning(Notes{E, A, D, G}, menu), 1u);
    EXPECT_EQ(MatchingTuning(Notes{E, A, D, F}, menu), std::nullopt);
    EXPECT_EQ(MatchingTuning(Notes{E, A, D}, menu), std::nullopt) << "a prefix is not the tuning";
}

}  // namespace
