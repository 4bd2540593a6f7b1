// The Instrument and Tuning menus on the real window: each instrument's board from its menu item,
// the tick following the document, the instrument and the saved tunings surviving a restart, the
// questions asked when saving, renaming and deleting a tuning, and the tuner's strings.

#include <deque>
#include <string>
#include <vector>

#include <QAction>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include "app/selection.h"
#include "fixture.h"
#include "gui/base/settings.h"
#include "gui/features/instrumentmenu.h"
#include "gui/features/sessionfiles.h"
#include "gui/features/tuningmenu.h"
#include "gui/windows/tunerwindow.h"
#include "music/instruments.h"
#include "music/listening.h"
#include "music/pitch.h"
#include "music/savedtunings.h"

namespace fretloom::guitest {
namespace {

using Notes = std::vector<music::NoteIndex>;

// Answers the dialogs that come up, in order: a name typed into a name dialog and taken, or a
// button pressed on a message box, whose text is kept. A name dialog answered with a button is
// cancelled. Steps left over mean a dialog never came.
class Answers {
public:
    struct Step {
        QString typed;
        QMessageBox::StandardButton button = QMessageBox::NoButton;
    };
    static Step Type(const QString& name) { return {name, QMessageBox::NoButton}; }
    static Step Press(QMessageBox::StandardButton button) { return {QString(), button}; }

    explicit Answers(std::deque<Step> steps) : m_steps(std::move(steps))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { AnswerOne(); });
        m_timer.start(5);
    }
    std::size_t Left() const { return m_steps.size(); }
    QStringList messages;  // the text of every message box answered

private:
    void AnswerOne()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || m_steps.empty() || modal == m_last)
            return;
        const Step step = m_steps.front();
        if (auto* dialog = qobject_cast<QInputDialog*>(modal)) {
            m_steps.pop_front();
            m_last = modal;
            if (step.button != QMessageBox::NoButton) {
                dialog->reject();
                return;
            }
            dialog->setTextValue(step.typed);
            dialog->accept();
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            m_steps.pop_front();
            m_last = modal;
            messages.append(box->text());
            box->button(step.button)->click();
        }
    }

    std::deque<Step> m_steps;
    QPointer<QWidget> m_last;
    QTimer m_timer;
};

class Menus : public WindowTest {
protected:
    // The window goes before the board of a later run that it shows.
    void TearDown() override { window.reset(); }
    gui::InstrumentMenu* Instruments() const { return window->Find<gui::InstrumentMenu>(); }
    gui::TuningMenu* Tunings() const { return window->Find<gui::TuningMenu>(); }

    // The Tuning menu as it is when opened.
    gui::TuningMenu* OpenTunings() const
    {
        emit Tunings()->Menu()->aboutToShow();
        return Tunings();
    }
    QStringList TuningItems() const
    {
        QStringList names;
        for (QAction* a : OpenTunings()->TuningActions())
            names.append(a->text());
        return names;
    }
    QAction* TuningItem(const QString& name) const
    {
        for (QAction* a : OpenTunings()->TuningActions())
            if (a->text() == name)
                return a;
        ADD_FAILURE() << "no tuning item " << name.toStdString();
        return nullptr;
    }
    QString Ticked() const
    {
        for (QAction* a : OpenTunings()->TuningActions())
            if (a->isChecked())
                return a->text();
        return {};
    }
    static QStringList ItemsOf(const QMenu* menu)
    {
        QStringList names;
        for (QAction* a : menu->actions())
            names.append(a->text());
        return names;
    }

