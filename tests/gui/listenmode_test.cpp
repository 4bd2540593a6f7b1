// Listen mode as a feature on its own, made as the window's table makes it but without the window:
// notes heard (or keys played) select their notes by the rule of hold and pause, through the board
// document, and the Sound menu's items set the rule. Notes are fed as the ears and MIDI input feed
// them, with a clock of the test's own.

#include <chrono>
#include <memory>

#include <QAction>

#include "featurefixture.h"
#include "gui/features/listenmenu.h"
#include "gui/features/listenmode.h"
#include "music/catalogue.h"

namespace fretloom::guitest {
namespace {

using namespace std::chrono_literals;
enum Note { Ab, A, Bb, B, C, Db, D, Eb, E, F, Gb, G };
constexpr int kC4 = 60, kE4 = 64, kG4 = 67, kA3 = 57;

class Listen : public FeatureTest {
protected:
    Listen()
    {
        mode.SetClock([this] { return now; });
        items = std::make_unique<gui::ListenMenu>(services.Hearing(), mode, &menu);
    }
    // A note played and let go a moment later.
    void Play(int pitch)
    {
        mode.NoteHeard(pitch);
        now += 200ms;
        mode.NoteEnded(pitch);
    }

    gui::ListenMode& mode = services.Listen();
    std::unique_ptr<gui::ListenMenu> items;
    gui::ListenMode::Clock::time_point now{};
};

TEST_F(Listen, NotesPlayedSelectTheirNotesAndAPauseStartsAnew)
{
    Play(kC4);
    EXPECT_TRUE(document.Selection().Empty()) << "nothing is selected while Listen is off";

    items->ListenAction()->setChecked(true);
    EXPECT_TRUE(mode.Active());
    const auto revision = document.Revision();
    for (int pitch : {kC4, kE4, kG4})
        Play(pitch);
    EXPECT_EQ(document.Selection(), (music::NoteSet{C, E, G}));
    EXPECT_EQ(document.Revision(), revision + 3) << "one change of the board for each new note";
    Play(kC4 + 12);
    EXPECT_EQ(document.Revision(), revision + 3) << "a note already selected changes nothing";

    now += 5s;  // longer than the pause
    Play(kA3);
    EXPECT_EQ(document.Selection(), music::NoteSet{A});

    items->HoldAction()->setChecked(true);
    now += 5s;
    Play(kE4);
    EXPECT_EQ(document.Selection(), (music::NoteSet{A, E})) << "held notes stay whatever the pause";
    items->ClearAction()->trigger();
    EXPECT_TRUE(document.Selection().Empty());
}

// With Hold Notes, a note heard over a scale shown joins the scale's notes; it once made a new
// selection of itself, since the first toggle over a shown scale starts anew.
TEST_F(Listen, AHeldNoteOverAShownScaleJoinsItsNotes)
{
    document.ShowScale(C, 42);  // C major
    const music::NoteSet major = document.Selection();
    items->ListenAction()->setChecked(true);
    items->HoldAction()->setChecked(true);
    mode.NoteHeard(kC4 + 6);  // F#
    EXPECT_EQ(document.Selection(), major.With(Gb));
    EXPECT_EQ(document.State().scale, music::kCustomScale) << "the notes are picked by hand now";
}

TEST_F(Listen, ThePauseChosenIsTheRuleAndIsRemembered)
{
    items->ListenAction()->setChecked(true);
    emit menu.aboutToShow();
    ASSERT_EQ(items->PauseActions().size(), 4u);
    items->PauseActions()[3]->trigger();  // 5 seconds
    EXPECT_EQ(mode.Rule().pauseSeconds, 5.0);
    Play(kC4);
    now += 3s;
    Play(kE4);
    EXPECT_EQ(document.Selection(), (music::NoteSet{C, E})) << "3 seconds is no pause now";

    gui::ListenMode again(document);
    EXPECT_EQ(again.Rule().pauseSeconds, 5.0);
}

}  // namespace
}  // namespace fretloom::guitest
