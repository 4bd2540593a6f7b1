// The tuner window and Listen mode, end to end: tones are played into the null sink of a PulseAudio
// server that with-pulse.sh starts for each test, and heard through its monitor by the real widgets
// (offscreen), with the listening module loaded as the program loads it.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "app/boarddocument.h"
#include "gui/features/hearing.h"
#include "gui/features/listenmenu.h"
#include "gui/features/listenmode.h"
#include "gui/features/services.h"
#include "gui/shell/mainwindow.h"
#include "music/instruments.h"
#include "gui/windows/finderwindow.h"
#include "gui/windows/tunerwindow.h"
#include "music/catalogue.h"
#include "music/pitch.h"
#include "music/tunings.h"
#include "sounds.h"

using namespace fretloom;
using namespace fretloom::listentest;
using Clock = std::chrono::steady_clock;

namespace {

constexpr const char* kMonitor = "fretloom_test.monitor";

QString Q(const char* s) { return QString::fromUtf8(s); }

}  // namespace

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

class HearingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QSettings().clear();
        window = std::make_unique<gui::MainWindow>(document);
        (&window->Shared().Hearing())->SetModule(Q(FRETLOOM_TEST_LISTEN_MODULE));
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override { window.reset(); }

    // Standard tuning, so that A2 is the open fifth string.
    void StandardTuning() { document.Choose(document.DesignedForm().cboPresets, music::kStandardTuning); }

    // Plays samples into the sink, keeping the window's events running, until it has all been
    // heard and a quarter of a second more.
    void Play(const Samples& samples)
    {
        const QString wav = m_dir.filePath(QStringLiteral("played%1.wav").arg(++m_played));
        WriteWav(wav.toStdString(), samples, kFileRate);
        QProcess player;
        player.start(QStringLiteral("paplay"), {wav});
        ASSERT_TRUE(player.waitForStarted());
        ASSERT_TRUE(QTest::qWaitFor([&] { return player.state() == QProcess::NotRunning; }, 20000));
        EXPECT_EQ(player.exitCode(), 0) << player.readAllStandardError().toStdString();
        QTest::qWait(250);
    }
    bool Listening() const
    {
        return QTest::qWaitFor([this] { return (&window->Shared().Hearing())->CurrentState() == gui::Hearing::State::Listening; }, 5000);
    }

    // What the tuner showed while samples were played: its last reading with a needle, and how
    // often the readings came while a note was heard.
    struct Shown {
        QString name, octave, hz, verdict, needleDescription;
        std::optional<double> cents;
        double perSecond = 0;
    };
    Shown Watch(const gui::TunerWindow& tuner, const Samples& samples)
    {
        Shown shown;
        std::vector<Clock::time_point> times;
        QObject watcher;
        QObject::connect((&window->Shared().Hearing()), &gui::Hearing::readingChanged, &watcher, [&] {
            if (!tuner.Needle()->Cents())
                return;
            times.push_back(Clock::now());
            shown = {tuner.NameLabel()->text(),    tuner.OctaveLabel()->text(),
                     tuner.HzLabel()->text(),      tuner.VerdictLabel()->text(),
                     tuner.Needle()->accessibleDescription(), tuner.Needle()->Cents()};
        });
        Play(samples);
        if (times.size() > 1)
            shown.perSecond = static_cast<double>(times.size() - 1) /
                              std::chrono::duration<double>(times.back() - times.front()).count();
        return shown;
    }

    app::BoardDocument document;  // declared first: it outlives the window
    std::unique_ptr<gui::MainWindow> window;
    QTemporaryDir m_dir;
    int m_played = 0;
};


TEST_F(HearingTest, TheTunerShowsTheStringItsFrequencyAndWhetherItIsInTune)
{
    StandardTuning();
    window->Show("tuner");
    gui::TunerWindow* tuner = window->Find<gui::TunerWindow>();
    ASSERT_TRUE(tuner);
    ASSERT_TRUE(Listening()) << (&window->Shared().Hearing())->Reason().toStdString();
    // It names the input it hears, once the server has listed them.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tuner->InputBox()->count() > 1; }, 5000));
    EXPECT_EQ(tuner->StatusLabel()->text(), Q("Listening to Monitor of Test-output"));

    const Shown a2 = Watch(*tuner, Sequence({Tone(110, 1.0)}, 0.2));
    EXPECT_EQ(a2.name, Q("String 5: A2"));
    EXPECT_EQ(a2.octave, QString());
    // Within a cent (0.06 Hz), as the hundredths shown may round either way.
    EXPECT_TRUE(a2.hz.endsWith(Q(" Hz"))) << a2.hz.toStdString();
    EXPECT_NEAR(a2.hz.chopped(3).toDouble(), 110, 0.06) << a2.hz.toStdString();
    EXPECT_EQ(a2.verdict, Q("In tune"));
    EXPECT_EQ(a2.needleDescription, Q("In tune")) << "what a screen reader hears";
    EXPECT_NEAR(a2.cents.value_or(99), 0, 0.5);
    EXPECT_GE(a2.perSecond, 20);
    // Silence clears the needle.
    EXPECT_FALSE(tuner->Needle()->Cents());

    const Shown flat = Watch(*tuner, Sequence({Tone(109.366, 1.0)}, 0.2));
    EXPECT_EQ(flat.name, Q("String 5: A2"));
    EXPECT_NEAR(flat.hz.chopped(3).toDouble(), 109.366, 0.06) << flat.hz.toStdString();
    EXPECT_EQ(flat.verdict, Q("10 cents flat: tune up"));
    EXPECT_NEAR(flat.cents.value_or(99), -10, 1);

    // A3 on the A string reads as the string an octave high; by note, as A3 itself.
    const Shown octave = Watch(*tuner, Sequence({Tone(220, 0.8)}, 0.2));
    EXPECT_EQ(octave.name, Q("String 5: A3"));
    EXPECT_EQ(octave.octave, Q("one octave high"));
    tuner->SetByString(false);
    const Shown note = Watch(*tuner, Sequence({Tone(220, 0.8)}, 0.2));
    EXPECT_EQ(note.name, Q("A3"));
    EXPECT_EQ(note.octave, QString());
}

