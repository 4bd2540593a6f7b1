// Hearing, end to end: sounds are played into the null sink of a real PulseAudio server, started for
// each test by with-pulse.sh, and heard through the sink's monitor, its default input, by the
// listening module's input, detector and the music layer's tracker, or by `fretloom tune` itself.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "listen/listen.h"
#include "music/pitch.h"
#include "music/tuner.h"
#include "music/tunings.h"
#include "sounds.h"
#include "synth/engine.h"

extern char** environ;

using namespace fretloom;
using namespace std::chrono_literals;

namespace {

// The sink and the monitor that with-pulse.sh sets up.
constexpr const char* kMonitor = "fretloom_test.monitor";

using namespace fretloom::listentest;

// ---- Processes

struct Finished {
    int status = -1;  // the exit status, or 128 + the signal that ended it; -1 when it had to be killed
    std::string out, err;
};

class Process {
public:
    // Starts program with args, its output to files; env entries ("NAME=value") are added or replace.
    Process(const std::filesystem::path& dir, std::vector<std::string> args, std::vector<std::string> env = {})
        : m_out(dir / ("out" + std::to_string(++s_count))), m_err(dir / ("err" + std::to_string(s_count)))
    {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, m_out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, m_err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        std::vector<char*> argv, envp;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        for (char** e = environ; *e; ++e) {
            const std::string_view entry(*e);
            const bool replaced = std::any_of(env.begin(), env.end(), [&](const std::string& mine) {
                return entry.substr(0, entry.find('=') + 1) == mine.substr(0, mine.find('=') + 1);
            });
            if (!replaced)
                envp.push_back(*e);
        }
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        if (posix_spawnp(&m_pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Process() { Wait(0s); }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    bool Running()
    {
        int status = 0;
        if (m_pid <= 0 || waitpid(m_pid, &status, WNOHANG) == 0)
            return m_pid > 0;
        m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        m_pid = -1;
        return false;
    }
    void Signal(int signal) const
    {
        if (m_pid > 0)
            kill(m_pid, signal);
    }
    // Waits up to limit for the end, then kills it.
    Finished Wait(std::chrono::milliseconds limit)
    {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (Running() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(10ms);
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
            m_pid = -1;
            m_status = -1;
        }
        return {m_status, Read(m_out), Read(m_err)};
    }

private:
    static std::string Read(const std::filesystem::path& path)
    {
        std::ostringstream text;
        text << std::ifstream(path).rdbuf();
        return text.str();
    }

    static inline int s_count = 0;
    std::filesystem::path m_out, m_err;
    pid_t m_pid = -1;
    int m_status = -1;
};

// ---- Listening

class Hearing : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/fretloom-listen-XXXXXX";
        ASSERT_TRUE(mkdtemp(pattern));
        m_dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    const std::filesystem::path& Dir() const { return m_dir; }

    std::filesystem::path Wav(const Samples& samples, const std::string& name)
    {
        const auto path = m_dir / (name + ".wav");
        WriteWav(path, samples, kFileRate);
        return path;
    }

    // Plays samples into the sink while listening to its monitor as the tuner does, and returns
    // the runs of readings between silences: one run for each note heard.
    std::vector<std::vector<music::TunerReading>> Hear(const Samples& samples,
                                                      const listen::DetectorOptions& detectorOptions = {},
                                                      const music::TunerGates& gates = {})
    {
        const listen::Functions& listening = listen::LinkedFunctions();
        listen::InputOptions inputOptions;
        std::string error;
        listen::Input* input = listening.open(inputOptions, error);
        EXPECT_TRUE(input) << error;
        if (!input)
            return {};
        listen::Detector* detector = listening.newDetector(detectorOptions);

        Process player(m_dir, {"paplay", Wav(samples, "heard").string()});
        const double seconds = static_cast<double>(samples.size()) / kFileRate;
        const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds + 10);
        std::vector<std::vector<music::TunerReading>> runs;
        music::TunerState state;
        std::vector<float> frames(static_cast<std::size_t>(inputOptions.periodFrames));
        int after = 0;  // periods read since the player ended
        bool wasHeard = false;
        while (after < inputOptions.sampleRate / 4 / inputOptions.periodFrames &&
               std::chrono::steady_clock::now() < limit) {
            if (!listening.read(input, frames.data(), inputOptions.periodFrames, error)) {
                ADD_FAILURE() << error;
                break;
            }
            state = listen::Hear(listening, detector, frames, std::move(state), gates);
            if (state.reading && !wasHeard)
                runs.emplace_back();
            if (state.reading)
                runs.back().push_back(*state.reading);
            wasHeard = state.reading.has_value();
            if (!player.Running())
                ++after;
        }
        EXPECT_EQ(player.Wait(0s).status, 0) << "paplay did not play the whole file in time";
        listening.deleteDetector(detector);
        listening.close(input);
        return runs;
    }

private:
    std::filesystem::path m_dir;
};

// What a run of readings should show: a note and its offset in cents, within a tolerance.
struct Expected {
    std::string label;
    int pitch;
    double cents;
};

// Every reading of each run names its note (no octave error, at the attack either); the steady end
// of each note reads within tolerance, and `every` requires that of every reading.
void ExpectRuns(const std::vector<std::vector<music::TunerReading>>& runs, const std::vector<Expected>& expected,
                double tolerance, bool every)
{
    ASSERT_EQ(runs.size(), expected.size()) << "one run of readings for each note played";
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const Expected& e = expected[i];
        for (const music::TunerReading& r : runs[i]) {
            EXPECT_EQ(music::PitchName(r.pitch), music::PitchName(e.pitch)) << e.label << ": " << music::TunerLine(r);
            if (every) {
                EXPECT_NEAR(r.cents, e.cents, tolerance) << e.label << ": " << music::TunerLine(r);
            }
        }
        EXPECT_NEAR(runs[i].back().cents, e.cents, tolerance) << e.label << ": " << music::TunerLine(runs[i].back());
    }
}

TEST_F(Hearing, PureTonesReadWithinACent)
{
    struct Case { double hz; int pitch; double cents; };
    const Case cases[] = {
        {73.416, 38, 0},      // D2, the lowest open string of the presets
        {82.407, 40, 0},      // E2
        {100.0, 43, 35.0},    // between G2 and Ab2
        {109.366, 45, -10.0}, // A2 ten cents flat
        {110.0, 45, 0},
        {146.832, 50, 0},     // D3
        {235.0, 58, 14.2},    // Bb3 and a little
        {329.628, 64, 0},     // E4
        {440.0, 69, 0},
        {659.255, 76, 0},     // fret 12 of the high E
        {1318.51, 88, 0},     // fret 24 of the high E
    };
    std::vector<Samples> tones;
    std::vector<Expected> expected;
    for (const Case& c : cases) {
        tones.push_back(Tone(c.hz, 0.35));
        expected.push_back({std::to_string(c.hz) + " Hz", c.pitch, c.cents});
    }
    ExpectRuns(Hear(Sequence(tones, 0.15)), expected, 1.0, true);
}

TEST_F(Hearing, ABassNeedsALongerWindow)
{
    listen::DetectorOptions bass;
    bass.lowestHz = 35;
    music::TunerGates gates;
    gates.lowestHz = 35;
    listen::Detector* detector = listen::LinkedFunctions().newDetector(bass);
    EXPECT_EQ(listen::LinkedFunctions().windowFrames(detector), 4096);
    listen::LinkedFunctions().deleteDetector(detector);
    ExpectRuns(Hear(Sequence({Tone(41.203, 0.5), Tone(55.0, 0.5)}, 0.2), bass, gates),
               {{"E1", 28, 0}, {"A1", 33, 0}}, 1.0, true);
}

// Every open string of every tuning preset, and frets 5 and 12, as the synthesizer plays them.
// The rendered notes themselves sound up to 2.8 cents sharp (a spectrum of their steady part says
// the same), hence three cents; their attack starts sharper still and settles.
TEST_F(Hearing, GuitarNotesReadWithinThreeCentsInTheirOctave)
{
    Guitar guitar;
    ASSERT_TRUE(guitar.Ready()) << guitar.Error();
    std::set<int> pitches;
    for (int preset = music::kStandardTuning; preset < music::kPresetCount; ++preset)
        for (int string = 1; string <= music::kStringCount; ++string)
            for (int fret : {0, 5, 12})
                pitches.insert(music::FretPitch(string, (*music::TuningPreset(preset))[string - 1], fret));
    std::vector<Samples> notes;
    std::vector<Expected> expected;
    for (int pitch : pitches) {
        notes.push_back(guitar.Note(pitch, 0.7));
        expected.push_back({music::PitchName(pitch), pitch, 0});
    }
    // And the A string ten cents flat.
    notes.push_back(Faded(Detuned(guitar.Note(45, 0.75), -10), kFileRate));
    expected.push_back({"A2 ten cents flat", 45, -10});
    ExpectRuns(Hear(Sequence(notes, 0.2)), expected, 3.0, false);
}

// ---- The command

Finished Tune(const std::filesystem::path& dir, const std::vector<std::string>& options, const Samples& sound,
              std::vector<std::string> env = {})
{
    std::vector<std::string> args{FRETLOOM_PROGRAM, "tune"};
    args.insert(args.end(), options.begin(), options.end());
    Process tune(dir, args, std::move(env));
    if (sound.empty())
        return tune.Wait(5s);
    std::this_thread::sleep_for(300ms);  // listening before the sound starts
    WriteWav(dir / "tune.wav", sound, kFileRate);
    Process(dir, {"paplay", (dir / "tune.wav").string()}).Wait(10s);
    std::this_thread::sleep_for(200ms);
    tune.Signal(SIGINT);
    return tune.Wait(5s);
}

TEST_F(Hearing, TunePrintsALineWhenTheNoteChanges)
{
    const Finished f = Tune(Dir(), {}, Sequence({Tone(110, 0.6), Tone(146.832, 0.6)}, 0.3));
    EXPECT_EQ(f.out, "A2 110.00 Hz +0.0 cents\nD3 146.83 Hz +0.0 cents\n");
    EXPECT_EQ(f.err, "");
    EXPECT_EQ(f.status, 128 + SIGINT) << "listens until interrupted";
}

TEST_F(Hearing, TuneOncePrintsTheFirstSteadyPitch)
{
    struct Case { std::vector<std::string> options; double hz; const char* line; };
    const Case cases[] = {
        {{"--once"}, 110, "A2 110.00 Hz +0.0 cents\n"},
        {{"--once", "--input", kMonitor, "--sharps"}, 233.082, "A#3 233.08 Hz +0.0 cents\n"},
        {{"--once"}, 109.366, "A2 109.37 Hz -10.0 cents\n"},
    };
    for (const Case& c : cases) {
        const Finished f = Tune(Dir(), c.options, Sequence({Tone(c.hz, 1.0)}, 0.1));
        EXPECT_EQ(f.out, c.line);
        EXPECT_EQ(f.err, "");
        EXPECT_EQ(f.status, 0) << "ends by itself";
    }
}

TEST_F(Hearing, TuneListsTheInputs)
{
    const Finished f = Tune(Dir(), {"--inputs"}, {});
    EXPECT_EQ(f.out, std::string(kMonitor) + "  Monitor of Test-output  (default)\n");
    EXPECT_EQ(f.status, 0);
    std::vector<listen::Source> sources;
    std::string error;
    ASSERT_TRUE(listen::LinkedFunctions().sources(sources, error)) << error;
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_TRUE(sources[0].monitor);
}

// An input that cannot be listened to: one line on stderr, nothing on stdout, status 2.
TEST_F(Hearing, TuneSaysOnceWhyItCannotListen)
{
    struct Case { std::vector<std::string> options; std::vector<std::string> env; std::string message; };
    const Case cases[] = {
        {{"--input", "no-such-input"}, {}, "fretloom: the input \u201cno-such-input\u201d cannot be opened: there is no such input.\n"},
        {{"--once"}, {"PULSE_SERVER=unix:" + (Dir() / "no-server").string()},
         "fretloom: the default input cannot be opened: no sound server is running (PulseAudio, or PipeWire's PulseAudio service).\n"},
        {{"--inputs"}, {"PULSE_SERVER=unix:" + (Dir() / "no-server").string()},
         "fretloom: the inputs cannot be listed: no sound server is running (PulseAudio, or PipeWire's PulseAudio service).\n"},
    };
    for (const Case& c : cases) {
        const Finished f = Tune(Dir(), c.options, {}, c.env);
        EXPECT_EQ(f.err, c.message);
        EXPECT_EQ(f.out, "");
        EXPECT_EQ(f.status, 2);
    }
}

}  // namespace
