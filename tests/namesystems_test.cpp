/*
 * Checks note naming in three systems: letters, German (where B is the flat of H and accidentals
 * are suffixes), and solfege with flat and sharp signs. Names are produced by NoteName, read back
 * by ParseNoteName in any letter case, listed for help text, translated from designed captions by
 * SpelledIn, and laid out in the finder table. The last case measures that table in UTF-8
 * characters rather than bytes, since a solfege sign is one character but several bytes.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "music/names.h"
#include "music/notes.h"
#include "music/terminal.h"

using namespace fretloom::music;

namespace {

// The order matches the column pairs of the table below: index k / 2 of a row's six names picks
// the system.
constexpr NameSystem kSystems[] = {NameSystem::Letters, NameSystem::German, NameSystem::Solfege};

// Every note in every system, flats and sharps: the name, and the parser reading it back in any case.
TEST(NameSystems, EveryNoteInEverySystem)
{
    struct Row { const char* names[6]; };  // letters, German, solfege; each flat then sharp
    const Row rows[12] = {
        {{"Ab", "G#", "As", "Gis", "La♭", "Sol♯"}},
        {{"A", "A", "A", "A", "La", "La"}},
        {{"Bb", "A#", "B", "Ais", "Si♭", "La♯"}},
        {{"B", "B", "H", "H", "Si", "Si"}},
        {{"C", "C", "C", "C", "Do", "Do"}},
        {{"Db", "C#", "Des", "Cis", "Re♭", "Do♯"}},
        {{"D", "D", "D", "D", "Re", "Re"}},
        {{"Eb", "D#", "Es", "Dis", "Mi♭", "Re♯"}},
        {{"E", "E", "E", "E", "Mi", "Mi"}},
        {{"F", "F", "F", "F", "Fa", "Fa"}},
        {{"Gb", "F#", "Ges", "Fis", "Sol♭", "Fa♯"}},
        {{"G", "G", "G", "G", "Sol", "Sol"}},
    };
    for (NoteIndex n = 0; n < kNoteCount; ++n)
        for (int k = 0; k < 6; ++k) {
            const NameSystem system = kSystems[k / 2];
            const bool sharp = k % 2 == 1;
            const std::string name = rows[n].names[k];
            SCOPED_TRACE(std::string(NameSystemName(system)) + " " + name);
            EXPECT_EQ(NoteName(n, sharp, system), name);
            // Each name is parsed as written, all lower case and all upper case; tolower and
            // toupper change only ASCII letters in the default C locale, so the multibyte ♭ and ♯
            // pass through unchanged.
            std::string lower = name, upper = name;
            for (char& c : lower)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            for (char& c : upper)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            for (const std::string& typed : {name, lower, upper})
                EXPECT_EQ(ParseNoteName(typed, system), n) << typed;
        }
    // Letters with no system argument give the same names as the Letters system.
    for (NoteIndex n = 0; n < kNoteCount; ++n)
        for (bool sharp : {false, true})
            EXPECT_EQ(NoteName(n, sharp, NameSystem::Letters), NoteName(n, sharp)) << "letters are the designed names";
}

TEST(NameSystems, TypedNamesThatMeanSomethingElseOrNothing)
{
    // An empty note means the text is refused in that system.
    struct Case { NameSystem system; const char* typed; std::optional<NoteIndex> note; };
    // B reads as 3 in letters but as 2 (Bb) in German, where H is 3; letters refuse H and As,
    // German refuses Bb, Hes, Ees and Ases, and solfege takes ASCII # and b after a syllable in
    // any case (solb is 10) but refuses letter names, Ti, Do♭ and a lone b.
    const Case cases[] = {
        {NameSystem::Letters, "B", 3},      {NameSystem::German, "B", 2},     {NameSystem::German, "h", 3},
        {NameSystem::Letters, "H", {}},     {NameSystem::German, "Bb", {}},   {NameSystem::German, "Hes", {}},
        {NameSystem::German, "Ees", {}},    {NameSystem::German, "Ases", {}}, {NameSystem::Letters, "As", {}},
        {NameSystem::Solfege, "Do#", 5},    {NameSystem::Solfege, "solb", 10}, {NameSystem::Solfege, "SIB", 2},
        {NameSystem::Solfege, "C", {}},     {NameSystem::Solfege, "Ti", {}},  {NameSystem::Solfege, "Do♭", {}},
        {NameSystem::Solfege, "b", {}},     {NameSystem::Solfege, "", {}},    {NameSystem::German, "", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseNoteName(c.typed, c.system), c.note) << NameSystemName(c.system) << " " << c.typed;
}

TEST(NameSystems, AcceptedNamesAndTheSystemsThemselves)
{
    // The no-argument form lists the letter names.
    EXPECT_EQ(AcceptedNoteNames(NameSystem::Letters), AcceptedNoteNames());
    // Each list gives every accepted spelling once, from the flat of note 0 round to its sharp, so
    // As and Gis stand at opposite ends.
    EXPECT_EQ(AcceptedNoteNames(NameSystem::German), "As A Ais B H C Cis Des D Dis Es E F Fis Ges G Gis");
    EXPECT_EQ(AcceptedNoteNames(NameSystem::Solfege), "La♭ La La♯ Si♭ Si Do Do♯ Re♭ Re Re♯ Mi♭ Mi Fa Fa♯ Sol♭ Sol Sol♯");
    for (NameSystem system : kSystems) {
        EXPECT_EQ(ParseNameSystem(NameSystemName(system)), system);
        std::string upper(NameSystemName(system));
        // System names are parsed both as given and with a capital first letter.
        upper[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(upper[0])));
        EXPECT_EQ(ParseNameSystem(upper), system);
    }
    EXPECT_FALSE(ParseNameSystem("italian"));
    EXPECT_FALSE(ParseNameSystem(""));

    // The third argument is the note the listing starts from, wrapping round: from 7 (Re♯), the
    // set {0, 7} lists Re♯ before Sol♯, which is note 0.
    EXPECT_EQ(NamesOf(NoteSet{1, 2, 3, 4}, false, 1, NameSystem::German), "A B H C");
    EXPECT_EQ(NamesOf(NoteSet{0, 7}, true, 7, NameSystem::Solfege), "Re♯ Sol♯");
}

// Every designed caption and list entry of the window, read in each system: the note and its
// spelling stay, anything that is not a designed note name stays as it is.
TEST(NameSystems, DesignedCaptionsSpelledInEachSystem)
{
    // Every letter caption the window shows, with either accidental.
    const char* designed[] = {"Ab", "G#", "A", "Bb", "A#", "B", "C", "Db", "C#", "D", "Eb", "D#", "E", "F", "Gb", "F#", "G"};
    for (NameSystem system : kSystems)
        for (const char* name : designed) {
            const auto note = ParseNoteName(name);
            ASSERT_TRUE(note);
            // A '#' in the caption marks its sharp spelling, so the translation keeps the
            // accidental the caption used.
            const bool sharp = std::string_view(name).find('#') != std::string_view::npos;
            EXPECT_EQ(SpelledIn(name, system), NoteName(*note, sharp, system)) << NameSystemName(system) << " " << name;
        }
    const struct {
        NameSystem system;
        const char* text;
        const char* spelled;
    } cases[] = {
        {NameSystem::German, "Bb", "B"},         {NameSystem::German, "B", "H"},
        {NameSystem::Solfege, "G#", "Sol♯"},     {NameSystem::German, "Standard", "Standard"},
        {NameSystem::German, "ab", "ab"},        {NameSystem::Solfege, "", ""},
        {NameSystem::Solfege, "Custom Scale", "Custom Scale"},
        {NameSystem::Letters, "H", "H"},         {NameSystem::Letters, "G#", "G#"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpelledIn(c.text, c.system), c.spelled) << NameSystemName(c.system) << " " << c.text;
}

// The finder's columns in solfege: names with ♯ take one column each, so the columns stay straight.
TEST(NameSystems, FinderColumnsStayAlignedWithSigns)
{
    const std::string text = FinderText(NoteSet{10, 1, 3, 5, 8}, 10, true, NameSystem::Solfege);  // F# A B C# E
    std::vector<std::string> lines;
    // Only lines ending in a newline are kept; text after the last newline is dropped.
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    ASSERT_GT(lines.size(), 2u);
    // Row 1 is the exact match, whose notes are named starting from root 10.
    EXPECT_EQ(lines[1].rfind("Exact", 0), 0u);
    EXPECT_NE(lines[1].find("Fa♯ La Si Do♯ Mi"), std::string::npos) << lines[1];
    // Each column starts where its heading does, counted in characters: there every row has a
    // space before and a character of its own. Root, Scale, Notes and Match % are never empty.
    const auto characters = [](const std::string& line) {
        // Bytes are grouped into UTF-8 characters: a byte of the form 10xxxxxx continues the
        // previous character, so ♯, three bytes, counts as one.
        std::vector<std::string> cs;
        for (char c : line)
            if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u)
                cs.emplace_back(1, c);
            else
                cs.back() += c;
        return cs;
    };
    const std::vector<std::string> heading = characters(lines[0]);
    std::vector<std::size_t> starts;
    for (const char* title : {"Root", "Scale", "Notes", "Match %"})
        starts.push_back(lines[0].find(title));  // the heading is plain ASCII
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> row = characters(lines[i]);
        for (std::size_t at : starts) {
            ASSERT_LT(at, row.size()) << lines[i];
            EXPECT_TRUE(row[at - 1] == " " && row[at] != " ") << "column " << at << ": " << lines[i];
        }
    }
}

}  // namespace