    Notes Strings() const { return app::OpenStringsOf(window->Form())->notes; }
    QStringList SavedNames() const
    {
        QStringList names;
        for (const music::SavedTuning& t : Tunings()->Saved())
            names.append(QString::fromStdString(t.name));
        return names;
    }
    QAction* ItemOf(const QMenu* menu, const QString& name) const
    {
        emit Tunings()->Menu()->aboutToShow();
        for (QAction* a : menu->actions())
            if (a->text() == name)
                return a;
        ADD_FAILURE() << "no item " << name.toStdString();
        return nullptr;
    }
    // Tunes every string by hand through its list, as a user does.
    void Tune(const Notes& notes)
    {
        for (int s = 1; s <= static_cast<int>(notes.size()); ++s)
            Pick(List(("cbostring" + std::to_string(s)).c_str()), notes[static_cast<std::size_t>(s - 1)]);
    }
    int VisibleTuningLists() const
    {
        int shown = 0;
        for (int s = 1; s <= music::kMostStrings; ++s)
            if (const QWidget* list = window->Control("cbostring" + std::to_string(s)))
                shown += list->isVisible();
        return shown;
    }
    void SaveAs(const QString& name)
    {
        Answers answers({Answers::Type(name)});
        OpenTunings()->SaveAction()->trigger();
        EXPECT_EQ(answers.Left(), 0u);
    }
    void Restart()
    {
        window.reset();
        second = std::make_unique<app::BoardDocument>();
        window = std::make_unique<gui::MainWindow>(*second);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    app::BoardDocument& Document() { return window->Document(); }

    std::unique_ptr<app::BoardDocument> second;  // the next run's board, declared before it is used
};

TEST_F(Menus, EachInstrumentShowsItsStringsAndFirstPreset)
{
    QStringList names;
    for (QAction* a : Instruments()->Menu()->actions())
        names.append(a->text());
    ASSERT_EQ(names.size(), static_cast<qsizetype>(music::Instruments().size()));
    EXPECT_EQ(names.front(), QStringLiteral("Guitar, 6 strings"));
    EXPECT_TRUE(Instruments()->Action("guitar6")->isChecked()) << "the window starts with the designed guitar";

    // Every instrument, then the designed guitar again.
    std::vector<const music::Instrument*> order;
    for (const music::Instrument& i : music::Instruments())
        order.push_back(&i);
    order.push_back(&music::DesignedGuitar());
    for (const music::Instrument* instrument : order) {
        const std::string id(instrument->id);
        SCOPED_TRACE(id);
        Instruments()->Action(instrument->id)->trigger();
        EXPECT_EQ(&form.Instrument(), instrument);
        EXPECT_TRUE(Instruments()->Action(instrument->id)->isChecked());
        EXPECT_EQ(VisibleTuningLists(), instrument->Strings());
        const std::string_view start = music::PresetList(*instrument)[static_cast<std::size_t>(instrument->start + 1)];
        EXPECT_EQ(List("cboPresets")->currentText().toStdString(), start);
        EXPECT_EQ(Strings(), music::NotesOf(instrument->Start()));
    }
    EXPECT_EQ(form.cboPresets.ListIndex(), music::kDownOneStep) << "the guitar is back as designed";
}

TEST_F(Menus, TheTickFollowsTheDocumentAndBoardFiles)
{
    const QTemporaryDir folder;
    const QString bass = folder.filePath(QStringLiteral("bass.fretloom"));
    Document().ChooseInstrument(*music::FindInstrument("bass5"));
    EXPECT_TRUE(Instruments()->Action("bass5")->isChecked());
    ASSERT_TRUE(window->Find<gui::SessionFiles>()->SaveTo(bass));

    Instruments()->Action("mandolin")->trigger();
    ASSERT_TRUE(Instruments()->Action("mandolin")->isChecked());
    ASSERT_TRUE(window->Find<gui::SessionFiles>()->Open(bass));
    EXPECT_EQ(form.Instrument().id, "bass5");
    EXPECT_TRUE(Instruments()->Action("bass5")->isChecked());
    EXPECT_FALSE(Instruments()->Action("mandolin")->isChecked());
}

TEST_F(Menus, TheInstrumentChosenSurvivesARestart)
{
    Instruments()->Action("bass4")->trigger();
    Restart();
    EXPECT_EQ(window->Form().Instrument().id, "bass4");
    EXPECT_TRUE(Instruments()->Action("bass4")->isChecked());
    EXPECT_EQ(VisibleTuningLists(), 4);

    // Back to the guitar: the next start is the designed one.
    Instruments()->Action("guitar6")->trigger();
    Restart();
    EXPECT_EQ(&window->Form().Instrument(), &music::DesignedGuitar());
    EXPECT_EQ(window->Form().cboPresets.ListIndex(), music::kDownOneStep);

    // A hand-edited id that names no instrument is ignored.
    gui::Preferences().setValue(gui::settings::kInstrumentId.key, QStringLiteral("banjo"));
    Restart();
    EXPECT_EQ(&window->Form().Instrument(), &music::DesignedGuitar());
    EXPECT_TRUE(Instruments()->Action("guitar6")->isChecked());
}

// The more presets retune every string in one change and leave the presets list as it was.
TEST_F(Menus, MorePresetsTuneTheStringsOnly)
{
    EXPECT_EQ(TuningItems(), (QStringList{"DADGAD", "Open G", "Open D", "Open E", "Drop C"}));
    EXPECT_EQ(Ticked(), QString()) << "Down One Step is in the presets list, not here";
    const int preset = form.cboPresets.ListIndex();
    const std::uint64_t revision = Document().Revision();
    TuningItem(QStringLiteral("DADGAD"))->trigger();
    EXPECT_EQ(Strings(), (Notes{D, A, G, D, A, D}));
    EXPECT_EQ(Document().Revision(), revision + 1) << "one notification for all six strings";
    EXPECT_EQ(form.cboPresets.ListIndex(), preset);
    EXPECT_EQ(List("cbostring3")->currentText(), QStringLiteral("G"));
    EXPECT_EQ(Ticked(), QStringLiteral("DADGAD"));

    Instruments()->Action("bass4")->trigger();
    EXPECT_EQ(TuningItems(), QStringList{"Drop D"});
    Instruments()->Action("bass5")->trigger();
    EXPECT_EQ(TuningItems(), QStringList{}) << "an instrument without more presets";
}

TEST_F(Menus, ASavedTuningIsOfferedTickedAndKeptPerInstrument)
{
    EXPECT_FALSE(OpenTunings()->RenameMenu()->menuAction()->isEnabled());
    EXPECT_FALSE(Tunings()->DeleteMenu()->menuAction()->toolTip().isEmpty()) << "says why it is disabled";

    const Notes openC = {E, C, G, C, G, C};
    Tune(openC);
    SaveAs(QStringLiteral("  Open C  "));
    EXPECT_EQ(TuningItems(), (QStringList{"DADGAD", "Open G", "Open D", "Open E", "Drop C", "Open C"}));
    EXPECT_EQ(Ticked(), QStringLiteral("Open C"));
    EXPECT_TRUE(Tunings()->RenameMenu()->menuAction()->isEnabled());
    EXPECT_EQ(ItemsOf(Tunings()->DeleteMenu()), QStringList{"Open C"});
    EXPECT_EQ(gui::Preferences().value(QStringLiteral("Tunings/guitar6/1/Notes")).toString(), "E C G C G C");

    // Another instrument has tunings of its own.
    Instruments()->Action("guitar7")->trigger();
    EXPECT_EQ(TuningItems(), QStringList{"Drop A"});

    Restart();
    EXPECT_EQ(window->Form().Instrument().id, "guitar7");
    Instruments()->Action("guitar6")->trigger();
    Pick("cboPresets", 1);  // Standard
    EXPECT_EQ(Ticked(), QString());
    TuningItem(QStringLiteral("Open C"))->trigger();
    EXPECT_EQ(app::OpenStringsOf(window->Form())->notes, openC);
    EXPECT_EQ(window->Form().cboPresets.ListIndex(), 1) << "the presets list keeps what it shows";
}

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
        EXPECT_EQ(TuningItems().mid(5), (QStringList{"Uno", "Two"}));
    }
    {  // Renamed over the other with the user's consent: one tuning left, with its own notes.
        Answers answers({Answers::Type(QStringLiteral("TWO")), Answers::Press(QMessageBox::Yes)});
        ItemOf(Tunings()->RenameMenu(), QStringLiteral("Uno"))->trigger();
        EXPECT_EQ(Tunings()->Saved(), (std::vector<music::SavedTuning>{{"TWO", {E, B, G, D, A, E}}}));
    }
    {
        Answers answers({Answers::Press(QMessageBox::No), Answers::Press(QMessageBox::Yes)});
        ItemOf(Tunings()->DeleteMenu(), QStringLiteral("TWO"))->trigger();
        EXPECT_EQ(SavedNames(), QStringList{"TWO"});
        ItemOf(Tunings()->DeleteMenu(), QStringLiteral("TWO"))->trigger();
        EXPECT_EQ(answers.messages.value(1), QStringLiteral("Delete the saved tuning \u201cTWO\u201d (E B G D A E)?"));
        EXPECT_EQ(SavedNames(), QStringList{});
    }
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
