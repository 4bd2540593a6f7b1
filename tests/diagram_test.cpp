// The caption under an exported or printed board: each part, when it appears, and how the form's
// state becomes the facts it is made from.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/diagram.h"
#include "fixture.h"
#include "music/detection.h"
#include "music/diagram.h"
#include "music/instruments.h"

using namespace fretloom;
using music::DiagramFacts;

namespace {

constexpr int kMajor = 42;  // "Major (Ionian)"
// Six strings listed string 1 first while the caption names them string 6 first: 6 1 9 4 11 6 read
// up from string 1 is D A F C G D, printed as D G C F A D.
const std::vector<int> kDownOneStep = {6, 1, 9, 4, 11, 6};
// The same tuning with string 1 moved to 0. It matches no preset, so the caption names only the
// notes: Ab, or G# with sharps.
const std::vector<int> kOddTuning = {6, 1, 9, 4, 11, 0};

TEST(DiagramCaption, PartsInTheirOrderAndOnlyWhenShown)
{
    const struct {
        const char* what;
        // Rows fill these fields in order: strings, sharp names, key, scale, selected notes,
        // tonic, detected text, labels caption. Key 8 prints as E and key 1 as A, and -1 is passed
        // where there is no key or tonic.
        DiagramFacts facts;
        const char* caption;
    } rows[] = {
        {"a preset's tuning, string 6 first, and a named scale",
         {kDownOneStep, false, 8, kMajor, {}, 8, "", ""},
         "Tuning: D G C F A D (Down One Step) \u00B7 Scale: E Major (Ionian)"},
        {"strings of no preset are not named",
         {kOddTuning, false, 8, kMajor, {}, 8, "", ""},
         "Tuning: Ab G C F A D \u00B7 Scale: E Major (Ionian)"},
        {"sharp names throughout",
         {kOddTuning, true, 10, kMajor, {}, 0, "", ""},
         "Tuning: G# G C F A D \u00B7 Scale: F# Major (Ionian)"},
        {"Custom Scale: the selection from the tonic up",
         {kDownOneStep, false, 8, music::kCustomScale, {1, 4, 6, 8, 11}, 4, "", ""},
         "Tuning: D G C F A D (Down One Step) \u00B7 Notes: C D E G A"},
        {"Custom Scale with nothing chosen",
         {kDownOneStep, false, 8, music::kCustomScale, {}, 8, "", ""},
         "Tuning: D G C F A D (Down One Step) \u00B7 Notes: none"},
        {"a named scale without a key reads as the selection",
         {kDownOneStep, false, -1, kMajor, {1}, -1, "", ""},
         "Tuning: D G C F A D (Down One Step) \u00B7 Notes: A"},
        {"the tonic and the detected scale while one is shown",
         {kDownOneStep, false, 8, music::kCustomScale, {1, 4, 6, 8, 11}, 1, "Pentatonic Minor", ""},
         "Tuning: D G C F A D (Down One Step) \u00B7 Notes: A C D E G \u00B7 Tonic: A \u00B7 "
         "Detected: Pentatonic Minor"},
        {"no perfect match is said as the window says it",
         {kDownOneStep, false, 8, music::kCustomScale, {1, 2}, 1, music::kNoPerfectMatch, ""},
         "Tuning: D G C F A D (Down One Step) \u00B7 Notes: A Bb \u00B7 Tonic: A \u00B7 Detected: No Perfect Match"},
        {"the labels caption last",
         {kDownOneStep, false, 1, kMajor, {}, 8, "", "Intervals from A"},
         "Tuning: D G C F A D (Down One Step) \u00B7 Scale: A Major (Ionian) \u00B7 Intervals from A"},
        {"empty lists before start-up",
         {},
         "Tuning: ? ? ? ? ? ? \u00B7 Notes: none"},
    };
    // Parts are joined by a middle dot between spaces. Scale appears for a named scale with a key,
    // and Notes appears otherwise, counted up from the tonic (tonic 4 turns A C D E G into C D E G
    // A). Tonic and Detected appear only while the detected text is not empty.
    for (const auto& row : rows)
        EXPECT_EQ(music::DiagramCaption(row.facts), row.caption) << row.what;

    // The eight initialisers fill the same fields as the rows, and key 4 prints as C. The chord
    // text is set by name afterwards.
    music::DiagramFacts chord{{6, 1, 9, 4, 11, 6}, false, 4, kMajor, {}, 4, "", "Intervals from D"};
    chord.chord = "Chord tones of Dm7 in C Major (Ionian)";
    EXPECT_EQ(music::DiagramCaption(chord), "Tuning: D G C F A D (Down One Step) \u00B7 Scale: C Major (Ionian) \u00B7 "
                                            "Chord tones of Dm7 in C Major (Ionian) \u00B7 Intervals from D")
        << "the chord before the labels that count from its root";

    // Every note of the caption in the board's names; the detected scale and the chord stay as written.
    music::DiagramFacts german{kOddTuning, true, 10, music::kCustomScale, {2, 3, 10}, 3, "No Perfect Match", ""};
    // Worked through with sharps: selection 2 3 10 from tonic 3 gives H, then Fis for 10, then Ais
    // for 2 after wrapping past 11. String 1's note 0 becomes Gis.
    german.names = music::NameSystem::German;
    EXPECT_EQ(music::DiagramCaption(german),
              "Tuning: Gis G C F A D \u00B7 Notes: H Fis Ais \u00B7 Tonic: H \u00B7 Detected: No Perfect Match");
    music::DiagramFacts solfege{kDownOneStep, false, 2, kMajor, {}, 8, "", ""};
    // Key 2 with flat names is Bb, printed Si♭. The scale's list name and the preset name stay as
    // written.
    solfege.names = music::NameSystem::Solfege;
    EXPECT_EQ(music::DiagramCaption(solfege), "Tuning: Re Sol Do Fa La Re (Down One Step) \u00B7 Scale: Si♭ Major (Ionian)");
}

// Boards of other instruments name them, with their strings from the lowest and their own presets.
TEST(DiagramCaption, NamesTheInstrumentAndEveryOneOfItsStrings)
{
    const struct {
        const char* instrument;
        std::vector<int> strings;
        const char* tuning;
    } rows[] = {
        {"bass4", {11, 6, 1, 8}, "Tuning: E A D G (Bass, 4 strings: Standard)"},
        {"bass4", {11, 6, 1, 6}, "Tuning: D A D G (Bass, 4 strings)"},
        {"guitar7", {8, 3, 11, 6, 1, 8, 3}, "Tuning: B E A D G B E (Guitar, 7 strings: Standard)"},
        {"guitar8", {8, 3, 11, 6, 1, 8, 3, 10}, "Tuning: Gb B E A D G B E (Guitar, 8 strings: Standard)"},
        {"ukulele", {1, 8, 4, 11}, "Tuning: G C E A (Ukulele: Standard)"},
        {"guitar6", {8, 3, 11, 6, 1, 8}, "Tuning: E A D G B E (Standard)"},
        {"", {6, 1, 9, 4, 11, 6}, "Tuning: D G C F A D (Down One Step)"},
    };
    // Only strings and instrument are set, so each caption ends with the empty selection. Other
    // instruments add their label and string count, with a matching preset after a colon. guitar6
    // and an empty id show only the preset, and the bass tuned D A D G matches none.
    for (const auto& row : rows) {
        DiagramFacts facts;
        facts.strings = row.strings;
        facts.instrument = row.instrument;
        EXPECT_EQ(music::DiagramCaption(facts), std::string(row.tuning) + " \u00B7 Notes: none") << row.instrument;
    }
}

using DiagramFactsOf = test::LoadedForm;

// The form's own lists and captions, after the typical session: tonic A, five notes, detection.
TEST_F(DiagramFactsOf, ReadsTheWindowAsTheUserLeftIt)
{
    Toggle({1, 4, 6, 8, 11});
    Detect(1);
    Press(form.cmdEnharmonics);
    // The fixture's form is read after five toggled notes, a detection from tonic 1 and the
    // enharmonic button, which turns sharp names on.
    const DiagramFacts facts = app::DiagramFactsOf(form);
    EXPECT_EQ(facts.strings, kDownOneStep);
    EXPECT_TRUE(facts.sharp);
    EXPECT_EQ(facts.scale, music::kCustomScale);
    EXPECT_EQ(facts.selected, (music::NoteSet{1, 4, 6, 8, 11}));
    EXPECT_EQ(facts.tonic, 1);
    EXPECT_EQ(facts.detected, form.lblScale.caption);
    EXPECT_FALSE(facts.detected.empty());

    // A toggle empties the detected caption, and the caption drops tonic and detection with it.
    Toggle(0);
    // Note 0 shows as G# because sharps are on; the list starts at A and puts G# last. With the
    // detected text cleared, neither Tonic nor Detected is printed.
    EXPECT_EQ(music::DiagramCaption(app::DiagramFactsOf(form)),
              "Tuning: D G C F A D (Down One Step) \u00B7 Notes: A C D E G G#");

    // Every string of the instrument shown, and only those.
    form.ChooseInstrument(*music::FindInstrument("guitar7"));
    // The strings follow the chosen instrument's tuning, seven for guitar7 and four for bass4,
    // rather than a fixed six.
    EXPECT_EQ(app::DiagramFactsOf(form).strings, (std::vector<int>{8, 3, 11, 6, 1, 8, 3}));
    form.ChooseInstrument(*music::FindInstrument("bass4"));
    EXPECT_EQ(app::DiagramFactsOf(form).strings, (std::vector<int>{11, 6, 1, 8}));
    EXPECT_EQ(app::DiagramFactsOf(form).instrument, "bass4");
}

}  // namespace

