// The Instrument and Tuning menus as features on their own, made as the window's table makes them
// but without the window: the tick following the document and restored boards, the instrument and
// the saved tunings surviving a restart, the questions asked when saving, renaming and deleting a
// tuning, and the tuner's strings.

#include <memory>
#include <string>
#include <vector>

#include <QAction>
#include <QMessageBox>

#include "dialogs.h"
#include "featurefixture.h"
#include "gui/base/settings.h"
#include "gui/features/instrumentmenu.h"
#include "gui/features/tuningmenu.h"
#include "gui/windows/tunerwindow.h"
#include "music/instruments.h"
#include "music/listening.h"
#include "music/pitch.h"
#include "music/savedtunings.h"

namespace fretloom::guitest {
namespace {

using Notes = std::vector<music::NoteIndex>;
enum Note { Ab, A, Bb, B, C, Db, D, Eb, E, F, Gb, G };

// Fixture that builds the Instrument and Tuning features on one board, each with its own menu. The
// `owner` and `document` members come from FeatureTest. Both features are built from `*board`, so
// `Restart` destroys them before it replaces the board, and then rebuilds them on the new one.
class Menus : public FeatureTest {
protected:
    // Every test starts with both features already built on the fixture's `document`.
    Menus() { Make(); }

    // The two features as the table makes them, each with its own menu.
    void Make()
    {
        // Both features take the board now pointed to, so `board` must be set before `Make` runs.
        instruments = std::make_unique<gui::InstrumentMenu>(*board, instrumentMenu.get(), &owner);
        tunings = std::make_unique<gui::TuningMenu>(*board, tuningMenu.get(), &owner);
    }
    // A later run: a new board and new features, the settings kept.
    void Restart()
    {
        // The features go first: the `later` assignment below destroys the previous later board,
        // which they may still hold.
        tunings.reset();
        instruments.reset();
        later = std::make_unique<app::BoardDocument>();
        // The new board is loaded before any feature is made, so what the earlier run stored
        // (instrument, saved tunings) is what the tests see.
        later->Load();
        board = later.get();
        // New menus give the new features empty menus, as at a fresh start.
        instrumentMenu = std::make_unique<QMenu>(&owner);
        tuningMenu = std::make_unique<QMenu>(&owner);
        Make();
    }

    gui::InstrumentMenu* Instruments() const { return instruments.get(); }
    gui::TuningMenu* Tunings() const { return tunings.get(); }

    // The Tuning menu as it is when opened.
    gui::TuningMenu* OpenTunings() const
    {
        // The items are read only after `aboutToShow`, so every helper that reads tuning items
        // goes through here to see the menu as the user would.
        emit Tunings()->Menu()->aboutToShow();
        return Tunings();
    }
    // Texts of the tuning items in menu order; for guitar6 the five more presets come first, then
    // the saved tunings.
    QStringList TuningItems() const
    {
        QStringList names;
        for (QAction* a : OpenTunings()->TuningActions())
            names.append(a->text());
        return names;
    }
    // When no item has this text, a non-fatal failure is recorded and nullptr is returned.
    QAction* TuningItem(const QString& name) const
    {
        for (QAction* a : OpenTunings()->TuningActions())
            if (a->text() == name)
                return a;
        ADD_FAILURE() << "no tuning item " << name.toStdString();
        return nullptr;
    }
    // Empty when nothing is ticked, as when the board's strings match no listed tuning.
    QString Ticked() const
    {
        for (QAction* a : OpenTunings()->TuningActions())
            if (a->isChecked())
                return a->text();
        return {};
    }
    // Reads the menu as it stands, without sending `aboutToShow`.
    static QStringList ItemsOf(const QMenu* menu)
    {
        QStringList names;
        for (QAction* a : menu->actions())
            names.append(a->text());
        return names;
    }

