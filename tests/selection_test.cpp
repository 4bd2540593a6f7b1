/*
 * Checks how the main window colours its note markers when notes are toggled, cleared, or set from
 * a key and scale preset, and how the enharmonic switch renames notes. Tests run on a loaded
 * window from the LoadedForm fixture, drive it through its controls with Toggle, Choose, Press and
 * Detect, and then read every note's colour back. ColoursFrom takes twelve characters in note
 * order: '.' plain, 's' selected, 't' tonic. PresetMarks is also checked on its own, apart from
 * any window.
 */
#include <gtest/gtest.h>

#include <string>

#include "fixture.h"
#include "music/catalogue.h"
#include "app/colors.h"
#include "music/colouring.h"

using namespace fretloom;
using app::ColorPlain;
using app::ColorSelected;
using app::ColorTonic;

namespace {

// Indices follow the key list's order, so a note doubles as a cboKey index and as a position in a
// ColoursFrom pattern.
constexpr int Ab = 0, A = 1, Bb = 2, B = 3, C = 4, Db = 5, D = 6, Eb = 7, E = 8, F = 9, Gb = 10, G = 11;

// Finds a scale's catalogue position by its list name; an unknown name fails the test yet returns
// 0 so the test runs on.
int ScaleIndexOf(const std::string& name)
{
    for (int i = 0; i < music::kScaleCount; ++i)
        if (music::ScaleCatalogue()[static_cast<std::size_t>(i)].listName == name)
            return i;
    ADD_FAILURE() << "no scale " << name;
    return 0;
}

using NoteToggles = test::LoadedForm;

// A toggle flips one note and empties a detected scale's caption; the key list stays at E, where
// the loaded window has it.
TEST_F(NoteToggles, BuildUpASelectionWhileCustomScaleIsShown)
{
    form.lblScale.caption = "Major Scale";
    Toggle({C, E});
    EXPECT_EQ(Colours(), ColoursFrom("....s...s..."));
    EXPECT_EQ(form.lblScale.caption, "");
    Toggle(C);
    EXPECT_EQ(Colours(), ColoursFrom("........s..."));
    EXPECT_EQ(form.cboScales.ListIndex(), 0);
    EXPECT_EQ(form.cboKey.ListIndex(), E) << "toggles leave the key list alone";
}

// One marker's colour under each operation, from each starting colour.
TEST_F(NoteToggles, TransitionsOfOneNote)
{
    struct Case {
        const char* what;
        void (*prepare)(NoteToggles&);  // leaves C in the starting colour
        bool presetShown;
    };
    const Case cases[] = {
        {"plain", [](NoteToggles&) {}, false},
        {"selected by hand", [](NoteToggles& t) { t.Toggle(C); }, false},
        {"tonic of a detection", [](NoteToggles& t) { t.Toggle(C); t.Detect(C); }, false},
        {"selected by a preset", [](NoteToggles& t) { t.Choose(t.form.cboKey, A); t.Choose(t.form.cboScales, ScaleIndexOf("Aeolian")); }, true},
        {"key of a preset", [](NoteToggles& t) { t.Choose(t.form.cboKey, C); t.Choose(t.form.cboScales, ScaleIndexOf("Aeolian")); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Press(form.cmdClear);
        c.prepare(*this);
        // Without a preset, the toggle only inverts plain against not plain, so the tonic of a
        // detection turns plain just as a hand selection does.
        const app::Color start = ColourOf(C);
        // A preset shown is reset first, so the note ends selected whatever it showed.
        const app::Color afterToggle = c.presetShown ? ColorSelected : (start == ColorPlain ? ColorSelected : ColorPlain);
        Toggle(C);
        EXPECT_EQ(ColourOf(C), afterToggle);
        EXPECT_EQ(form.cboScales.ListIndex(), 0);

        // Whatever state prepare built, Clear must bring all twelve notes back to plain.
        Press(form.cmdClear);
        c.prepare(*this);
        Press(form.cmdClear);
        EXPECT_EQ(Colours(), ColoursFrom("............"));
    }
}

TEST_F(NoteToggles, ToggleDecidesFromEachMarkersOwnColour)
{
    // Marker 4 is tonic, so markers 3 and 4 both turn plain while the other sixteen E markers turn
    // selected: each marker decides for itself, not the note as a whole.
    form.lblE[3].foreColor = 0x00123456;  // not one of the three: counts as not plain
    form.lblE[4].foreColor = ColorTonic;
    Toggle(E);
    for (int s = 0; s < 18; ++s)
        EXPECT_EQ(form.lblE[s].foreColor, (s == 3 || s == 4) ? ColorPlain : ColorSelected) << s;
}

TEST_F(NoteToggles, ToggleOverAPresetResetsFirst)
{
    // C major marks seven notes; after the toggle only E is selected, so the preset's marks were
    // cleared before E was set.
    Choose(form.cboKey, C);
    Choose(form.cboScales, ScaleIndexOf("Major (Ionian)"));
    Toggle(E);
    EXPECT_EQ(form.cboScales.ListIndex(), 0);
    EXPECT_EQ(Colours(), ColoursFrom("........s..."));
}

TEST_F(NoteToggles, ClearEmptiesEverythingButKeepsTheKey)
{
    Choose(form.cboKey, G);
    Choose(form.cboScales, ScaleIndexOf("Pentatonic Minor"));
    form.lblScale.caption = "x";
    Press(form.cmdClear);
    EXPECT_EQ(Colours(), ColoursFrom("............"));
    EXPECT_EQ(form.cboScales.ListIndex(), 0);
    EXPECT_EQ(form.cboKey.ListIndex(), G);
    EXPECT_EQ(form.lblScale.caption, "");

    // Nothing selected and "Custom Scale" shown: still empties the caption.
    form.lblScale.caption = "y";
    Press(form.cmdClear);
    EXPECT_EQ(form.lblScale.caption, "");
}

TEST_F(NoteToggles, ButtonsKeepTheirRedBackground)
{
    // Whatever the notes' state, the twelve buttons' back colour stays the selected colour.
    Toggle({C, D, C});
    for (int n = 0; n < 12; ++n)
        EXPECT_EQ(form.NoteToggle(n).backColor, ColorSelected) << form.NoteToggle(n).name;
}

// The rule alone, for every key and every catalogue entry: the scale's notes above the key are
// marked, the key's own note as the tonic, and nothing else.
TEST(PresetMarks, EveryKeyAndEveryScale)
{
    for (int key = 0; key < 12; ++key) {
        for (int i = 0; i < music::kScaleCount; ++i) {
            const music::NoteSet offsets = music::Scale(i).offsets;
            const music::NoteMarks marks = music::PresetMarks(key, offsets);
            for (int n = 0; n < 12; ++n) {
                // Worked case: key Ab (0) with offsets {0, 4, 8} marks 0 as tonic and 4 and 8 as
                // selected, the pattern "t...s...s..." seen below.
                const music::Mark expected = !offsets.Contains(n - key) ? music::Mark::Plain
                                             : n == key                 ? music::Mark::Tonic
                                                                        : music::Mark::Selected;
                ASSERT_EQ(marks[n], expected) << "key " << key << " scale " << i << " note " << n;
            }
        }
    }
    const music::NoteMarks none = music::PresetMarks(std::nullopt, music::NoteSet::All());
    for (music::Mark m : none)
        EXPECT_EQ(m, music::Mark::Plain) << "without a key nothing is marked";
}

using ScalePresets = test::LoadedForm;

TEST_F(ScalePresets, ColourKeyAndScale)
{
    // Ionian and Major (Ionian) give one pattern, and Custom Scale marks nothing even with a key
    // set.
    struct Case { int key; const char* scale; const char* colours; };
    //                                                 Ab A Bb B C Db D Eb E F Gb G
    const Case cases[] = {
        {C, "Major (Ionian)", ".s.st.s.ss.s"},
        {G, "Pentatonic Minor", "..s.s.s..s.t"},
        {Ab, "4 Semitone", "t...s...s..."},
        {E, "Chromatic", "sssssssstsss"},
        {A, "Major (Ionian)", "st.s.ss.s.s."},
        {E, "Custom Scale", "............"},
        {C, "Ionian", ".s.st.s.ss.s"},
    };
    for (const auto& c : cases) {
        Choose(form.cboKey, c.key);
        Choose(form.cboScales, ScaleIndexOf(c.scale));
        EXPECT_EQ(Colours(), ColoursFrom(c.colours)) << test::kNoteNames[c.key] << " " << c.scale;
    }
}

TEST_F(ScalePresets, ChangingTheKeyRecoloursAndKeepsTheDetectedName)
{
    Choose(form.cboKey, C);
    Choose(form.cboScales, ScaleIndexOf("Major (Ionian)"));
    form.lblScale.caption = "Major Scale";
    // The same major pattern moves with the key, with A now the tonic, while the detected caption
    // is left standing.
    Choose(form.cboKey, A);
    EXPECT_EQ(Colours(), ColoursFrom("st.s.ss.s.s."));
    EXPECT_EQ(form.lblScale.caption, "Major Scale");
}

TEST_F(ScalePresets, ANewKeyWithCustomScaleLosesAHandSelection)
{
    Toggle({C, E, G});
    // With Custom Scale chosen, a key change wipes the hand-picked C, E and G rather than keeping
    // them.
    Choose(form.cboKey, D);
    EXPECT_EQ(Colours(), ColoursFrom("............"));
}

TEST_F(ScalePresets, FlagsFollowTheLastScaleAndStayWithoutOne)
{
    Choose(form.cboScales, ScaleIndexOf("4 Semitone"));
    EXPECT_EQ(form.ScaleDegreeFlags, (music::NoteSet{0, 4, 8}));

    // A fresh window: the key's first colouring runs with no scale and leaves the flags false.
    app::frmMain fresh;
    fresh.Load();
    EXPECT_EQ(fresh.ScaleDegreeFlags, music::NoteSet{});
}

using Enharmonics = test::LoadedForm;

TEST_F(Enharmonics, SwitchesFiveNamesAndBack)
{
    // Sharp names in note order; only the five black-key names differ from kNoteNames.
    const char* sharps[] = {"G#", "A", "A#", "B", "C", "C#", "D", "D#", "E", "F", "F#", "G"};
    Toggle(Gb);
    const auto colours = Colours();

    Press(form.cmdEnharmonics);
    for (int n = 0; n < 12; ++n) {
        EXPECT_EQ(form.NoteToggle(n).caption, sharps[n]);
        for (const auto& m : form.Markers(n))
            EXPECT_EQ(m.caption, sharps[n]) << m.name;
    }
    // Renaming changes captions only: every marker keeps its colour, including the selected Gb,
    // which now reads F#.
    EXPECT_EQ(Colours(), colours);

    // The lists keep their flat names; a preset change keeps the sharp names.
    EXPECT_EQ(form.cboKey.List(0), "Ab");
    Choose(form.cboPresets, 1);
    EXPECT_EQ(form.lblGb[0].caption, "F#");

    // The button now reading "G#" still toggles the first note.
    Toggle(Ab);
    EXPECT_EQ(ColourOf(Ab), ColorSelected);

    Press(form.cmdEnharmonics);
    for (int n = 0; n < 12; ++n) {
        EXPECT_EQ(form.NoteToggle(n).caption, test::kNoteNames[n]);
        for (const auto& m : form.Markers(n))
            EXPECT_EQ(m.caption, test::kNoteNames[n]) << m.name;
    }
    // A second press restores every flat name and clears SharpNames.
    EXPECT_FALSE(form.SharpNames);
}

}  // namespace
