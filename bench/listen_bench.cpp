// What listening costs, measured on guitar notes rendered from the pinned General MIDI soundfont
// and converted to the rate the program asks the sound server for, fed period by period as the
// server hands them over:
//
//   build/bench/listen_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
//
// BM_ListeningPerSecond runs the detector and the tracker over a second of audio; "core_percent"
// is that time as a share of one core listening in real time (the target is 5 or less).
// BM_NoteToReading feeds every open string of every tuning preset and frets 5 and 12, each after
// silence, and reports, in audio time, the delay from each note's first sound to the first steady
// reading: "median_ms" (the target is 100 or less) and "max_ms", beside "window_ms", the part of it
// the analysis window takes. The server's period adds up to "period_ms" on top: a reading is made
// when the period that completes its window has arrived.
// bench/tune_cpu.sh measures the whole `fretloom tune` process against a real server.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>
#include <set>
#include <vector>

#include "listen/listen.h"
#include "music/pitch.h"
#include "music/tuner.h"
#include "music/tunings.h"
#include "synth/engine.h"

namespace {

using namespace fretloom;

const listen::InputOptions kInput;
constexpr const char* kSoundfont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// The same samples at another rate, by linear interpolation: what the server's conversion does,
// closely enough for timing.
std::vector<float> Converted(const std::vector<float>& in, int from, int to)
{
    std::vector<float> out;
    const double step = static_cast<double>(from) / to;
    for (double at = 0; at + 1 < static_cast<double>(in.size()); at += step) {
        const auto i = static_cast<std::size_t>(at);
        const double f = at - static_cast<double>(i);
        out.push_back(static_cast<float>(in[i] * (1 - f) + in[i + 1] * f));
    }
    return out;
}

struct Note {
    std::vector<float> samples;  // silence, then the note from `onset` on
    std::size_t onset = 0;
};

// A plucked note after a quarter second of silence, at the input's rate.
Note Pluck(synth::Engine& engine, int pitch, double seconds)
{
    engine.Silence();
    const int rate = engine.SampleRate();
    std::vector<float> left(static_cast<std::size_t>(rate)), right(left.size());
    engine.Render(left.data(), right.data(), rate / 2);  // the previous voice's fade
    const synth::Note note{pitch, 0, static_cast<int>(seconds * 1000)};
    engine.Play({&note, 1});
    const int frames = static_cast<int>(seconds * rate);
    left.assign(static_cast<std::size_t>(frames), 0), right.assign(left.size(), 0);
    engine.Render(left.data(), right.data(), frames);
    std::vector<float> mono(static_cast<std::size_t>(rate / 4), 0.0f);
    for (std::size_t i = 0; i < left.size(); ++i)
        mono.push_back((left[i] + right[i]) / 2);
    Note n{Converted(mono, rate, kInput.sampleRate), 0};
    while (n.onset < n.samples.size() && std::fabs(n.samples[n.onset]) < 1e-4f)
        ++n.onset;
    return n;
}

std::unique_ptr<synth::Engine> Synthesizer()
{
    synth::Options options;
    options.driver.clear();
    options.soundfont = kSoundfont;
    std::string error;
    return synth::Open(options, error);
}

double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

const listen::Functions& Listening() { return listen::LinkedFunctions(); }

listen::Detector* NewDetector()
{
    listen::DetectorOptions options;
    options.sampleRate = kInput.sampleRate;
    return Listening().newDetector(options);
}

void BM_ListeningPerSecond(benchmark::State& state)
{
    const auto engine = Synthesizer();
    if (!engine) {
        state.SkipWithError("no synthesizer");
        return;
    }
    const Note note = Pluck(*engine, 45, 1.3);  // A2
    listen::Detector* detector = NewDetector();
    const std::size_t second = static_cast<std::size_t>(kInput.sampleRate);
    const double start = ThreadSeconds();
    for (auto _ : state) {
        music::TunerState tracker;
        tracker = listen::Hear(Listening(), detector, {note.samples.data() + note.onset, second}, std::move(tracker), {});
        benchmark::DoNotOptimize(tracker.reading);
    }
    // Seconds of work per second of audio, as a percentage of one core.
    state.counters["core_percent"] = 100 * (ThreadSeconds() - start) / static_cast<double>(state.iterations());
    Listening().deleteDetector(detector);
}
BENCHMARK(BM_ListeningPerSecond)->Unit(benchmark::kMillisecond);

void BM_NoteToReading(benchmark::State& state)
{
    const auto engine = Synthesizer();
    if (!engine) {
        state.SkipWithError("no synthesizer");
        return;
    }
    std::set<int> pitches;
    for (int preset = music::kStandardTuning; preset < music::kPresetCount; ++preset)
        for (int string = 1; string <= music::kStringCount; ++string)
            for (int fret : {0, 5, 12})
                pitches.insert(music::FretPitch(string, (*music::TuningPreset(preset))[string - 1], fret));
    std::vector<Note> notes;
    for (int pitch : pitches)
        notes.push_back(Pluck(*engine, pitch, 0.6));

    std::vector<double> delays;
    int window = 0;
    for (auto _ : state) {
        delays.clear();
        for (const Note& n : notes) {
            listen::Detector* detector = NewDetector();
            window = Listening().windowFrames(detector);
            music::TunerState tracker;
            for (std::size_t at = 0; at + listen::kHopFrames <= n.samples.size(); at += listen::kHopFrames) {
                tracker = music::TrackPitch(std::move(tracker),
                                            Listening().detect(detector, n.samples.data() + at, listen::kHopFrames), {});
                if (tracker.reading) {
                    const double end = static_cast<double>(at) + listen::kHopFrames;
                    delays.push_back((end - static_cast<double>(n.onset)) * 1e3 / kInput.sampleRate);
                    break;
                }
            }
            Listening().deleteDetector(detector);
        }
    }
    if (delays.size() != notes.size()) {
        state.SkipWithError("a note never gave a steady reading");
        return;
    }
    std::sort(delays.begin(), delays.end());
    state.counters["notes"] = static_cast<double>(notes.size());
    state.counters["median_ms"] = delays[delays.size() / 2];
    state.counters["max_ms"] = delays.back();
    state.counters["window_ms"] = window * 1e3 / kInput.sampleRate;
    state.counters["period_ms"] = kInput.periodFrames * 1e3 / kInput.sampleRate;
}
BENCHMARK(BM_NoteToReading)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
