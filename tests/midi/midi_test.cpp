// MIDI input. Events go through MidiInput::Feed, the path the sequencer module's bytes take; MIDI
// thru is heard from the synthesizer rendering offline; and where the machine has a sequencer, a
// client of the test's own plays into the program's port as an instrument would.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QFile>
#include <QMenu>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <alsa/asoundlib.h>

#include "../audio.h"
#include "app/boarddocument.h"
#include "gui/features/hearing.h"
#include "gui/features/listenmenu.h"
#include "gui/features/listenmode.h"
#include "gui/features/midiinput.h"
#include "gui/features/sound.h"
#include "gui/features/services.h"
#include "gui/shell/mainwindow.h"
#include "music/pitch.h"

using namespace fretloom;

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kA = 1;  // note indices count from Ab
constexpr int kC = 4;

gui::MidiInput::Options RealModule()
{
    gui::MidiInput::Options options;
    options.module = QStringLiteral(FRETLOOM_TEST_MIDI_MODULE);
    options.clientName = QStringLiteral("Fretloom test %1").arg(QCoreApplication::applicationPid());
    return options;
}

// What the feature emitted, in order: "on 57/100", "off 57".
class Heard {
public:
    explicit Heard(gui::MidiInput& input)
    {
        QObject::connect(&input, &gui::MidiInput::noteOn, &m_context,
                         [this](int pitch, int velocity) { events.push_back("on " + std::to_string(pitch) + "/" + std::to_string(velocity)); });
        QObject::connect(&input, &gui::MidiInput::noteOff, &m_context,
                         [this](int pitch) { events.push_back("off " + std::to_string(pitch)); });
    }
    bool WaitFor(const std::string& event)
    {
        return QTest::qWaitFor([&] { return std::find(events.begin(), events.end(), event) != events.end(); }, 3000);
    }
    std::vector<std::string> events;

private:
    QObject m_context;
};

// What the program writes on stderr while it lives.
class CapturedStderr {
public:
    CapturedStderr() : m_file(std::tmpfile())
    {
        std::fflush(stderr);
        m_saved = dup(2);
        dup2(fileno(m_file), 2);
    }
    ~CapturedStderr()
    {
        Restore();
        std::fclose(m_file);
    }
    std::string Text()
    {
        Restore();
        std::rewind(m_file);
        std::string text;
        for (int c; (c = std::fgetc(m_file)) != EOF;)
            text += static_cast<char>(c);
        return text;
    }

private:
    void Restore()
    {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        dup2(m_saved, 2);
        close(m_saved);
        m_saved = -1;
    }
    std::FILE* m_file;
    int m_saved = -1;
};

// ---- Through the feed

// Listen mode takes keys played as it takes notes heard: a key played selects its note on the
// board through the document, in the order played; a release or a zero-velocity note-on does not.
TEST(MidiInput, InListenModeAKeyPlayedSelectsItsNoteAndAReleaseOrAZeroVelocityNoteOnDoesNot)
{
    app::BoardDocument document;
    document.Load();
    QMenu menu;
    gui::Hearing hearing;
    gui::ListenMode mode(document);
    gui::MidiInput input;
    gui::ListenMenu listen(hearing, mode, &menu, &input);
    mode.SetHold(true);
    input.Feed(Bytes{0x90, 57, 100});
    EXPECT_TRUE(document.Selection().Empty()) << "nothing is selected until Listen is on";
    mode.SetActive(true);
    input.Feed(Bytes{0x90, 57, 100});  // A3
    EXPECT_EQ(document.Selection(), music::NoteSet{kA});
    input.Feed(Bytes{0x9A, 60, 0, 0x80, 57, 64});  // C4 at velocity 0 on another channel; A3 let go
    EXPECT_EQ(document.Selection(), music::NoteSet{kA});
    input.Feed(Bytes{0x95, 72, 1});  // C5, the lightest touch
    EXPECT_EQ(document.Selection(), (music::NoteSet{kA, kC}));
}