namespace {

using music::ExportFormat;

TEST(ChooseExport, TheSuffixNamesTheFormatElseTheFilterDoesAndAddsIt)
{
    // Filter positions given to ChooseExport: three PNG filters differing only in scale (1, 2, 4),
    // then SVG and PDF. Any index outside 0 to kExportFilterCount-1 falls back to PNG at scale 1.
    constexpr int kPng1 = 0, kPng2 = 1, kPng4 = 2, kSvg = 3, kPdf = 4;
    const struct {
        const char* file;
        int filter;
        music::ExportChoice choice;
    } rows[] = {
        {"board.png", kPng1, {ExportFormat::Png, 1, "board.png"}},
        {"board.png", kPng2, {ExportFormat::Png, 2, "board.png"}},
        {"board.PNG", kPng4, {ExportFormat::Png, 4, "board.PNG"}},
        {"board", kPng4, {ExportFormat::Png, 4, "board.png"}},
        {"board", kSvg, {ExportFormat::Svg, 1, "board.svg"}},
        {"board", kPdf, {ExportFormat::Pdf, 1, "board.pdf"}},
        {"board.Svg", kPng2, {ExportFormat::Svg, 1, "board.Svg"}},
        {"board.pdf", kSvg, {ExportFormat::Pdf, 1, "board.pdf"}},
        {"board.png", kPdf, {ExportFormat::Png, 1, "board.png"}},
        {"lesson.v2", kSvg, {ExportFormat::Svg, 1, "lesson.v2.svg"}},
        {"my.folder/board", kPdf, {ExportFormat::Pdf, 1, "my.folder/board.pdf"}},
        {"board.", kPng1, {ExportFormat::Png, 1, "board..png"}},
        {"board", -1, {ExportFormat::Png, 1, "board.png"}},
        {"board", music::kExportFilterCount, {ExportFormat::Png, 1, "board.png"}},
    };
    // A known suffix wins in any case and the name is kept as typed, with PNG taking the filter's
    // scale only under a PNG filter. Otherwise the filter's format is used and its lower-case
    // suffix appended, even after .v2, a dot in a folder name or a trailing dot.
    for (const auto& row : rows)
        EXPECT_EQ(music::ChooseExport(row.file, row.filter), row.choice) << row.file << " with filter " << row.filter;
}

}  // namespace