    Notes Strings() const { return board->State().open->notes; }
    QStringList SavedNames() const
    {
        QStringList names;
        for (const music::SavedTuning& t : Tunings()->Saved())
            names.append(QString::fromStdString(t.name));
        return names;
    }
    // The Tuning menu is opened first because the Rename and Delete submenus are filled along with
    // it.
    QAction* ItemOf(const QMenu* menu, const QString& name) const
    {
        emit Tunings()->Menu()->aboutToShow();
        for (QAction* a : menu->actions())
            if (a->text() == name)
                return a;
        ADD_FAILURE() << "no item " << name.toStdString();
        return nullptr;
    }
    // Tunes every string by hand, one list after another, as a user does.
    void Tune(const Notes& notes)
    {
        // Strings are numbered from 1, and `notes[0]` goes to string 1. For example, `Tune({E, B,
        // G, D, A, E})` sets string 1 to E and string 6 to E.
        for (int s = 1; s <= static_cast<int>(notes.size()); ++s)
            board->TuneString(s, notes[static_cast<std::size_t>(s - 1)]);
    }
    void SaveAs(const QString& name)
    {
        // Exactly one typed name is queued; `Left() == 0` shows the save used it and asked no
        // further question.
        Answers answers({Answers::Type(name)});
        OpenTunings()->SaveAction()->trigger();
        EXPECT_EQ(answers.Left(), 0u);
    }