TEST(MidiInput, ReleasesOnlyHeldKeysAndLetsEveryKeyGoWhenListeningStops)
{
    gui::MidiInput input({QStringLiteral("/nonexistent/fretloom_midi.so")});
    Heard heard(input);
    CapturedStderr quiet;
    input.SetListening(true);
    // A key pressed before listening began is let go without a word; running status carries on
    // across feeds, as the sequencer may split its bytes.
    input.Feed(Bytes{0x80, 40, 0, 0x90, 60, 90, 64});
    input.Feed(Bytes{80, 67, 70, 64, 0});
    EXPECT_EQ(heard.events, (std::vector<std::string>{"on 60/90", "on 64/80", "on 67/70", "off 64"}));
    EXPECT_EQ(input.Held().Keys(), (std::vector<int>{60, 67}));
    heard.events.clear();
    input.SetListening(false);
    EXPECT_EQ(heard.events, (std::vector<std::string>{"off 60", "off 67"}));
    EXPECT_EQ(input.Held().Count(), 0);
}

// ---- Without a sequencer

// Nothing is loaded until listening starts; then the reason shows in the status tip and on one
// line of stderr, once, and the board and the sound work as before.
TEST(MidiInput, WithoutItsModuleSaysWhyOnceAndTheRestWorks)
{
    gui::MidiInput input({QStringLiteral("/nonexistent/fretloom_midi.so")});
    EXPECT_EQ(input.CurrentState(), gui::MidiInput::State::Idle);
    EXPECT_TRUE(input.StatusTip().isEmpty());
    QSignalSpy changed(&input, &gui::MidiInput::stateChanged);
    CapturedStderr captured;
    input.SetListening(true);
    input.SetListening(false);
    input.SetListening(true);
    const std::string err = captured.Text();
    EXPECT_EQ(input.CurrentState(), gui::MidiInput::State::Unavailable);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(input.StatusTip().startsWith(QStringLiteral("No MIDI input: the MIDI module could not be loaded")))
        << input.StatusTip().toStdString();
    EXPECT_TRUE(input.StatusTip().contains(QStringLiteral("/nonexistent/fretloom_midi.so")));
    EXPECT_TRUE(input.Ports().isEmpty());
    EXPECT_TRUE(input.Address().isEmpty());
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(err.rfind("fretloom: no MIDI input: the MIDI module could not be loaded", 0), 0u) << err;
    Heard heard(input);
    input.Feed(Bytes{0x90, 50, 50});
    EXPECT_EQ(heard.events, std::vector<std::string>{"on 50/50"});
}

// The real module on a machine without a sequencer names the missing device.
TEST(MidiInput, WithoutASequencerDeviceNamesIt)
{
    struct stat device;
    if (stat("/dev/snd/seq", &device) == 0)
        GTEST_SKIP() << "this machine has /dev/snd/seq";
    gui::MidiInput input(RealModule());
    CapturedStderr captured;
    input.SetListening(true);
    const std::string err = captured.Text();
    EXPECT_EQ(input.CurrentState(), gui::MidiInput::State::Unavailable);
    EXPECT_EQ(input.StatusTip(),
              QStringLiteral("No MIDI input: there is no /dev/snd/seq: the kernel's MIDI sequencer (snd-seq) is not loaded"));
    // The sound card library's own complaint is kept quiet: the line is the program's.
    EXPECT_EQ(err, "fretloom: no MIDI input: there is no /dev/snd/seq: the kernel's MIDI sequencer (snd-seq) is not loaded\n");
}

// ---- MIDI thru, in the window

