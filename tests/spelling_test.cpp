#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "music/names.h"
#include "music/notes.h"
#include "music/spelling.h"

using namespace fretloom::music;

namespace {

SpelledNote Written(std::string_view text)
{
    const auto note = ParseSpelledNote(text);
    if (!note)
        ADD_FAILURE() << "cannot read " << text;
    return note.value_or(SpelledNote{});
}

std::string Spelled(std::string_view tonic, std::string_view scale)
{
    return SpelledNames(ScaleSpelling({Written(tonic), *FindScale(scale)}));
}

// Every key a key signature writes, from seven flats to seven sharps: one letter a degree, with the
// sharps, flats and double sharps the scale takes.
TEST(Spelling, EveryKeyOfTheMajorAndMinorScales)
{
    struct Case {
        std::string_view tonic;
        std::string_view notes;
    };
    const Case major[] = {
        {"Cb", "Cb Db Eb Fb Gb Ab Bb"}, {"Gb", "Gb Ab Bb Cb Db Eb F"}, {"Db", "Db Eb F Gb Ab Bb C"},
        {"Ab", "Ab Bb C Db Eb F G"},    {"Eb", "Eb F G Ab Bb C D"},    {"Bb", "Bb C D Eb F G A"},
        {"F", "F G A Bb C D E"},        {"C", "C D E F G A B"},        {"G", "G A B C D E F#"},
        {"D", "D E F# G A B C#"},       {"A", "A B C# D E F# G#"},     {"E", "E F# G# A B C# D#"},
        {"B", "B C# D# E F# G# A#"},    {"F#", "F# G# A# B C# D# E#"}, {"C#", "C# D# E# F# G# A# B#"},
    };
    const Case harmonicMinor[] = {
        {"Ab", "Ab Bb Cb Db Eb Fb G"},   {"Eb", "Eb F Gb Ab Bb Cb D"},     {"Bb", "Bb C Db Eb F Gb A"},
        {"F", "F G Ab Bb C Db E"},       {"C", "C D Eb F G Ab B"},         {"G", "G A Bb C D Eb F#"},
        {"D", "D E F G A Bb C#"},        {"A", "A B C D E F G#"},          {"E", "E F# G A B C D#"},
        {"B", "B C# D E F# G A#"},       {"F#", "F# G# A B C# D E#"},      {"C#", "C# D# E F# G# A B#"},
        {"G#", "G# A# B C# D# E F##"},   {"D#", "D# E# F# G# A# B C##"},   {"A#", "A# B# C# D# E# F# G##"},
    };
    const Case melodicMinor[] = {
        {"Ab", "Ab Bb Cb Db Eb F G"},    {"Eb", "Eb F Gb Ab Bb C D"},      {"Bb", "Bb C Db Eb F G A"},
        {"F", "F G Ab Bb C D E"},        {"C", "C D Eb F G A B"},          {"G", "G A Bb C D E F#"},
        {"D", "D E F G A B C#"},         {"A", "A B C D E F# G#"},         {"E", "E F# G A B C# D#"},
        {"B", "B C# D E F# G# A#"},      {"F#", "F# G# A B C# D# E#"},     {"C#", "C# D# E F# G# A# B#"},
        {"G#", "G# A# B C# D# E# F##"},  {"D#", "D# E# F# G# A# B# C##"},  {"A#", "A# B# C# D# E# F## G##"},
    };
    for (const auto& [scale, cases] : {std::pair{"Major (Ionian)", std::vector<Case>(std::begin(major), std::end(major))},
                                       std::pair{"Harmonic Minor", std::vector<Case>(std::begin(harmonicMinor), std::end(harmonicMinor))},
                                       std::pair{"Melodic Minor", std::vector<Case>(std::begin(melodicMinor), std::end(melodicMinor))}}) {
        for (const Case& c : cases) {
            EXPECT_EQ(Spelled(c.tonic, scale), c.notes) << c.tonic << " " << scale;
            // Each note of the scale reads back as the scale writes it, and every letter is used once.
            const SpelledKey key{Written(c.tonic), *FindScale(scale)};
            std::string letters;
            for (const SpelledNote& n : ScaleSpelling(key)) {
                EXPECT_EQ(SpellInKey(n.Note(), key), n) << c.tonic << " " << scale;
                letters += SpelledName(n)[0];
            }
            std::sort(letters.begin(), letters.end());
            EXPECT_EQ(letters, "ABCDEFG") << c.tonic << " " << scale;
        }
    }
}

// Notes outside a scale, and every note of a scale without seven notes, as their degree above the
// tonic names them (1 b2 2 b3 3 4 b5 5 b6 6 b7 7); a rule that would give three accidentals takes
// the neighbouring letter instead.
TEST(Spelling, OtherScalesAndNotesOutsideAScaleByTheirDegree)
{
    EXPECT_EQ(Spelled("A", "Pentatonic Minor"), "A C D E G");
    EXPECT_EQ(Spelled("C", "Whole Tone"), "C D E Gb Ab Bb");
    EXPECT_EQ(Spelled("E", "Pentatonic Major"), "E F# G# B C#");
    EXPECT_EQ(Spelled("C", "Chromatic"), "C Db D Eb E F Gb G Ab A Bb B");
    EXPECT_TRUE(ScaleSpelling({Written("C"), kCustomScale}).empty());

    const SpelledKey cMajor{Written("C"), *FindScale("Major (Ionian)")};
    const SpelledKey aSharpMinor{Written("A#"), *FindScale("Harmonic Minor")};
    struct Case {
        SpelledKey key;
        NoteIndex note;
        std::string_view written;
    };
    const Case cases[] = {
        {cMajor, Written("Bb").Note(), "Bb"},  {cMajor, Written("F#").Note(), "Gb"},
        {cMajor, Written("C#").Note(), "Db"},  {aSharpMinor, Written("B").Note(), "B"},    // b2 of A#
        {aSharpMinor, Written("A").Note(), "G##"},  // the leading tone is in the scale
        {aSharpMinor, Written("E").Note(), "E"},   // b5 of A#
        {aSharpMinor, Written("D").Note(), "C##"},  // b3 of A# would be C#; D is 3: C##
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpelledName(SpellInKey(c.note, c.key)), c.written) << c.written;
    // Three sharps or flats are never written: a diminished seventh on Cb and an augmented fifth on B#.
    EXPECT_EQ(SpelledName(SpelledAbove(Written("Cb"), 6, 9)), "Ab");
    EXPECT_EQ(SpelledName(SpelledAbove(Written("B#"), 4, 8)), "G#");
    EXPECT_EQ(SpelledName(SpelledAbove(Written("E##"), 4, 8)), "C##");
    for (int letter = 0; letter < 7; ++letter)
        for (int accidental = -2; accidental <= 2; ++accidental)
            for (int letters = 0; letters < 7; ++letters)
                for (int semitones = 0; semitones < 12; ++semitones) {
                    const SpelledNote from{letter, accidental};
                    const SpelledNote to = SpelledAbove(from, letters, semitones);
                    ASSERT_EQ(to.Note(), NoteAbove(from.Note(), semitones));
                    ASSERT_LE(std::abs(to.accidental), 2);
                }
}

TEST(Spelling, NamesAreReadAndWrittenAlike)
{
    struct Case {
        std::string_view typed;
        std::string_view written;
        NoteIndex note;
    };
    const Case cases[] = {
        {"C", "C", 4},     {"f#", "F#", 10}, {"Bb", "Bb", 2},  {"bB", "Bb", 2},  {"Cb", "Cb", 3},
        {"E#", "E#", 9},   {"Gx", "G##", 1}, {"G##", "G##", 1}, {"Bbb", "Bbb", 1}, {"D♭", "Db", 5},
        {"F♯", "F#", 10},  {"a", "A", 1},
    };
    for (const Case& c : cases) {
        const auto note = ParseSpelledNote(c.typed);
        ASSERT_TRUE(note) << c.typed;
        EXPECT_EQ(SpelledName(*note), c.written);
        EXPECT_EQ(note->Note(), c.note) << c.typed;
    }
    for (std::string_view bad : {"", "H", "C###", "Cbbb", "Cs", "#", "C #", "Xb"})
        EXPECT_EQ(ParseSpelledNote(bad), std::nullopt) << bad;
    // The designed names spell as they read.
    for (NoteIndex n = 0; n < 12; ++n)
        for (bool sharp : {false, true})
            EXPECT_EQ(SpelledName(PlainSpelling(n, sharp)), NoteName(n, sharp));
}

// A key signature's choice between the two names of a black key: fewer sharps and flats, the switch
// deciding a tie.
TEST(Spelling, ConventionalKeysTakeTheSpellingWithFewerAccidentals)
{
    const ScaleIndex major = *FindScale("Major (Ionian)");
    const ScaleIndex minor = *FindScale("Harmonic Minor");
    struct Case {
        ScaleIndex scale;
        std::string_view key;
        std::string_view flat;   // with the switch on flats
        std::string_view sharp;  // with it on sharps
    };
    const Case cases[] = {
        {major, "Db", "Db", "Db"}, {major, "Eb", "Eb", "Eb"}, {major, "F#", "Gb", "F#"}, {major, "Ab", "Ab", "Ab"},
        {major, "Bb", "Bb", "Bb"}, {major, "B", "B", "B"},     {minor, "Bb", "Bb", "Bb"}, {minor, "C#", "C#", "C#"},
        {minor, "Eb", "Eb", "Eb"}, {minor, "F#", "F#", "F#"}, {minor, "G#", "Ab", "G#"}, {minor, "A", "A", "A"},
    };
    for (const Case& c : cases) {
        const NoteIndex key = Written(c.key).Note();
        EXPECT_EQ(SpelledName(ConventionalKey(key, c.scale, false).tonic), c.flat) << c.key;
        EXPECT_EQ(SpelledName(ConventionalKey(key, c.scale, true).tonic), c.sharp) << c.key;
    }
}

}  // namespace