    // Starts on the fixture's document and is pointed at `later` by each `Restart`.
    app::BoardDocument* board = &document;  // the board of the run now
    std::unique_ptr<app::BoardDocument> later;
    // Parented to `owner` and also owned here, so `Restart` can replace them.
    std::unique_ptr<QMenu> instrumentMenu = std::make_unique<QMenu>(&owner);
    std::unique_ptr<QMenu> tuningMenu = std::make_unique<QMenu>(&owner);
    std::unique_ptr<gui::InstrumentMenu> instruments;
    std::unique_ptr<gui::TuningMenu> tunings;
};

// The tick follows the instrument whether it is changed through the document, through the menu, or
// by restoring a snapshot. An empty string from `Restore` means success.
TEST_F(Menus, TheTickFollowsTheDocumentAndRestoredBoards)
{
    EXPECT_TRUE(Instruments()->Action("guitar6")->isChecked()) << "the designed guitar first";
    document.ChooseInstrument(*music::FindInstrument("bass5"));
    EXPECT_TRUE(Instruments()->Action("bass5")->isChecked());
    const music::Session bass = document.Snapshot();

    Instruments()->Action("mandolin")->trigger();
    ASSERT_TRUE(Instruments()->Action("mandolin")->isChecked());
    EXPECT_EQ(document.State().instrument->id, "mandolin");
    ASSERT_EQ(document.Restore(bass), "");
    EXPECT_EQ(document.State().instrument->id, "bass5");
    EXPECT_TRUE(Instruments()->Action("bass5")->isChecked());
    EXPECT_FALSE(Instruments()->Action("mandolin")->isChecked());
}

// The chosen instrument is stored in the preferences and read back by the next run.
TEST_F(Menus, TheInstrumentChosenSurvivesARestart)
{
    Instruments()->Action("bass4")->trigger();
    Restart();
    EXPECT_EQ(board->State().instrument->id, "bass4");
    EXPECT_TRUE(Instruments()->Action("bass4")->isChecked());
    EXPECT_EQ(board->State().strings, 4);

    // Back to the guitar: the next start is the designed one.
    Instruments()->Action("guitar6")->trigger();
    Restart();
    EXPECT_EQ(board->State().instrument, &music::DesignedGuitar());
    EXPECT_EQ(board->State().preset, music::kDownOneStep);

    // A hand-edited id that names no instrument is ignored.
    gui::Preferences().setValue(gui::settings::kInstrumentId.key, QStringLiteral("banjo"));
    Restart();
    EXPECT_EQ(board->State().instrument, &music::DesignedGuitar());
    EXPECT_TRUE(Instruments()->Action("guitar6")->isChecked());
}

// The more presets retune every string in one change and leave the presets list as it was.
TEST_F(Menus, MorePresetsTuneTheStringsOnly)
{
    EXPECT_EQ(TuningItems(), (QStringList{"DADGAD", "Open G", "Open D", "Open E", "Drop C"}));
    EXPECT_EQ(Ticked(), QString()) << "Down One Step is in the presets list, not here";
    const int preset = document.State().preset;
    const std::uint64_t revision = document.Revision();
    TuningItem(QStringLiteral("DADGAD"))->trigger();
    EXPECT_EQ(Strings(), (Notes{D, A, G, D, A, D}));
    // All six strings change under one revision step.
    EXPECT_EQ(document.Revision(), revision + 1) << "one notification for all six strings";
    EXPECT_EQ(document.State().preset, preset);
    EXPECT_EQ(Ticked(), QStringLiteral("DADGAD"));

    Instruments()->Action("bass4")->trigger();
    // Each instrument has its own list: bass4 has one, bass5 none.
    EXPECT_EQ(TuningItems(), QStringList{"Drop D"});
    Instruments()->Action("bass5")->trigger();
    EXPECT_EQ(TuningItems(), QStringList{}) << "an instrument without more presets";
}

// With nothing saved, Rename and Delete are disabled and carry a tooltip.
TEST_F(Menus, ASavedTuningIsOfferedTickedAndKeptPerInstrument)
{
    EXPECT_FALSE(OpenTunings()->RenameMenu()->menuAction()->isEnabled());
    EXPECT_FALSE(Tunings()->DeleteMenu()->menuAction()->toolTip().isEmpty()) << "says why it is disabled";

    const Notes openC = {E, C, G, C, G, C};
    Tune(openC);
    // The typed name is trimmed, so "  Open C  " is saved as "Open C", appended after the presets
    // and ticked.
    SaveAs(QStringLiteral("  Open C  "));
    EXPECT_EQ(TuningItems(), (QStringList{"DADGAD", "Open G", "Open D", "Open E", "Drop C", "Open C"}));
    EXPECT_EQ(Ticked(), QStringLiteral("Open C"));
    EXPECT_TRUE(Tunings()->RenameMenu()->menuAction()->isEnabled());
    EXPECT_EQ(ItemsOf(Tunings()->DeleteMenu()), QStringList{"Open C"});
    // Saved tunings are stored per instrument id, numbered from 1, with the notes as
    // space-separated names.
    EXPECT_EQ(gui::Preferences().value(QStringLiteral("Tunings/guitar6/1/Notes")).toString(), "E C G C G C");

    // Another instrument has tunings of its own.
    Instruments()->Action("guitar7")->trigger();
    EXPECT_EQ(TuningItems(), QStringList{"Drop A"});

    // The saved tuning outlives the restart. Triggering it retunes the strings but leaves the
    // preset index as it was.
    Restart();
    EXPECT_EQ(board->State().instrument->id, "guitar7");
    Instruments()->Action("guitar6")->trigger();
    board->ChoosePreset(1);  // Standard
    EXPECT_EQ(Ticked(), QString());
    TuningItem(QStringLiteral("Open C"))->trigger();
    EXPECT_EQ(Strings(), openC);
    EXPECT_EQ(board->State().preset, 1) << "the presets list keeps what it shows";
}

// Each bad name is answered with one message, and the saved list stays as "Mine" with its first
// notes.
TEST_F(Menus, BadNamesAreExplainedAndChangeNothing)
{
    Tune({E, B, G, D, A, E});
    SaveAs(QStringLiteral("Mine"));
    Tune({F, C, Ab, Eb, Bb, F});

    struct Case {
        QString typed;
        QMessageBox::StandardButton answer;
        QString message;
    };
    // The limit is 40, so 41 characters fail. Names clash regardless of case and surrounding
    // spaces: " MINE " meets "Mine", and declining the replacement keeps the old tuning.
    const Case cases[] = {
        {QStringLiteral("   "), QMessageBox::Ok, QStringLiteral("A saved tuning needs a name.")},
        {QString(41, QLatin1Char('x')), QMessageBox::Ok,
         QStringLiteral("A tuning's name may be at most 40 characters long.")},
        {QStringLiteral(" MINE "), QMessageBox::No,
         QStringLiteral("A saved tuning is already named \u201cMINE\u201d. Replace it?")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        Answers answers({Answers::Type(c.typed), Answers::Press(c.answer)});
        OpenTunings()->SaveAction()->trigger();
        EXPECT_EQ(answers.messages, QStringList{c.message});
        EXPECT_EQ(Tunings()->Saved(), (std::vector<music::SavedTuning>{{"Mine", {E, B, G, D, A, E}}}));
    }
    // Cancelling the name asks nothing more.
    Answers cancel({Answers::Press(QMessageBox::Cancel)});
    OpenTunings()->SaveAction()->trigger();
    EXPECT_EQ(cancel.Left(), 0u);
    EXPECT_TRUE(cancel.messages.isEmpty());

    // Agreeing to replace keeps the new notes under the name as typed now.
    Answers replace({Answers::Type(QStringLiteral("MINE")), Answers::Press(QMessageBox::Yes)});
    OpenTunings()->SaveAction()->trigger();
    EXPECT_EQ(Tunings()->Saved(), (std::vector<music::SavedTuning>{{"MINE", {F, C, Ab, Eb, Bb, F}}}));
}

TEST_F(Menus, SavedTuningsAreRenamedAndDeleted)
{
    Tune({E, B, G, D, A, E});
    SaveAs(QStringLiteral("One"));
    Tune({D, B, G, D, G, D});
    SaveAs(QStringLiteral("Two"));
    ASSERT_EQ(SavedNames(), (QStringList{"One", "Two"}));

    {  // A taken name not replaced, then an empty one: nothing changes.
        // The four answers serve two triggers. The first types "two", which clashes with "Two",
        // and declines. The second types an empty name and acknowledges the message.
        Answers answers({Answers::Type(QStringLiteral("two")), Answers::Press(QMessageBox::No),
                         Answers::Type(QString()), Answers::Press(QMessageBox::Ok)});
        ItemOf(Tunings()->RenameMenu(), QStringLiteral("One"))->trigger();
        ItemOf(Tunings()->RenameMenu(), QStringLiteral("One"))->trigger();
        EXPECT_EQ(answers.Left(), 0u);
        EXPECT_EQ(SavedNames(), (QStringList{"One", "Two"}));
    }
    {
        Answers answers({Answers::Type(QStringLiteral(" Uno "))});
        ItemOf(Tunings()->RenameMenu(), QStringLiteral("One"))->trigger();
        EXPECT_EQ(SavedNames(), (QStringList{"Uno", "Two"}));
        // `mid(5)` skips guitar6's five presets, leaving the saved tunings in their saved order.
        EXPECT_EQ(TuningItems().mid(5), (QStringList{"Uno", "Two"}));
    }
    {  // Renamed over the other with the user's consent: one tuning left, with its own notes.
        // Renaming "Uno" over "Two" with consent removes "Two" and keeps Uno's notes under the new
        // name.
        Answers answers({Answers::Type(QStringLiteral("TWO")), Answers::Press(QMessageBox::Yes)});
        ItemOf(Tunings()->RenameMenu(), QStringLiteral("Uno"))->trigger();
        EXPECT_EQ(Tunings()->Saved(), (std::vector<music::SavedTuning>{{"TWO", {E, B, G, D, A, E}}}));
    }
    {
        // The first delete is refused, the second confirmed. The question names the tuning and
        // spells out its notes.
        Answers answers({Answers::Press(QMessageBox::No), Answers::Press(QMessageBox::Yes)});
        ItemOf(Tunings()->DeleteMenu(), QStringLiteral("TWO"))->trigger();
        EXPECT_EQ(SavedNames(), QStringList{"TWO"});
        ItemOf(Tunings()->DeleteMenu(), QStringLiteral("TWO"))->trigger();
        EXPECT_EQ(answers.messages.value(1), QStringLiteral("Delete the saved tuning \u201cTWO\u201d (E B G D A E)?"));
        EXPECT_EQ(SavedNames(), QStringList{});
    }
    // With the last tuning gone, both submenus are disabled again and only the five presets
    // remain.
    OpenTunings();
    EXPECT_FALSE(Tunings()->RenameMenu()->menuAction()->isEnabled());
    EXPECT_FALSE(Tunings()->DeleteMenu()->menuAction()->isEnabled());
    EXPECT_EQ(TuningItems().size(), 5);
}

// The tuner tunes the board's strings at the instrument's pitches, whatever their number.
TEST(TunerStrings, FollowTheInstrument)
{
    app::BoardDocument document;
    document.Load();
    using S = music::TunerString;
    EXPECT_EQ(gui::TunerStrings(document.State()), (std::vector<S>{{1, 62}, {2, 57}, {3, 53}, {4, 48}, {5, 43}, {6, 38}}));
    document.ChooseInstrument(*music::FindInstrument("bass4"));
    EXPECT_EQ(gui::TunerStrings(document.State()), (std::vector<S>{{1, 43}, {2, 38}, {3, 33}, {4, 28}}));
    // For every instrument, the lowest string's own frequency must be matched to that string in
    // the same octave, so the count and order of strings follow the instrument.
    for (const music::Instrument& instrument : music::Instruments()) {
        document.ChooseInstrument(instrument);
        const std::vector<S> strings = gui::TunerStrings(document.State());
        ASSERT_EQ(strings.size(), static_cast<std::size_t>(instrument.Strings())) << instrument.id;
        // The lowest row's string is the one named when its note is heard.
        const S last = strings.back();
        const music::TunerFace face = music::FaceOf(music::Frequency(last.pitch), strings, true);
        EXPECT_EQ(face.string, instrument.Strings()) << instrument.id;
        EXPECT_EQ(face.octaves, 0) << instrument.id;
    }
}

}  // namespace
}  // namespace fretloom::guitest
