#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "music/chords.h"
#include "music/chordtext.h"
#include "music/names.h"
#include "music/notes.h"
#include "music/pitch.h"
#include "music/shapes.h"

using namespace fretloom::music;

namespace {

constexpr NoteIndex Ab = 0, A = 1, Bb = 2, B = 3, C = 4, Db = 5, D = 6, Eb = 7, E = 8, F = 9, Gb = 10, G = 11;

ChordTypeIndex TypeOf(std::string_view suffix)
{
    const auto t = FindChordType(suffix);
    if (!t)
        ADD_FAILURE() << "no chord type " << suffix;
    return t.value_or(0);
}

Chord Parsed(std::string_view symbol)
{
    const auto c = ParseChordSymbol(symbol);
    if (!c)
        ADD_FAILURE() << "cannot parse " << symbol;
    return c.value_or(Chord{});
}

// A chord's symbol spelled from its root, as the command line writes it.
std::string Spelled(const Chord& chord) { return ChordSymbol(chord, ChordSpelling{}); }

std::string First(NoteSet notes, std::optional<NoteIndex> bass)
{
    const auto readings = NameChord(notes, bass);
    return readings.empty() ? "(none)" : Spelled(readings.front().chord);
}

std::vector<std::string> Symbols(NoteSet notes, std::optional<NoteIndex> bass)
{
    std::vector<std::string> symbols;
    for (const ChordReading& r : NameChord(notes, bass))
        symbols.push_back(Spelled(r.chord));
    return symbols;
}

// ---- The catalogue

// The names whose meaning changed with the players' usage, and a few that every player knows: a 13th
// or a major 13th has no natural 11th, and an 11th may drop its third.
TEST(ChordCatalogue, HoldsTheChordsPlayersWriteWithTheirFormulas)
{
    struct Case {
        std::string_view suffix;
        std::string_view formula;
        std::string_view leftOut;
    };
    const Case cases[] = {
        {"", "R M3 P5", ""},
        {"m7", "R m3 P5 m7", "P5"},
        {"dim7", "R m3 d5 d7", ""},
        {"6/9", "R M3 P5 M6 M9", "P5"},
        {"11", "R M3 P5 m7 M9 P11", "M3 P5"},
        {"m11", "R m3 P5 m7 M9 P11", "P5 M9"},
        {"13", "R M3 P5 m7 M9 M13", "P5 M9"},
        {"maj13", "R M3 P5 M7 M9 M13", "P5 M9"},
        {"m13", "R m3 P5 m7 M9 P11 M13", "P5 M9 P11"},
        {"7#5#9", "R M3 A5 m7 A9", ""},
    };
    for (const Case& c : cases) {
        const ChordType& t = ChordTypeAt(TypeOf(c.suffix));
        EXPECT_EQ(t.formula, c.formula) << c.suffix;
        EXPECT_EQ(t.leftOut, c.leftOut) << c.suffix;
    }
    // The formula's semitones, by the names' usual meaning.
    EXPECT_EQ(ChordTypeAt(TypeOf("13")).tones, (NoteSet{0, 4, 7, 10, 2, 9}));
    EXPECT_EQ(ChordTypeAt(TypeOf("7#9")).tones, (NoteSet{0, 4, 7, 10, 3}));
    EXPECT_EQ(IntervalSemitones("A11"), 6);
    EXPECT_EQ(IntervalSemitones("X9"), std::nullopt);
    EXPECT_THROW(ChordTypeAt(kChordTypeCount), std::out_of_range);
}

// The rules of chords.h, read off the catalogue's data itself.
TEST(ChordCatalogue, OnlyTheStatedTonesMayGo)
{
    const auto has = [](const ChordType& t, std::string_view word) {
        return (" " + std::string(t.formula) + " ").find(" " + std::string(word) + " ") != std::string::npos;
    };
    for (const ChordType& t : ChordCatalogue()) {
        const bool seventh = has(t, "m7") || has(t, "M7") || has(t, "d7");
        // A natural 11 or 13 stacks on a seventh; a ninth without a seventh is an add.
        if ((has(t, "P11") && t.family != ChordFamily::Added) || has(t, "M13")) {
            EXPECT_TRUE(seventh) << t.suffix;
        }
        if (has(t, "M9") && !seventh) {
            EXPECT_EQ(t.family, ChordFamily::Added) << t.suffix;
        }
        // No natural 11th over a major third, but in the 11th itself and the added 11th.
        if (has(t, "M3") && has(t, "P11")) {
            EXPECT_TRUE(t.suffix == "11" || t.suffix == "add11") << t.suffix;
        }
        for (int s : t.optional.Members()) {
            switch (s) {
            case 7:  // a perfect fifth beside a sixth, a seventh or more
                EXPECT_TRUE(seventh || has(t, "M9")) << t.suffix;
                break;
            case 5:  // the 11th under a 13th
                EXPECT_TRUE(has(t, "P11") && has(t, "M13")) << t.suffix;
                break;
            case 2:  // the ninth under an 11th or a 13th
                EXPECT_TRUE(has(t, "P11") || has(t, "A11") || has(t, "M13")) << t.suffix;
                break;
            case 4:  // the third of the 11th
                EXPECT_EQ(t.suffix, "11");
                break;
            default:
                ADD_FAILURE() << t.suffix << " may leave out " << s;
            }
        }
        // The third stays, except where the type has none (5, sus) and in the 11th.
        const NoteSet required = t.tones - t.optional;
        EXPECT_TRUE(required.Contains(3) || required.Contains(4) || t.family == ChordFamily::Power ||
                    t.suffix.find("sus") != std::string_view::npos || t.suffix == "11")
            << t.suffix;
    }
}

// ---- Naming

// The chords players name that the catalogue must know, each from its notes, with what it leaves out
// and, where two readings are close, the one that follows.
TEST(ChordNaming, TheNamesPlayersWrite)
{
    struct Case {
        NoteSet notes;
        std::optional<NoteIndex> bass;
        std::string first;
        std::string leftOut;
        std::string second = {};
    };
    const Case cases[] = {
        {{C, Eb, G, A, D}, C, "Cm6/9", ""},
        {{G, B, F, E}, G, "G13", "P5 M9"},  // the shell 3x3400
        {{C, E, G, Bb, A}, C, "C13", "M9"},
        {{G, C, D, F, A}, G, "G9sus4", "", "G11"},  // then the 11th without its third
        {{C, Eb, F, G}, C, "Cm(add11)", ""},
        {{C, D, F, G}, C, "Csus2sus4", ""},
        {{C, D, F, G}, std::nullopt, "G7sus4", "", "Csus2sus4"},
        {{C, E, Ab, D}, C, "Caug(add9)", ""},
        {{C, F, G, B}, C, "Cmaj7sus4", ""},
        {{C, Eb, G, B, D}, C, "Cm(maj9)", ""},
        {{C, E, G, B, D, Gb}, C, "Cmaj9#11", ""},
        {{C, D, E, Gb, G, A}, std::nullopt, "C6/9#11", "", "D11"},
        {{C, E, G, Bb, Db, Eb}, C, "C7b9#9", ""},
        {{C, E, G, Bb, Db, A}, C, "C13b9", ""},
        {{C, E, G, Bb, Eb, A}, C, "C13#9", ""},
        {{C, E, Ab, Bb, Eb}, C, "C7#5#9", ""},
        {{C, E, Gb, Bb, Db}, C, "C7b5b9", ""},
        {{C, E, G, Bb, D, Gb, A}, C, "C13#11", ""},
        {{C, D, Eb, F, G, Ab}, std::nullopt, "Fm13", "P11", "Abmaj13#11"},
        {{C, Eb, F, G, Bb}, C, "Cm11", "M9", "Eb6/9/C"},  // Cm7 with its 11th, over C
        {{C, F, Bb}, C, "C7sus4", "P5", "Bbsus2/C"},
        {{C, E, Gb}, C, "C(b5)", ""},
        // The common chords stay as they were.
        {{C, E, G}, C, "C", ""},
        {{E, G, C}, E, "C/E", ""},
        {{D, Gb, A, C}, Gb, "D7/F#", ""},
        {{D, F, C}, D, "Dm7", "P5"},
        {{C, E, G, A}, C, "C6", "", "Am7/C"},
        {{C, E, G, D}, C, "Cadd9", ""},  // not C9: there is no seventh
        {{C, E, Bb, D}, C, "C9", "P5"},
        {{C, E, Gb, Bb}, C, "C7b5", "", "C7#11"},
        {{C, E, Ab, Bb}, C, "C7#5", "", "C7b13"},
        // Without its root, a ninth chord voiced as a pianist does: only where nothing sounds its root.
        {{E, Bb, D}, std::nullopt, "Bb(b5)", "", "C9"},
        {{E, G, Bb, D}, std::nullopt, "Gm6", "", "Em7b5"},
        {{E, G, B, D}, std::nullopt, "G6", "", "Em7"},
    };
    for (const Case& c : cases) {
        const auto readings = NameChord(c.notes, c.bass);
        ASSERT_FALSE(readings.empty()) << c.first;
        EXPECT_EQ(Spelled(readings.front().chord), c.first);
        EXPECT_EQ(LeftOutText(readings.front()), c.leftOut) << c.first;
        if (!c.second.empty()) {
            ASSERT_GT(readings.size(), 1U) << c.first;
            EXPECT_EQ(Spelled(readings[1].chord), c.second) << c.first;
        }
    }
}

TEST(ChordNaming, NearTiesStayListedAsAlternatives)
{
    EXPECT_EQ(Symbols({C, E, G, A}, C), (std::vector<std::string>{"C6", "Am7/C"}));
    EXPECT_EQ(Symbols({C, E, G, A}, A), (std::vector<std::string>{"Am7", "C6/A"}));
    EXPECT_EQ(Symbols({C, Eb, G, Bb}, C), (std::vector<std::string>{"Cm7", "Eb6/C"}));
    // A whole slash reading ranks between one that leaves a fifth out and one that leaves out two tones.
    // Each root spelled for its own chord: F#7b5 has fewer sharps than Gb7b5 has flats, Gb7#11 ties.
    EXPECT_EQ(Symbols({C, E, Gb, Bb}, C), (std::vector<std::string>{"C7b5", "C7#11", "F#7b5/C", "Gb7#11/C"}));
    // Without a bass the rootless readings follow every other: C E G A is also F major 9 without its F.
    EXPECT_EQ(Symbols({C, E, G, A}, std::nullopt), (std::vector<std::string>{"C6", "Am7", "Fmaj9"}));
    EXPECT_EQ(Symbols({C, F, Bb}, C), (std::vector<std::string>{"C7sus4", "Bbsus2/C", "Fsus4/C"}));
    EXPECT_EQ(Symbols({G, C, D, F, A}, G), (std::vector<std::string>{"G9sus4", "G11", "F6/9/G", "Dm11/G"}));
}

// The rule for equal readings, stated in chords.h: a symmetric chord is named from its bass, and
// where no root lies in the bass, the simpler type comes first.
TEST(ChordNaming, EqualReadingsFollowTheStatedRule)
{
    struct Case {
        NoteSet notes;
        std::optional<NoteIndex> bass;
        std::string first;
    };
    const Case cases[] = {
        {{C, Eb, Gb, A}, Eb, "D#dim7"}, {{C, Eb, Gb, A}, Gb, "F#dim7"}, {{C, Eb, Gb, A}, A, "Adim7"},
        {{C, Eb, Gb, A}, std::nullopt, "Adim7"},  // no bass: the program's note order, Ab first
        {{C, E, Ab}, C, "Caug"}, {{C, E, Ab}, E, "Eaug"}, {{C, E, Ab}, Ab, "Abaug"},
        {{C, E, Gb, Bb}, Gb, "F#7b5"},
        {{C, D, G}, G, "Gsus4"}, {{C, D, G}, D, "D7sus4"},  // D7sus4 without its fifth, before Csus2/D
        {{C, E, G, A}, E, "C6/E"}, {{C, E, G, A}, G, "C6/G"}, {{C, E, G, A}, std::nullopt, "C6"},
        {{C, Eb, G, A}, C, "Cm6"}, {{C, Eb, G, A}, A, "Am7b5"}, {{C, Eb, G, A}, Eb, "Cm6/Eb"},
        {{C, D, F, G}, G, "G7sus4"}, {{C, D, F, G}, C, "Csus2sus4"},
        // The seven notes of a major scale: Dorian's m13 and Lydian's maj13#11.
        {{C, D, E, F, G, A, B}, std::nullopt, "Dm13"}, {{C, D, E, F, G, A, B}, D, "Dm13"},
        {{C, D, E, F, G, A, B}, F, "Fmaj13#11"}, {{C, D, E, F, G, A, B}, C, "Dm13/C"},
        {{C, D, E, F, G, A, B}, G, "Dm13/G"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(First(c.notes, c.bass), c.first) << NamesOf(c.notes, true);
    // With no bass, each diminished seventh is also a seventh flat nine without its root.
    EXPECT_EQ(Symbols({C, Eb, Gb, A}, std::nullopt),
              (std::vector<std::string>{"Adim7", "Cdim7", "D#dim7", "F#dim7", "G#7b9", "B7b9", "D7b9", "F7b9"}));
}

TEST(ChordNaming, TheThirdStaysUnlessTheTypeHasNone)
{
    // C G Bb would be C7 without its third: no type allows that. Without a bass it is Ab major 9's
    // rootless voicing; over C it has no name.
    EXPECT_TRUE(NameChord({C, G, Bb}, C).empty());
    EXPECT_EQ(Symbols({C, G, Bb}, std::nullopt), (std::vector<std::string>{"Abmaj9"}));
    // A bass outside the notes joins them.
    EXPECT_EQ(First({C, G}, E), "C/E");
}

// Every non-empty selection, with no bass and over each of its notes: each reading explains exactly
// the notes, leaves out only what its type allows (the root only rootless, and only with no bass),
// stands over the bass, and the list is in a strict rank order; without a bass, all are in root
// position. No reading at all says so.
TEST(ChordNaming, EverySelectionIsExplainedWholeOrHonestlyUnnamed)
{
    int named = 0;
    for (unsigned bits = 1; bits < 4096; ++bits) {
        const NoteSet notes = NoteSet::FromBits(bits);
        std::vector<std::optional<NoteIndex>> basses{std::nullopt};
        for (NoteIndex n : notes.Members())
            basses.push_back(n);
        for (const auto& bass : basses) {
            const auto readings = NameChord(notes, bass);
            if (readings.empty()) {
                ASSERT_EQ(ChordNamesText(notes, bass, {}), "No chord name for " + NamesOf(notes, false) + "\n");
                // Three notes go unnamed only as a cluster within a major third (C D E, C Db D).
                if (!bass && notes.Count() == 3) {
                    bool cluster = false;
                    for (NoteIndex low : notes.Members())
                        cluster = cluster || notes.Transposed(-low).IsSubsetOf(NoteSet{0, 1, 2, 3, 4});
                    ASSERT_TRUE(cluster) << NamesOf(notes, false);
                }
                continue;
            }
            named += bass ? 0 : 1;
            for (std::size_t i = 0; i < readings.size(); ++i) {
                const ChordReading& r = readings[i];
                const std::string what = std::to_string(bits) + " " + ChordSymbol(r.chord, false);
                const ChordType& t = ChordTypeAt(r.chord.type);
                const NoteSet sounded = (t.tones - r.leftOut).Transposed(r.chord.root);
                ASSERT_EQ(sounded, notes) << what;
                ASSERT_TRUE((r.leftOut - NoteSet{0}).IsSubsetOf(t.optional)) << what;
                if (r.leftOut.Contains(0)) {
                    ASSERT_TRUE(AllowsRootless(r.chord.type) && !bass) << what;
                }
                ASSERT_EQ(r.chord.bass, bass.value_or(r.chord.root)) << what;
                if (i > 0) {
                    ASSERT_TRUE(RanksBefore(readings[i - 1], r)) << what;
                    ASSERT_FALSE(RanksBefore(r, readings[i - 1])) << what;
                    ASSERT_LE(ReadingCost(readings[i - 1]), ReadingCost(r)) << what;
                }
            }
        }
    }
    EXPECT_GT(named, 950);  // every set with a sensible name, of the 4095
}

// Every catalogue chord at every root, whole or with any tones it may leave out, over each of its
// notes, is among the readings, and in root position, whole, it is the first. And the first name,
// written and read back as a symbol, is a chord that sounds exactly those notes.
TEST(ChordNaming, EveryCatalogueChordNamesItself)
{
    for (ChordTypeIndex t = 0; t < kChordTypeCount; ++t) {
        const ChordType& type = ChordTypeAt(t);
        for (NoteIndex root = 0; root < 12; ++root) {
            for (unsigned omit = 0; omit < 4096; ++omit) {
                const NoteSet leftOut = NoteSet::FromBits(omit);
                if (!leftOut.IsSubsetOf(type.optional))
                    continue;
                const NoteSet notes = (type.tones - leftOut).Transposed(root);
                for (NoteIndex bass : notes.Members()) {
                    const ChordReading own{{root, t, bass}, leftOut};
                    const auto readings = NameChord(notes, bass);
                    const auto at = std::find(readings.begin(), readings.end(), own);
                    ASSERT_NE(at, readings.end()) << ChordSymbol(own.chord, false) << " without " << LeftOutText(own);
                    const std::string written = ChordSymbol(readings.front().chord, ChordSpelling{});
                    const auto back = ParseChordSymbol(written);
                    ASSERT_TRUE(back) << written;
                    ASSERT_EQ((ChordTypeAt(back->type).tones - readings.front().leftOut).Transposed(back->root), notes)
                        << written << " for " << ChordSymbol(own.chord, false);
                    ASSERT_EQ(back->bass, bass) << written;
                    if (leftOut.Empty() && bass == root) {
                        ASSERT_EQ(at, readings.begin())
                            << ChordSymbol(readings.front().chord, false) << " before " << ChordSymbol(own.chord, false);
                    }
                }
            }
        }
    }
}

// ---- Symbols and texts

TEST(ChordSymbols, ParseWhatPeopleWrite)
{
    struct Case {
        std::string_view text;
        NoteIndex root;
        std::string_view suffix;
        NoteIndex bass;
    };
    const Case cases[] = {
        {"C", C, "", C},          {"C#m7", Db, "m7", Db},       {"Bbmaj7", Bb, "maj7", Bb},
        {"D7/F#", D, "7", Gb},    {"Am", A, "m", A},            {"c6/9", C, "6/9", C},
        {"C6/9/E", C, "6/9", E},  {"ebm7b5", Eb, "m7b5", Eb},   {"BbM7", Bb, "maj7", Bb},
        {"A-7", A, "m7", A},      {"F\u00f8", F, "m7b5", F},    {"G\u00b07", G, "dim7", G},
        {"E+", E, "aug", E},      {"Dsus", D, "sus4", D},       {"Cm(maj7)", C, "m(maj7)", C},
        {"Ab7#9", Ab, "7#9", Ab}, {"C/G", C, "", G},            {"G#dim", Ab, "dim", Ab},
        // Spelled roots and basses, and the new suffixes in their usual spellings.
        {"Cb", B, "", B},         {"E#7", F, "7", F},           {"G##dim7", A, "dim7", A},
        {"Fxdim7", G, "dim7", G}, {"D/F##", D, "", G},          {"Cm69", C, "m6/9", C},
        {"Cm6/9", C, "m6/9", C},  {"G9sus", G, "9sus4", G},     {"Cmadd11", C, "m(add11)", C},
        {"Cm(add4)", C, "m(add11)", C}, {"Csus24", C, "sus2sus4", C}, {"Csus2/4", C, "sus2sus4", C},
        {"C+add9", C, "aug(add9)", C}, {"CM7sus4", C, "maj7sus4", C}, {"CmM9", C, "m(maj9)", C},
        {"Cmaj9(#11)", C, "maj9#11", C}, {"C69#11", C, "6/9#11", C}, {"C7(b9,#9)", C, "7b9#9", C},
        {"C13(b9)", C, "13b9", C}, {"C13#9", C, "13#9", C},     {"C+7#9", C, "7#5#9", C},
        {"C7(#5,#9)", C, "7#5#9", C}, {"C7b9b5", C, "7b5b9", C}, {"C13(#11)", C, "13#11", C},
        {"C(b5)", C, "(b5)", C},  {"C7(b9)", C, "7b9", C},
    };
    for (const Case& c : cases) {
        const auto chord = ParseChordSymbol(c.text);
        ASSERT_TRUE(chord) << c.text;
        EXPECT_EQ(*chord, (Chord{c.root, TypeOf(c.suffix), c.bass})) << c.text;
    }
    EXPECT_EQ(ParseWrittenChord("E#7")->root, (SpelledNote{2, 1}));
    for (std::string_view bad : {"", "H", "H7", "C/H", "/E", "C7/", "m7", "C 7", "Cmaj8", "C###", "Cq"})
        EXPECT_EQ(ParseChordSymbol(bad), std::nullopt) << bad;
    // Every symbol the program writes reads back as the same chord: in either designed spelling, by
    // its root, and in a key with double sharps.
    const ChordSpelling ways[] = {{std::nullopt, false, std::nullopt},
                                  {std::nullopt, true, std::nullopt},
                                  {SpelledKey{{5, 1}, *FindScale("Harmonic Minor")}, false, std::nullopt}};
    for (ChordTypeIndex t = 0; t < kChordTypeCount; ++t)
        for (NoteIndex root = 0; root < 12; ++root)
            for (NoteIndex bass = 0; bass < 12; ++bass) {
                const Chord chord{root, t, bass};
                for (bool sharp : {false, true})
                    ASSERT_EQ(ParseChordSymbol(ChordSymbol(chord, sharp)), chord) << ChordSymbol(chord, sharp);
                for (const ChordSpelling& way : ways)
                    ASSERT_EQ(ParseChordSymbol(ChordSymbol(chord, way)), chord) << ChordSymbol(chord, way);
            }
}

// Symbols and notes spelled: every tone on the letter of its interval from the root, which the key,
// the switch or the fewer accidentals name.
TEST(ChordSymbols, SpelledByTheRootOrTheKey)
{
    const ChordSpelling byRoot{};
    const ChordSpelling sharp{std::nullopt, true, std::nullopt};
    const ChordSpelling aMinor{SpelledKey{{5, 0}, *FindScale("Harmonic Minor")}, false, std::nullopt};
    const ChordSpelling aSharpMinor{SpelledKey{{5, 1}, *FindScale("Harmonic Minor")}, false, std::nullopt};
    struct Case {
        std::string_view symbol;
        ChordSpelling spelling;
        std::string_view written;
        std::string_view notes;
    };
    const Case cases[] = {
        {"D/F#", byRoot, "D/F#", "D F# A"},
        {"D/Gb", byRoot, "D/F#", "D F# A"},  // however the bass was typed
        {"Db", byRoot, "Db", "Db F Ab"},     // not C# with its E#
        {"C#m", byRoot, "C#m", "C# E G#"},   // not Db with its Fb
        {"Ebm", byRoot, "Ebm", "Eb Gb Bb"},  // a tie: the flat name
        {"Gb", byRoot, "Gb", "Gb Bb Db"},
        {"Db7", sharp, "C#7", "C# E# G# B"},
        {"Cdim7", byRoot, "Cdim7", "C Eb Gb Bbb"},
        {"Abm", byRoot, "G#m", "G# B D#"},
        {"C/D", byRoot, "C/D", "D C E G"},
        {"C/Bb", byRoot, "C/Bb", "Bb C E G"},
        {"C7#9", byRoot, "C7#9", "C E G Bb D#"},
        {"E", aMinor, "E", "E G# B"},
        {"G#dim7", aMinor, "G#dim7", "G# B D F"},
        {"Am/G#", aMinor, "Am/G#", "G# A C E"},
        {"F7", aSharpMinor, "E#7", "E# G## B# D#"},
        {"Adim7", aSharpMinor, "G##dim7", "G## B# D# F#"},
    };
    for (const Case& c : cases) {
        const Chord chord = Parsed(c.symbol);
        EXPECT_EQ(ChordSymbol(chord, c.spelling), c.written) << c.symbol;
        EXPECT_EQ(ChordNoteNames({chord, {}}, c.spelling), c.notes) << c.symbol;
    }
    // A root as typed wins over everything else.
    EXPECT_EQ(ChordSymbol(Parsed("Db7"), {std::nullopt, false, SpelledNote{0, 1}}), "C#7");
    EXPECT_EQ(FormatReading(NameChord({Gb, D, A}, Gb).front(), byRoot),
              (ReadingText{"D/F#", "major", "R M3 P5", "", "D F# A"}));
}

TEST(ChordText, ReadingsInColumns)
{
    EXPECT_EQ(ChordNamesText({D, F, C}, D, {}), "Dm7  minor seventh  R m3 P5 m7  D F C  leaves out P5\n");
    EXPECT_EQ(ChordNamesText({C, E, G, A}, std::nullopt, {}),
              "C6     sixth          R M3 P5 M6     C E G A\n"
              "Am7    minor seventh  R m3 P5 m7     A C E G\n"
              "Fmaj9  major ninth    R M3 P5 M7 M9  A C E G  leaves out R\n");
    EXPECT_EQ(ChordNamesText({Gb, D, A, C}, Gb, {}), "D7/F#  dominant seventh  R M3 P5 m7  D F# A C\n");
    EXPECT_EQ(ChordNamesText({C, Db, D}, std::nullopt, {std::nullopt, true, std::nullopt}), "No chord name for C C# D\n");
    EXPECT_EQ(FormatReading(NameChord({C, E, Bb, D, A}, C).front(), false),
              (ReadingText{"C13", "dominant thirteenth", "R M3 P5 m7 M9 M13", "P5", "C E Bb D A"}));
    // The designed names, for the window: a slash bass outside the type is named first.
    EXPECT_EQ(ChordNoteNames({Parsed("C/D"), {}}, false), "D C E G");
    EXPECT_EQ(ChordNoteNames({Parsed("C13"), ChordTypeAt(TypeOf("13")).optional}, false), "C E Bb A");
    EXPECT_EQ(ChordNoteNames({Parsed("D/F#"), {}}, false), "D Gb A");
    EXPECT_EQ(ChordNoteNames({Parsed("E/F#"), {}}, true, NameSystem::German), "Fis E Gis H");
    EXPECT_EQ(ChordNoteNames({Parsed("Bb7"), {}}, false, NameSystem::Solfege), "Si♭ Re Fa La♭");
}

// ---- Chords of a key

TEST(KeyChords, StackedThirdsWithRomanNumerals)
{
    struct Case {
        NoteIndex key;
        std::string_view scale;
        std::vector<std::string> triads;  // numeral and symbol
        std::vector<std::string> sevenths;
    };
    const Case cases[] = {
        {C, "Major (Ionian)",
         {"I C", "ii Dm", "iii Em", "IV F", "V G", "vi Am", "vii\u00b0 Bdim"},
         {"Imaj7 Cmaj7", "ii7 Dm7", "iii7 Em7", "IVmaj7 Fmaj7", "V7 G7", "vi7 Am7", "vii\u00f87 Bm7b5"}},
        {A, "Harmonic Minor",
         {"i Am", "ii\u00b0 Bdim", "III+ Caug", "iv Dm", "V E", "VI F", "vii\u00b0 Abdim"},
         {"imaj7 Am(maj7)", "ii\u00f87 Bm7b5", "III+maj7 Cmaj7#5", "iv7 Dm7", "V7 E7", "VImaj7 Fmaj7",
          "vii\u00b07 Abdim7"}},
        {D, "Dorian",
         {"i Dm", "ii Em", "III F", "IV G", "v Am", "vi\u00b0 Bdim", "VII C"},
         {"i7 Dm7", "ii7 Em7", "IIImaj7 Fmaj7", "IV7 G7", "v7 Am7", "vi\u00f87 Bm7b5", "VIImaj7 Cmaj7"}},
    };
    for (const Case& c : cases) {
        const auto degrees = ChordsOfScale(c.key, *FindScale(c.scale));
        ASSERT_EQ(degrees.size(), 7U) << c.scale;
        for (std::size_t i = 0; i < 7; ++i) {
            const DegreeChords& d = degrees[i];
            ASSERT_EQ(d.triads.size(), 1U);
            ASSERT_EQ(d.sevenths.size(), 1U);
            const KeyChord& t = d.triads[0];
            const KeyChord& s = d.sevenths[0];
            EXPECT_EQ(t.numeral + " " + ChordSymbol({t.root, *t.type, t.root}, false), c.triads[i]) << c.scale;
            EXPECT_EQ(s.numeral + " " + ChordSymbol({s.root, *s.type, s.root}, false), c.sevenths[i]) << c.scale;
        }
    }
}

// In every scale of the list: chords on the scale's own notes, from the key up, that lie in the
// scale; a seven-note scale stacks its thirds (three and four notes, each named only by the type
// with exactly its notes); any other lists every catalogue triad and seventh that fits.
TEST(KeyChords, EveryScaleGivesChordsInsideIt)
{
    for (ScaleIndex s = kFirstNamedScale; s < kScaleCount; ++s) {
        const NoteIndex key = Gb;
        const NoteSet scale = Scale(s).offsets.Transposed(key);
        const auto degrees = ChordsOfScale(key, s);
        ASSERT_EQ(static_cast<int>(degrees.size()), scale.Count()) << Scale(s).listName;
        ASSERT_EQ(degrees.front().root, key);
        for (const DegreeChords& d : degrees) {
            ASSERT_TRUE(scale.Contains(d.root));
            for (const auto* list : {&d.triads, &d.sevenths})
                for (const KeyChord& k : *list) {
                    ASSERT_TRUE(k.notes.IsSubsetOf(scale)) << Scale(s).listName;
                    ASSERT_TRUE(k.notes.Contains(d.root));
                    if (k.type) {
                        ASSERT_EQ(ChordTypeAt(*k.type).tones.Transposed(k.root), k.notes) << Scale(s).listName;
                    }
                    ASSERT_EQ(k.numeral.empty(), !StacksThirds(s));
                }
            if (StacksThirds(s)) {
                ASSERT_EQ(d.triads.at(0).notes.Count(), 3);
                ASSERT_EQ(d.sevenths.at(0).notes.Count(), 4);
            } else {
                for (const KeyChord& k : d.triads)
                    ASSERT_EQ(ChordTypeAt(*k.type).family, ChordFamily::Triad);
                for (const KeyChord& k : d.sevenths)
                    ASSERT_EQ(ChordTypeAt(*k.type).family, ChordFamily::Seventh);
            }
        }
    }
    EXPECT_TRUE(ChordsOfScale(C, kCustomScale).empty());
    EXPECT_THROW(ChordsOfScale(C, kScaleCount), std::out_of_range);
}

SpelledKey Key(std::string_view tonic, std::string_view scale) { return {*ParseSpelledNote(tonic), *FindScale(scale)}; }

TEST(KeyChords, TextSpelledInTheKey)
{
    EXPECT_EQ(KeyChordsText(Key("A", "Pentatonic Minor")),
              "Degree  Root  Triads       Sevenths\n"
              "1       A     Am Asus4     Am7 A7sus4\n"
              "b3      C     C Csus2      -\n"
              "4       D     Dsus2 Dsus4  D7sus4\n"
              "5       E     -            -\n"
              "b7      G     Gsus2 Gsus4  -\n");
    const std::string major = KeyChordsText(Key("C", "Major (Ionian)"));
    EXPECT_EQ(major.substr(0, major.find('\n', major.find('\n') + 1) + 1),
              "Numeral  Triad  Notes  Numeral  Seventh  Notes\n"
              "I        C      C E G  Imaj7    Cmaj7    C E G B\n");
    EXPECT_EQ(KeyChordsText(Key("A", "Harmonic Minor")),
              "Numeral  Triad  Notes   Numeral   Seventh   Notes\n"
              "i        Am     A C E   imaj7     Am(maj7)  A C E G#\n"
              "ii\u00b0      Bdim   B D F   ii\u00f87      Bm7b5     B D F A\n"
              "III+     Caug   C E G#  III+maj7  Cmaj7#5   C E G# B\n"
              "iv       Dm     D F A   iv7       Dm7       D F A C\n"
              "V        E      E G# B  V7        E7        E G# B D\n"
              "VI       F      F A C   VImaj7    Fmaj7     F A C E\n"
              "vii\u00b0     G#dim  G# B D  vii\u00b07     G#dim7    G# B D F\n");
    // A-sharp minor's raised seventh is G##, and the dominant E#.
    const std::string aSharp = KeyChordsText(Key("A#", "Harmonic Minor"));
    EXPECT_NE(aSharp.find("V        E#      E# G## B#  V7        E#7        E# G## B# D#\n"), std::string::npos) << aSharp;
    EXPECT_NE(aSharp.find("G##dim7    G## B# D# F#\n"), std::string::npos) << aSharp;
    // A scale without seven notes spells each note by its degree: the 2 of E is F#, the 3 G#.
    EXPECT_NE(KeyChordsText(Key("E", "Pentatonic Major")).find("2       F#    F#sus2 F#sus4  F#7sus4\n"),
              std::string::npos);
}

// ---- Shapes

const std::vector<int> kStandard = OpenPitches(*TuningPreset(kStandardTuning));

// Frets in compact notation, the lowest string first, as a shape stores them: string 1 first.
std::vector<int> Frets(std::string_view compact)
{
    std::vector<int> frets;
    for (char c : compact)
        frets.insert(frets.begin(), c == 'x' ? kMuted : c - '0');
    return frets;
}

std::vector<ChordShape> AllShapes(const ShapeSearch& search)
{
    std::vector<ChordShape> all;
    for (const ShapeGroup& g : search.groups)
        all.insert(all.end(), g.shapes.begin(), g.shapes.end());
    return all;
}

bool HasShape(const ShapeSearch& search, std::string_view compact)
{
    const auto all = AllShapes(search);
    return std::any_of(all.begin(), all.end(), [&](const ChordShape& s) { return s.frets == Frets(compact); });
}

TEST(ChordShapes, TheOpenShapesEveryGuitaristKnowsComeFirst)
{
    struct Case {
        std::string_view symbol;
        std::string_view frets;
        std::string_view group;
    };
    const Case cases[] = {{"C", "x32010", "C shape"}, {"A", "x02220", "A shape"}, {"G", "320003", "G shape"},
                          {"E", "022100", "E shape"}, {"D", "xx0232", "D shape"}, {"Am", "x02210", "A shape"},
                          {"Em", "022000", "E shape"}, {"Dm", "xx0231", "D shape"}};
    for (const Case& c : cases) {
        const ShapeSearch search = ChordShapes(Parsed(c.symbol), kStandard);
        ASSERT_FALSE(search.groups.empty()) << c.symbol;
        EXPECT_EQ(search.groups[0].name, c.group) << c.symbol;
        EXPECT_EQ(CompactFrets(search.groups[0].shapes.at(0).frets), c.frets) << c.symbol;
        EXPECT_EQ(search.groups[0].shapes[0].position, 0) << c.symbol;
    }
    // And the barre chords, moved up from them.
    for (const auto& [symbol, frets] : std::vector<std::pair<std::string_view, std::string_view>>{
             {"F", "133211"}, {"Bm", "x24432"}, {"C", "x35553"}, {"G", "355433"}, {"D7/F#", "200212"},
             {"Cmaj7", "x32000"}, {"C7", "x32310"}, {"B7", "x21202"}, {"Cadd9", "x32033"}})
        EXPECT_TRUE(HasShape(ChordShapes(Parsed(symbol), kStandard), frets)) << symbol << " " << frets;
}

TEST(ChordShapes, FingersCountABarreOnce)
{
    struct Case {
        std::string_view frets;
        int fingers;
    };
    const Case cases[] = {
        {"x32010", 3}, {"133211", 4}, {"022000", 1}, {"000000", 0}, {"x02220", 1},
        {"x0222x", 1}, {"x02020", 2},  // an open string under the barre: each string its own finger
        {"2x0212", 4}, {"x24432", 4}, {"355433", 4}, {"1xx111", 4}, {"x11111", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShapeFingers(Frets(c.frets)), c.fingers) << c.frets;
}

// Every shape of every catalogue chord at every root, and of slash chords over each tone, in standard
// tuning and in Dropped D, checked against the rules from the frets alone.
TEST(ChordShapes, EveryShapeObeysTheRules)
{
    const std::vector<int> droppedD = OpenPitches(*TuningPreset(4));
    std::vector<Chord> chords;
    for (ChordTypeIndex t = 0; t < kChordTypeCount; ++t)
        for (NoteIndex root = 0; root < 12; ++root) {
            chords.push_back({root, t, root});
            if (root == E)
                for (NoteIndex bass : ChordTypeAt(t).tones.Transposed(root).Members())
                    chords.push_back({root, t, bass});
        }
    chords.push_back(Parsed("C/D"));  // a bass outside the chord
    for (const std::vector<int>* tuning : {&kStandard, &droppedD}) {
        for (const Chord& chord : chords) {
            const std::string name = ChordSymbol(chord, false) + (tuning == &kStandard ? "" : " in Dropped D");
            const ShapeSearch search = ChordShapes(chord, *tuning);
            // Standard tuning holds every chord; another tuning may miss one, and says why.
            if (search.groups.empty() && tuning != &kStandard) {
                ASSERT_FALSE(search.reason.empty()) << name;
                continue;
            }
            ASSERT_FALSE(search.groups.empty()) << name << ": " << search.reason;
            ASSERT_TRUE(search.reason.empty());
            std::set<std::vector<int>> seen;
            for (std::size_t g = 0; g < search.groups.size(); ++g) {
                const ShapeGroup& group = search.groups[g];
                ASSERT_FALSE(group.shapes.empty());
                if (g > 0) {
                    ASSERT_GT(group.first, search.groups[g - 1].last) << name;
                }
                if (tuning == &kStandard) {
                    // The open chord of the form's name, moved up to the group's first fret, stands on
                    // the chord's root; a form cut off by the nut starts there instead.
                    const std::size_t at = std::string_view("CAGED").find(group.form);
                    ASSERT_TRUE(group.form != 0 && at != std::string_view::npos) << group.name;
                    ASSERT_EQ(group.name, std::string(1, group.form) + " shape");
                    constexpr NoteIndex kOpenRoot[] = {C, A, G, E, D};
                    constexpr int kSpan[] = {3, 2, 3, 2, 2};
                    const int shift = Mod12(chord.root - kOpenRoot[at]);
                    if (group.first > 0 || shift == 0) {
                        ASSERT_EQ(Mod12(group.first), shift) << name << " " << group.name;
                    } else {
                        ASSERT_GT(shift, 12 - kSpan[at]) << name << " " << group.name;
                    }
                } else {
                    ASSERT_EQ(group.first, group.last);
                    ASSERT_EQ(group.form, 0);
                }
                for (std::size_t i = 0; i < group.shapes.size(); ++i) {
                    const ChordShape& s = group.shapes[i];
                    const std::string what = name + " " + CompactFrets(s.frets);
                    ASSERT_EQ(s.frets.size(), tuning->size()) << what;
                    ASSERT_TRUE(seen.insert(s.frets).second) << what << " twice";
                    NoteSet notes;
                    int previous = -1;  // the pitch of the string before, or -1 where it is muted
                    int lowest = 1000, low = 99, high = 0, sounding = 0, first = -1, last = -1, open = 0;
                    for (std::size_t k = 0; k < s.frets.size(); ++k) {
                        const int f = s.frets[k];
                        ASSERT_TRUE(f == kMuted || (f >= 0 && f <= kLastFret)) << what;
                        if (f == kMuted) {
                            previous = -1;
                            continue;
                        }
                        const int pitch = (*tuning)[k] + f;
                        ASSERT_NE(pitch, previous) << what << ": neighbours in unison";
                        previous = pitch;
                        notes = notes.With(NoteOfPitch(pitch));
                        lowest = std::min(lowest, pitch);
                        if (f > 0) {
                            low = std::min(low, f);
                            high = std::max(high, f);
                        } else {
                            ++open;
                        }
                        first = first < 0 ? static_cast<int>(k) : first;
                        last = static_cast<int>(k);
                        ++sounding;
                    }
                    ASSERT_TRUE(notes.IsSubsetOf(ChordNotes(chord))) << what << ": a note outside the chord";
                    ASSERT_TRUE(RequiredNotes(chord).IsSubsetOf(notes)) << what << ": a tone missing";
                    ASSERT_EQ(NoteOfPitch(lowest), chord.bass) << what << ": the wrong bass";
                    ASSERT_LE(high - low, 3) << what << ": a stretch";
                    ASSERT_LE(ShapeFingers(s.frets), 4) << what;
                    ASSERT_EQ(s.fingers, ShapeFingers(s.frets));
                    ASSERT_EQ(s.strings, sounding);
                    ASSERT_GE(sounding, 3) << what;
                    ASSERT_EQ(last - first + 1, sounding) << what << ": a muted string inside";
                    ASSERT_EQ(s.position, open > 0 && high <= 4 ? 0 : low) << what;
                    ASSERT_TRUE(s.position >= group.first && s.position <= group.last) << what;
                    if (i > 0) {
                        const ChordShape& p = group.shapes[i - 1];
                        ASSERT_TRUE(p.position < s.position || (p.position == s.position && p.strings >= s.strings))
                            << what;
                    }
                }
            }
        }
    }
}

TEST(ChordShapes, StandardTuningGroupsInCagedOrderFromTheNut)
{
    const auto groups = [](std::string_view symbol) {
        std::string text;
        for (const ShapeGroup& g : ChordShapes(Parsed(symbol), kStandard).groups)
            text += std::string(1, g.name[0]) + std::to_string(g.first) + "-" + std::to_string(g.last) + " ";
        return text;
    };
    // Up to where the 24 frets still hold the form.
    EXPECT_EQ(groups("C"), "C0-2 A3-4 G5-7 E8-9 D10-11 C12-14 A15-16 G17-19 E20-21 ");
    EXPECT_EQ(groups("E"), "E0-1 D2-3 C4-6 A7-8 G9-11 E12-13 D14-15 C16-18 A19-20 G21-23 ");
    EXPECT_EQ(groups("Gm7"), "G0-2 E3-4 D5-6 C7-9 A10-11 G12-14 E15-16 D17-18 C19-21 A22-23 ");
}

TEST(ChordShapes, FollowARetunedString)
{
    const ShapeSearch standard = ChordShapes(Parsed("D"), kStandard);
    const ShapeSearch dropped = ChordShapes(Parsed("D"), OpenPitches(*TuningPreset(4)));
    EXPECT_FALSE(HasShape(standard, "000232"));
    EXPECT_TRUE(HasShape(dropped, "000232"));
    EXPECT_EQ(dropped.groups.at(0).name, "Open position");
    EXPECT_EQ(CompactFrets(dropped.groups[0].shapes.at(0).frets), "000232");
    // Down one step every shape moves with the strings: standard D's shapes are Dropped-down C's.
    const ShapeSearch c = ChordShapes(Parsed("C"), OpenPitches(*TuningPreset(kDownOneStep)));
    EXPECT_TRUE(HasShape(c, "xx0232"));
    EXPECT_FALSE(HasShape(c, "x32010"));
}

// Other string counts: the bass is the lowest pitch, not the lowest string, so a re-entrant
// ukulele (G4 C4 E4 A4) plays C as 0003 over its C string.
TEST(ChordShapes, AnyNumberOfStringsAndHonestFailures)
{
    const std::vector<int> ukulele = {69, 64, 60, 67};  // string 1 (A) first
    EXPECT_TRUE(HasShape(ChordShapes(Parsed("C"), ukulele), "0003"));
    EXPECT_FALSE(HasShape(ChordShapes(Parsed("Am"), ukulele), "2000"));  // C is lowest: Am/C
    EXPECT_TRUE(HasShape(ChordShapes(Parsed("Am/C"), ukulele), "2000"));  // A4 twice, strings apart
    // Neighbours on one pitch only when asked for: the A chord with a fretted A over the open A.
    EXPECT_FALSE(HasShape(ChordShapes(Parsed("A"), kStandard), "502220"));
    ShapeOptions unisons;
    unisons.unisons = true;
    EXPECT_TRUE(HasShape(ChordShapes(Parsed("A"), kStandard, unisons), "502220"));

    const ShapeSearch tooMany = ChordShapes(Parsed("C7#5#9"), ukulele);
    EXPECT_TRUE(tooMany.groups.empty());
    EXPECT_EQ(tooMany.reason, "it needs 5 different notes and there are only 4 strings");

    // Six strings all on E: no four frets hold C7#5#9's C, G#, Bb and D#.
    const std::vector<int> allE = OpenPitches({E, E, E, E, E, E});
    const ShapeSearch none = ChordShapes(Parsed("C7#5#9"), allE);
    EXPECT_TRUE(none.groups.empty());
    EXPECT_EQ(none.reason, "no hand holds its 5 notes with the bass lowest within 4 frets and 4 fingers");

    const std::vector<int> seven = {64, 59, 55, 50, 45, 40, 35};  // a low B string below
    const ShapeSearch b = ChordShapes(Parsed("B"), seven);
    ASSERT_FALSE(b.groups.empty());
    EXPECT_EQ(b.groups[0].name, "Open position");
    EXPECT_EQ(CompactFrets(b.groups[0].shapes.at(0).frets), "0224442");
}

TEST(ChordShapes, AStrumSoundsEachStringFromTheLowestUp)
{
    const std::vector<int> standard = OpenPitches({8, 3, 11, 6, 1, 8});  // E B G D A E, string 1 first
    const std::vector<int> openC{0, 1, 0, 2, 3, kMuted};
    EXPECT_EQ(StrumPitches(openC, standard), (std::vector<int>{48, 52, 55, 60, 64}));  // C3 E3 G3 C4 E4
    EXPECT_TRUE(StrumPitches(std::vector<int>(6, kMuted), standard).empty());
}

TEST(ChordShapes, CompactNotationAndDiagrams)
{
    EXPECT_EQ(CompactFrets(Frets("x32010")), "x32010");
    EXPECT_EQ(CompactFrets(std::vector<int>{8, 8, 9, 10, 10, 8}), "8-10-10-9-8-8");
    EXPECT_EQ(CompactFrets(std::vector<int>{kMuted, 12, 13, 12, 10, kMuted}), "x-10-12-13-12-x");

    ChordShape open{Frets("x32010"), 0, 5, 3};
    EXPECT_EQ(ShapeDiagram(open), (std::vector<std::string>{"x32010",
                                                            "x     o   o",
                                                            "===========",
                                                            "| | | | * |",
                                                            "| | * | | |",
                                                            "| * | | | |",
                                                            "| | | | | |"}));
    ChordShape barre{{8, 8, 9, 10, 10, 8}, 8, 6, 4};
    EXPECT_EQ(ShapeDiagram(barre), (std::vector<std::string>{"8-10-10-9-8-8",
                                                             "",
                                                             "-----------",
                                                             "* | | | * *  8",
                                                             "| | | * | |",
                                                             "| * * | | |",
                                                             "| | | | | |"}));
}

}  // namespace