class MidiThruTest : public ::testing::Test {
protected:
    // Mute is remembered: each process keeps its own settings.
    void SetUp() override
    {
        m_name = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName(m_name + QStringLiteral("-midi-%1").arg(QCoreApplication::applicationPid()));
        gui::Sound::Options options;
        options.module = QStringLiteral(FRETLOOM_TEST_SYNTH_MODULE);
        options.driver.clear();  // rendered by the test
        options.preload = false;
        window = std::make_unique<gui::MainWindow>(document, std::move(options));
    }
    void TearDown() override
    {
        window.reset();
        QFile::remove(QSettings().fileName());
        QCoreApplication::setApplicationName(m_name);
    }
    gui::Sound& Sound() { return *(&window->Shared().Sound()); }
    // The next seconds of sound, once the synthesizer is ready.
    std::vector<float> Listen(double seconds)
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return Sound().CurrentState() == gui::Sound::State::Ready; }))
            << Sound().Reason().toStdString();
        return Sound().Engine() ? audiotest::Render(*Sound().Engine(), seconds) : std::vector<float>{};
    }

    app::BoardDocument document;
    std::unique_ptr<gui::MainWindow> window;
    QString m_name;
};

TEST_F(MidiThruTest, AKeyPlayedSoundsThroughTheSynthesizer)
{
    EXPECT_EQ((&window->Shared().Midi())->CurrentState(), gui::MidiInput::State::Idle) << "nothing opens at start";
    (&window->Shared().Midi())->Feed(Bytes{0x90, 57, 100});
    const auto samples = Listen(0.5);
    ASSERT_FALSE(samples.empty());
    const double heard = audiotest::Fundamental(samples, 4410, 8192, Sound().Engine()->SampleRate());
    EXPECT_TRUE(audiotest::WithinOnePercent(heard, music::Frequency(57))) << heard << " Hz";
    // Let go, it rings on as a plucked string does.
    (&window->Shared().Midi())->Feed(Bytes{0x80, 57, 0});
    EXPECT_FALSE(audiotest::Silent(Listen(0.5)));
}

TEST_F(MidiThruTest, NothingSoundsWhenMutedOrForAZeroVelocityNoteOn)
{
    Sound().Start();
    Listen(0.01);
    (&window->Shared().Midi())->Feed(Bytes{0x90, 57, 0});
    EXPECT_TRUE(audiotest::Silent(Listen(0.5)));
    Sound().SetMuted(true);
    (&window->Shared().Midi())->Feed(Bytes{0x90, 57, 100});
    EXPECT_TRUE(audiotest::Silent(Listen(0.5)));
    Sound().SetMuted(false);
    (&window->Shared().Midi())->Feed(Bytes{0x90, 57, 100});
    EXPECT_FALSE(audiotest::Silent(Listen(0.5)));
}

// ---- A real sequencer

// An instrument of the test's own: a sequencer client with one port that others may read.
class Keyboard {
public:
    explicit Keyboard(const std::string& name,
                      unsigned type = SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION)
    {
        if (snd_seq_open(&m_seq, "default", SND_SEQ_OPEN_OUTPUT, 0) < 0) {
            m_seq = nullptr;
            return;
        }
        snd_seq_set_client_name(m_seq, name.c_str());
        m_port = snd_seq_create_simple_port(m_seq, name.c_str(), SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ, type);
    }
    ~Keyboard()
    {
        if (m_seq)
            snd_seq_close(m_seq);
    }
    bool Ready() const { return m_seq && m_port >= 0; }
    void Play(int key, int velocity)
    {
        snd_seq_event_t event;
        snd_seq_ev_clear(&event);
        snd_seq_ev_set_source(&event, m_port);
        snd_seq_ev_set_subs(&event);
        snd_seq_ev_set_direct(&event);
        snd_seq_ev_set_noteon(&event, 3, key, velocity);
        snd_seq_event_output_direct(m_seq, &event);
    }
    // What aconnect does: connects this port to client:port.
    bool ConnectTo(const QString& address)
    {
        snd_seq_addr_t to;
        return snd_seq_parse_address(m_seq, &to, address.toLatin1().constData()) == 0 &&
               snd_seq_connect_to(m_seq, m_port, to.client, to.port) == 0;
    }

private:
    snd_seq_t* m_seq = nullptr;
    int m_port = -1;
};

class SequencerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        struct stat device;
        if (stat("/dev/snd/seq", &device) != 0)
            GTEST_SKIP() << "there is no /dev/snd/seq on this machine (the kernel's snd-seq is not loaded)";
    }
    static std::string Name(const char* what)
    {
        return std::string(what) + " " + std::to_string(QCoreApplication::applicationPid());
    }
    static bool Lists(const gui::MidiInput& input, const std::string& port)
    {
        return input.Ports().contains(QString::fromStdString(port));
    }
    static void Open(gui::MidiInput& input)
    {
        input.SetListening(true);
        ASSERT_EQ(input.CurrentState(), gui::MidiInput::State::Ready) << input.Reason().toStdString();
    }
};

TEST_F(SequencerTest, AnInstrumentPresentAtTheStartIsHeard)
{
    Keyboard keyboard(Name("Early keys"));
    ASSERT_TRUE(keyboard.Ready());
    gui::MidiInput input(RealModule());
    ASSERT_NO_FATAL_FAILURE(Open(input));
    EXPECT_TRUE(Lists(input, Name("Early keys"))) << input.StatusTip().toStdString();
    EXPECT_TRUE(input.StatusTip().startsWith(QStringLiteral("Listening to MIDI: "))) << input.StatusTip().toStdString();
    Heard heard(input);
    keyboard.Play(64, 77);
    EXPECT_TRUE(heard.WaitFor("on 64/77"));
    keyboard.Play(64, 0);
    EXPECT_TRUE(heard.WaitFor("off 64"));
}

TEST_F(SequencerTest, AnInstrumentThatAppearsLaterIsConnectedAndLeavesTheListWhenItGoes)
{
    gui::MidiInput input(RealModule());
    ASSERT_NO_FATAL_FAILURE(Open(input));
    QSignalSpy changed(&input, &gui::MidiInput::stateChanged);
    {
        Keyboard keyboard(Name("Late keys"));
        ASSERT_TRUE(keyboard.Ready());
        ASSERT_TRUE(QTest::qWaitFor([&] { return Lists(input, Name("Late keys")); }, 3000))
            << input.StatusTip().toStdString();
        EXPECT_GE(changed.count(), 1);
        Heard heard(input);
        keyboard.Play(40, 100);
        EXPECT_TRUE(heard.WaitFor("on 40/100"));
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Lists(input, Name("Late keys")); }, 3000));
}

// A port that is no MIDI instrument is not taken by itself, but the user can connect it.
TEST_F(SequencerTest, APortConnectedFromOutsideIsHeard)
{
    gui::MidiInput input(RealModule());
    ASSERT_NO_FATAL_FAILURE(Open(input));
    Keyboard other(Name("Other port"), SND_SEQ_PORT_TYPE_APPLICATION);
    ASSERT_TRUE(other.Ready());
    QTest::qWait(200);
    EXPECT_FALSE(Lists(input, Name("Other port")));
    ASSERT_TRUE(other.ConnectTo(input.Address())) << input.Address().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Lists(input, Name("Other port")); }, 3000));
    Heard heard(input);
    other.Play(72, 5);
    EXPECT_TRUE(heard.WaitFor("on 72/5"));
}

// Listening off, what is played is dropped, not kept for later.
TEST_F(SequencerTest, NothingIsHeardWhileListeningIsOff)
{
    Keyboard keyboard(Name("Quiet keys"));
    ASSERT_TRUE(keyboard.Ready());
    gui::MidiInput input(RealModule());
    ASSERT_NO_FATAL_FAILURE(Open(input));
    input.SetListening(false);
    Heard heard(input);
    keyboard.Play(50, 60);
    QTest::qWait(300);
    input.SetListening(true);
    keyboard.Play(51, 61);
    EXPECT_TRUE(heard.WaitFor("on 51/61"));
    EXPECT_EQ(std::count(heard.events.begin(), heard.events.end(), "on 50/60"), 0);
}

}  // namespace