// A bass's low E (41.2 Hz) needs a window twice the guitar's: the tuner takes it from the board's
// strings as soon as the bass is chosen, while it listens.
TEST_F(HearingTest, TheTunerHearsTheLowStringsOfABass)
{
    window->Show("tuner");
    gui::TunerWindow* tuner = window->Find<gui::TunerWindow>();
    ASSERT_TRUE(tuner);
    ASSERT_TRUE(Listening()) << (&window->Shared().Hearing())->Reason().toStdString();
    const double guitarWindow = (&window->Shared().Hearing())->WindowMs();
    document.ChooseInstrument(*music::FindInstrument("bass4"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return (&window->Shared().Hearing())->WindowMs() > guitarWindow; }, 5000));
    const Shown e1 = Watch(*tuner, Sequence({Tone(41.2034, 1.5)}, 0.2));
    EXPECT_EQ(e1.name, Q("String 4: E1"));
    EXPECT_EQ(e1.octave, QString()) << "no octave error";
    EXPECT_EQ(e1.verdict, Q("In tune"));
}

TEST_F(HearingTest, TheTunerListensToTheInputChosenAndRemembersIt)
{
    window->Show("tuner");
    gui::TunerWindow* tuner = window->Find<gui::TunerWindow>();
    ASSERT_TRUE(Listening()) << (&window->Shared().Hearing())->Reason().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return tuner->InputBox()->count() == 2; }, 5000));
    QComboBox* inputs = tuner->InputBox();
    EXPECT_EQ(inputs->itemText(1), Q("Monitor of Test-output (default)"));
    inputs->setCurrentIndex(1);
    emit inputs->activated(1);
    EXPECT_EQ(QSettings().value(QStringLiteral("Listen/Input")).toString(), Q(kMonitor));
    ASSERT_TRUE(Listening());
    EXPECT_EQ(tuner->StatusLabel()->text(), Q("Listening to Monitor of Test-output"));
    const Shown d3 = Watch(*tuner, Sequence({Tone(146.832, 0.8)}, 0.2));
    EXPECT_EQ(d3.hz, Q("146.83 Hz"));
}

// Everything written to stderr while f runs.
std::string Stderr(const std::function<void()>& f)
{
    std::fflush(stderr);
    char name[] = "/tmp/fretloom-stderr-XXXXXX";
    const int file = mkstemp(name);
    const int saved = dup(2);
    dup2(file, 2);
    f();
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    close(file);
    std::ostringstream text;
    text << std::ifstream(name).rdbuf();
    std::remove(name);
    return text.str();
}

// The program's own lines, without the toolkit's notes about the offscreen platform.
std::string Ours(const std::string& text)
{
    std::istringstream lines(text);
    std::string ours;
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("fretloom:"))
            ours += line + '\n';
    return ours;
}

