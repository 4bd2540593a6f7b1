#include "fixture.h"

#include <QAction>
#include <QFile>
#include <QSettings>

#include "../audio.h"
#include "gui/windows/finderwindow.h"
#include <QMenu>
#include <QSortFilterProxyModel>
#include "gui/board/fretboardview.h"
#include "gui/features/sound.h"
#include "gui/features/soundmenu.h"
#include "music/pitch.h"

namespace fretloom::guitest {

namespace {

gui::Sound::Options Offline()
{
    gui::Sound::Options options;
    options.module = QStringLiteral(FRETLOOM_TEST_SYNTH_MODULE);
    options.driver.clear();
    options.preload = false;
    return options;
}

// The real window with a synthesizer that renders only when a test asks it to.
class SoundTest : public ::testing::Test {
protected:
    void Open(gui::Sound::Options options = Offline())
    {
        window.reset();
        document = std::make_unique<app::BoardDocument>();
        window = std::make_unique<gui::MainWindow>(*document, std::move(options));
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    // Mute is remembered, and ctest runs tests side by side: each process keeps its own settings.
    void SetUp() override
    {
        m_name = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName(m_name + QStringLiteral("-sound-%1").arg(QCoreApplication::applicationPid()));
    }
    void TearDown() override
    {
        window.reset();
        QFile::remove(QSettings().fileName());
        QCoreApplication::setApplicationName(m_name);
    }

    gui::Sound& Sound() const { return *(&window->Shared().Sound()); }
    gui::SoundMenu& Menu() const { return *window->Find<gui::SoundMenu>(); }
    bool Settled() const
    {
        return QTest::qWaitFor([this] {
            return Sound().CurrentState() == gui::Sound::State::Ready ||
                   Sound().CurrentState() == gui::Sound::State::Unavailable;
        });
    }
    void ClickMarker(int fret, int string)
    {
        gui::FretboardView* board = window->Fretboard();
        QTest::mouseClick(board, Qt::LeftButton, {}, MarkerBox(fret, string).center() - board->pos());
    }
    std::vector<float> Listen(double seconds) { return audiotest::Render(*Sound().Engine(), seconds); }
    double PitchAt(const std::vector<float>& samples, std::size_t from) const
    {
        return audiotest::Fundamental(samples, from + 2205, 4096, Sound().Engine()->SampleRate());
    }
    // Once the synthesizer is ready: the next seconds hold exactly these notes (MIDI keys), in turn.
    void ExpectNotesInTurn(double seconds, const std::vector<int>& pitches)
    {
        ASSERT_TRUE(Settled());
        ASSERT_EQ(Sound().CurrentState(), gui::Sound::State::Ready) << Sound().Reason().toStdString();
        const int rate = Sound().Engine()->SampleRate();
        const auto samples = Listen(seconds);
        const auto onsets = audiotest::Onsets(samples, rate);
        ASSERT_EQ(onsets.size(), pitches.size());
        for (std::size_t i = 0; i < pitches.size(); ++i) {
            const double heard = audiotest::AddedPitch(samples, onsets[i], rate);
            const double expected = music::Frequency(pitches[i]);
            EXPECT_TRUE(audiotest::WithinOnePercent(heard, expected))
                << "note " << i + 1 << " at " << onsets[i] << ": " << heard << " Hz, not " << expected;
        }
    }
    // Start-up tuning is Down One Step: D2 G2 C3 F3 A3 D4, from string 6.
    void ExpectOpenStringsStrum() { ExpectNotesInTurn(3.0, {38, 43, 48, 53, 57, 62}); }

    app::frmMain& Form() const { return document->DesignedForm(); }

    // A C D E G selected with the toggles, and A in the tonic list.
    void SelectAMinorPentatonicFromA()
    {
        for (const char* note : {"cmdhighlighta", "cmdHighlightC", "cmdHighlightD", "cmdHighlightE", "cmdHighlightG"})
            QTest::mouseClick(qobject_cast<QPushButton*>(window->Control(note)), Qt::LeftButton);
        document->ChooseTonic(A);
    }
    // Once the synthesizer is ready: A3 C4 D4 E4 G4 A4 and back down to A3.
    void ExpectAMinorPentatonicRunFromA3() { ExpectNotesInTurn(4.0, {57, 60, 62, 64, 67, 69, 67, 64, 62, 60, 57}); }

    std::unique_ptr<app::BoardDocument> document;  // declared first: it outlives the window
    std::unique_ptr<gui::MainWindow> window;
    QString m_name;
};

// Start-up tuning is Down One Step, so string 6 at fret 5 is G2. The click comes before the
// synthesizer has loaded, plays once it has, and toggles G as before.
TEST_F(SoundTest, AMarkerClickedBeforeTheSynthesizerIsReadyPlaysItsStringAtItsFret)
{
    Open();
    const app::Color before = Form().Markers(G)[0].foreColor;
    ClickMarker(5, 6);
    EXPECT_NE(Form().Markers(G)[0].foreColor, before);
    EXPECT_EQ(Sound().CurrentState(), gui::Sound::State::Loading);
    ASSERT_TRUE(Settled());
    ASSERT_EQ(Sound().CurrentState(), gui::Sound::State::Ready) << Sound().Reason().toStdString();
    const auto samples = Listen(0.3);
    EXPECT_TRUE(audiotest::WithinOnePercent(PitchAt(samples, 0), music::Frequency(43)));
}

// A chord shape is strummed from its lowest string: C3 sounds alone before the next string joins.
TEST_F(SoundTest, AStrumStartsOnTheLowestStringAndRingsOn)
{
    Open();
    Sound().Start();
    ASSERT_TRUE(Settled());
    Sound().PlayStrum({48, 52, 55, 60, 64});  // x32010
    const auto first = Listen(0.058);
    // Searched from 100 Hz up: 58 ms hold too few periods to tell C3 from the octave below it.
    const double heard = audiotest::Fundamental(first, first.size() - 1400, 1400, Sound().Engine()->SampleRate(), 100);
    EXPECT_TRUE(audiotest::WithinOnePercent(heard, music::Frequency(48))) << heard << " Hz";
    EXPECT_FALSE(audiotest::Silent(Listen(1.5))) << "every string rings on after the last one is struck";
}

TEST_F(SoundTest, OpenStringsStrumSixNotesFromStringSix)
{
    Open();
    Menu().OpenStringsAction()->trigger();
    ExpectOpenStringsStrum();
}

// The same strum with another General MIDI soundfont, whose guitar is sampled otherwise: what the
// tests hear does not hang on one soundfont's samples.
TEST_F(SoundTest, OpenStringsStrumTheSameWithFluidR3)
{
    const char* fluidR3 = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
    if (!QFile::exists(QString::fromLatin1(fluidR3)))
        GTEST_SKIP() << fluidR3 << " is not installed (Debian package fluid-soundfont-gm)";
    gui::Sound::Options options = Offline();
    options.soundfont = fluidR3;
    Open(options);
    Menu().OpenStringsAction()->trigger();
    ExpectOpenStringsStrum();
}

// A minor pentatonic from A: A3 up to A4 and back, eleven notes.
TEST_F(SoundTest, SelectionPlaysUpOneOctaveFromTheTonicAndBack)
{
    Open();
    SelectAMinorPentatonicFromA();
    Menu().SelectionAction()->trigger();
    ExpectAMinorPentatonicRunFromA3();
}

// A finder row's context menu plays its scale from its root: A minor pentatonic, A3 up and back.
TEST_F(SoundTest, AFinderRowPlaysItsScaleFromItsRoot)
{
    Open();
    SelectAMinorPentatonicFromA();
    window->Show("finder");
    gui::FinderWindow* finder = window->Find<gui::FinderWindow>();
    ASSERT_NE(finder, nullptr);
    ASSERT_EQ(finder->Model()->Text(0, gui::FinderModel::Scale), QStringLiteral("Pentatonic Minor"));
    QMenu* menu = finder->RowMenu(finder->Proxy()->index(0, 0));
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[1]->text(), QStringLiteral("&Play A Pentatonic Minor"));
    menu->actions()[1]->trigger();
    delete menu;
    ExpectAMinorPentatonicRunFromA3();
}

// A loop started before the synthesizer is ready runs from when it is, in the board's instrument's
// voice, until it is stopped or sound is muted.
TEST_F(SoundTest, ALoopRunsOnTheSynthesizersClockUntilStoppedOrMuted)
{
    Open();
    Sound().StartLoop(gui::Sound::LoopId::Drone, {{57, 0, 900}}, 1000);
    ASSERT_TRUE(Settled());
    ASSERT_EQ(Sound().CurrentState(), gui::Sound::State::Ready) << Sound().Reason().toStdString();
    EXPECT_TRUE(Sound().Looping(gui::Sound::LoopId::Drone));
    const int rate = Sound().Engine()->SampleRate();
    const auto samples = Listen(3.3);
    const auto onsets = audiotest::Onsets(samples, rate);
    ASSERT_EQ(onsets.size(), 4u) << "a note on each second";
    for (std::size_t i = 0; i < onsets.size(); ++i)
        EXPECT_TRUE(audiotest::WithinOnePercent(audiotest::AddedPitch(samples, onsets[i], rate), music::Frequency(57)))
            << "note " << i + 1;
    ASSERT_TRUE(Sound().LoopSeconds(gui::Sound::LoopId::Drone));
    EXPECT_NEAR(*Sound().LoopSeconds(gui::Sound::LoopId::Drone), 3.3, 0.01);

    Sound().SetMuted(true);
    EXPECT_FALSE(Sound().Looping(gui::Sound::LoopId::Drone));
    Listen(0.1);
    EXPECT_TRUE(audiotest::Silent(Listen(1.0)));
    Sound().StartLoop(gui::Sound::LoopId::Metronome, {{76, 0, 50, 100, synth::kPercussion}}, 500);
    EXPECT_FALSE(Sound().Looping(gui::Sound::LoopId::Metronome)) << "nothing starts while muted";
    Sound().SetMuted(false);
}

TEST_F(SoundTest, MuteGivesSilenceAndIsRemembered)
{
    Open();
    Menu().MuteAction()->trigger();
    ClickMarker(5, 6);
    Menu().OpenStringsAction()->trigger();
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(audiotest::Silent(Listen(1.0)));

    gui::Sound later(*document, Offline());
    EXPECT_TRUE(later.Muted());
    Menu().MuteAction()->trigger();
    ClickMarker(5, 6);
    EXPECT_FALSE(audiotest::Silent(Listen(0.3)));
}

// Without sound the items say why, nothing else changes, and the window goes on working.
TEST_F(SoundTest, WithoutSoundTheItemsSayWhyAndTheWindowKeepsWorking)
{
    struct Case { const char* name; gui::Sound::Options options; const char* reason; };
    gui::Sound::Options noSoundfont = Offline(), badDriver = Offline(), noModule = Offline();
    noSoundfont.soundfont = "/nonexistent/none.sf2";
    badDriver.driver = "no-such-driver";
    noModule.module = QStringLiteral("/nonexistent/fretloom_synth.so");
    const Case cases[] = {{"no soundfont", noSoundfont, "none.sf2"},
                          {"no such driver", badDriver, "no-such-driver"},
                          {"no module", noModule, "module could not be loaded"}};
    for (const Case& c : cases) {
        Open(c.options);
        ClickMarker(5, 6);
        ASSERT_TRUE(Settled()) << c.name;
        EXPECT_EQ(Sound().CurrentState(), gui::Sound::State::Unavailable) << c.name;
        for (QAction* item : {Menu().OpenStringsAction(), Menu().SelectionAction()}) {
            EXPECT_FALSE(item->isEnabled()) << c.name;
            EXPECT_TRUE(item->statusTip().contains(QLatin1String(c.reason))) << c.name << ": " << item->statusTip().toStdString();
            EXPECT_EQ(item->toolTip(), item->statusTip()) << c.name;
        }
        const app::Color before = Form().Markers(C)[0].foreColor;
        QTest::mouseClick(qobject_cast<QPushButton*>(window->Control("cmdHighlightC")), Qt::LeftButton);
        ClickMarker(5, 6);
        EXPECT_NE(Form().Markers(C)[0].foreColor, before) << c.name;
    }
}

// An output that opens and later stops asking for audio, as when its device goes away: sound turns
// unavailable with the reason on its items and one line on stderr, and the board keeps working.
TEST_F(SoundTest, AnOutputThatStopsLaterMakesSoundUnavailableOnce)
{
    gui::Sound::Options stalled = Offline();
    stalled.module = QStringLiteral(FRETLOOM_TEST_STALLED_SYNTH_MODULE);
    stalled.driver = "auto";
    stalled.stallMs = 50;
    Open(stalled);
    testing::internal::CaptureStderr();
    ClickMarker(5, 6);
    const bool stopped =
        QTest::qWaitFor([this] { return Sound().CurrentState() == gui::Sound::State::Unavailable; });
    ClickMarker(7, 6);
    QTest::qWait(100);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "fretloom: no sound: the audio output stopped\n");
    ASSERT_TRUE(stopped);
    for (QAction* item : {Menu().OpenStringsAction(), Menu().SelectionAction()}) {
        EXPECT_FALSE(item->isEnabled());
        EXPECT_TRUE(item->statusTip().contains(QLatin1String("the audio output stopped"))) << item->statusTip().toStdString();
    }
    const app::Color before = Form().Markers(C)[0].foreColor;
    ClickMarker(10, 6);  // C on string 6, tuned to D
    EXPECT_NE(Form().Markers(C)[0].foreColor, before);
}

}  // namespace

}  // namespace fretloom::guitest