// No server, or an input that is not there: the tuner and the items say why, one line goes to
// stderr once, and the board goes on working.
TEST_F(HearingTest, WithoutAnInputTheItemsSayWhyAndTheWindowKeepsWorking)
{
    struct Case { const char* server; const char* input; const char* why; };
    const Case cases[] = {
        {"unix:/nonexistent/no-server", "",
         "the default input cannot be opened: no sound server is running (PulseAudio, or PipeWire's PulseAudio service)"},
        {nullptr, "no-such-input", "the input \u201cno-such-input\u201d cannot be opened: there is no such input"},
    };
    const QByteArray server = qgetenv("PULSE_SERVER");
    for (const Case& c : cases) {
        window.reset();
        QSettings().setValue(QStringLiteral("Listen/Input"), Q(c.input));
        window = std::make_unique<gui::MainWindow>(document);
        (&window->Shared().Hearing())->SetModule(Q(FRETLOOM_TEST_LISTEN_MODULE));
        window->show();
        if (c.server)
            qputenv("PULSE_SERVER", c.server);
        gui::ListenMenu* menu = window->Find<gui::ListenMenu>();
        const std::string told = Stderr([&] {
            menu->ListenAction()->trigger();
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return (&window->Shared().Hearing())->CurrentState() == gui::Hearing::State::Unavailable; }, 5000));
            window->Show("tuner");
            QTest::qWait(300);
        });
        qputenv("PULSE_SERVER", server);
        const QString why = Q("Listening is unavailable: ") + Q(c.why);
        // Listen also opens MIDI input, which says for itself, on a line of its own, why it has none here.
        const std::string line = std::string("fretloom: cannot listen: ") + c.why + ".\n";
        std::string heard = Ours(told);
        if (const auto midi = heard.find("fretloom: no MIDI input: "); midi != std::string::npos)
            heard.erase(midi, heard.find('\n', midi) + 1 - midi);
        EXPECT_EQ(heard, line) << "one line, once";
        EXPECT_EQ(window->Find<gui::TunerWindow>()->StatusLabel()->text(), why);
        EXPECT_FALSE(menu->ListenAction()->isChecked()) << "Listen is off; turning it on tries again";
        EXPECT_TRUE(menu->ListenAction()->isEnabled());
        EXPECT_TRUE(menu->ListenAction()->toolTip().startsWith(why)) << menu->ListenAction()->toolTip().toStdString();
        EXPECT_TRUE(menu->ListenAction()->statusTip().startsWith(why));
        const auto tunerItem = window->ToolsMenu()->actions();
        EXPECT_TRUE(std::any_of(tunerItem.begin(), tunerItem.end(), [&](QAction* a) { return a->toolTip() == why; }));
        // The board answers at once.
        const music::NoteSet before = document.Selection();
        QTest::mouseClick(qobject_cast<QPushButton*>(window->Control("cmdHighlightC")), Qt::LeftButton);
        EXPECT_EQ(document.Selection(), before.Toggled(4));
    }
}

// Listen mode: a run of A minor pentatonic, as the synthesizer plays it, selects its notes on the
// board one by one through the toggles, and the Scale Finder then names the scale.
TEST_F(HearingTest, ListenSelectsTheNotesPlayedInOrder)
{
    Guitar guitar;
    ASSERT_TRUE(guitar.Ready()) << guitar.Error();
    std::vector<Samples> notes;
    for (int pitch : {45, 48, 50, 52, 55})  // A2 C3 D3 E3 G3
        notes.push_back(guitar.Note(pitch, 0.6));

    window->Find<gui::ListenMenu>()->ListenAction()->trigger();
    ASSERT_TRUE(Listening()) << (&window->Shared().Hearing())->Reason().toStdString();
    std::vector<music::NoteSet> selections;
    const auto following = document.Subscribe([&](const app::BoardChange&) {
        if (selections.empty() || selections.back() != document.Selection())
            selections.push_back(document.Selection());
    });
    Play(Sequence(notes, 0.2));
    constexpr int A = 1, C = 4, D = 6, E = 8, G = 11;
    const std::vector<music::NoteSet> expected = {{A}, {A, C}, {A, C, D}, {A, C, D, E}, {A, C, D, E, G}};
    EXPECT_EQ(selections, expected);

    document.Choose(document.DesignedForm().cboTonic, A);
    window->Show("finder");
    const gui::FinderModel& rows = *window->Find<gui::FinderWindow>()->Model();
    bool found = false;
    for (int row = 0; row < rows.rowCount(); ++row)
        found = found || (rows.Rows()[static_cast<std::size_t>(row)].group == music::FinderGroup::Exact &&
                          rows.Text(row, gui::FinderModel::Root) == Q("A") &&
                          rows.Text(row, gui::FinderModel::Scale).contains(Q("Pentatonic Minor")));
    EXPECT_TRUE(found) << "A Pentatonic Minor among the exact rows";
}

// Without hold a pause starts a new selection; with hold the notes keep adding.
TEST_F(HearingTest, APauseStartsANewSelectionUnlessNotesAreHeld)
{
    (&window->Shared().Listen())->SetPauseSeconds(1);
    window->Find<gui::ListenMenu>()->ListenAction()->trigger();
    ASSERT_TRUE(Listening()) << (&window->Shared().Hearing())->Reason().toStdString();
    constexpr int A = 1, C = 4, E = 8;
    Play(Sequence({Tone(110, 0.4), Tone(261.63, 0.4)}, 0.2));
    EXPECT_EQ(document.Selection(), (music::NoteSet{A, C}));
    QTest::qWait(1200);  // more quiet than the pause
    Play(Sequence({Tone(329.63, 0.4)}, 0.2));
    EXPECT_EQ(document.Selection(), (music::NoteSet{E}));

    window->Find<gui::ListenMenu>()->HoldAction()->trigger();
    EXPECT_TRUE((&window->Shared().Listen())->Rule().hold);
    QTest::qWait(1200);
    Play(Sequence({Tone(110, 0.4), Tone(261.63, 0.4)}, 0.2));
    EXPECT_EQ(document.Selection(), (music::NoteSet{A, C, E}));
    window->Find<gui::ListenMenu>()->ClearAction()->trigger();
    EXPECT_TRUE(document.Selection().Empty());
}

}  // namespace
