#include <gtest/gtest.h>

#include <cstdlib>

#include "../audio.h"
#include "music/instruments.h"
#include "music/pitch.h"
#include "music/tunings.h"
#include "synth/engine.h"

using namespace fretloom;

namespace {

// An engine without a driver, on $FRETLOOM_SOUNDFONT (which the test runner pins) when set.
std::unique_ptr<synth::Engine> Offline()
{
    synth::Options options;
    options.driver.clear();
    if (const char* soundfont = std::getenv("FRETLOOM_SOUNDFONT"))
        options.soundfont = soundfont;
    std::string error;
    auto engine = synth::Open(options, error);
    EXPECT_TRUE(engine) << error;
    return engine;
}

// Every string of every preset at frets 0, 5, 12 and 24 sounds its equal-tempered pitch.
TEST(Synth, EveryNoteSoundsItsPitch)
{
    auto engine = Offline();
    ASSERT_TRUE(engine);
    const int rate = engine->SampleRate();
    for (int preset = music::kStandardTuning; preset < music::kPresetCount; ++preset) {
        const music::Tuning tuning = *music::TuningPreset(preset);
        for (int string = 1; string <= music::kStringCount; ++string)
            for (int fret : {0, 5, 12, 24}) {
                const int pitch = music::FretPitch(string, tuning[string - 1], fret);
                engine->Silence();
                const synth::Note note{pitch, 0, 400};
                engine->Play({&note, 1});
                const auto samples = audiotest::Render(*engine, 0.25);
                const double f = audiotest::Fundamental(samples, rate / 20, 4096, rate);
                EXPECT_TRUE(audiotest::WithinOnePercent(f, music::Frequency(pitch)))
                    << music::TuningPresetNames()[preset] << ", string " << string << ", fret " << fret << ": "
                    << f << " Hz, not " << music::Frequency(pitch);
            }
    }
}

// Every open string of every instrument's tunings sounds its pitch in the instrument's own voice.
// A bass's B0 (30.9 Hz) needs a window of several of its periods: 16384 samples.
TEST(Synth, EveryOpenStringOfEveryInstrumentSoundsItsPitch)
{
    auto engine = Offline();
    ASSERT_TRUE(engine);
    const int rate = engine->SampleRate();
    for (const music::Instrument& instrument : music::Instruments())
        for (auto list : {instrument.presets, instrument.morePresets})
            for (const music::InstrumentTuning& tuning : list)
                for (std::size_t s = 0; s < tuning.pitches.size(); ++s) {
                    const int pitch = tuning.pitches[s];
                    engine->Silence();
                    const synth::Note note{pitch, 0, 800, 100, instrument.program};
                    engine->Play({&note, 1});
                    const auto samples = audiotest::Render(*engine, 0.6);
                    const double f = audiotest::Fundamental(samples, rate / 10, 16384, rate, 25);
                    EXPECT_TRUE(audiotest::WithinOnePercent(f, music::Frequency(pitch)))
                        << instrument.id << " " << tuning.name << ", string " << s + 1 << ": " << f << " Hz, not "
                        << music::Frequency(pitch);
                }
}

// Notes wait for their start in rendered time, not in wall-clock time.
TEST(Synth, NotesStartWhenTheirTimeIsRendered)
{
    auto engine = Offline();
    ASSERT_TRUE(engine);
    const synth::Note late{57, 200, 100};
    engine->Play({&late, 1});
    EXPECT_TRUE(audiotest::Silent(audiotest::Render(*engine, 0.19)));
    EXPECT_FALSE(audiotest::Silent(audiotest::Render(*engine, 0.05)));
    engine->Silence();
    audiotest::Render(*engine, 0.05);  // the voice fades out over a block
    EXPECT_TRUE(audiotest::Silent(audiotest::Render(*engine, 0.1)));
}

// A loop repeats on the engine's own clock: every beat of 120 beats a minute starts on its frame,
// however the rendering is cut up, until the loop stops; a note sounding then ends at once. A
// metronome's drum sounds on the percussion channel.
TEST(Synth, ALoopRepeatsOnItsFramesUntilItStops)
{
    auto engine = Offline();
    ASSERT_TRUE(engine);
    const int rate = engine->SampleRate();
    const synth::Note beat{57, 0, 200};
    const std::int64_t first = engine->StartLoop(1, {&beat, 1}, 500, 100);
    EXPECT_EQ(first, rate / 10) << "the first period starts 100 ms after the next frame";
    std::vector<float> heard;
    for (int chunk : {1000, 333, 4096, 77, 20000, 30000, 50000}) {
        std::vector<float> left(static_cast<std::size_t>(chunk)), right(left.size());
        engine->Render(left.data(), right.data(), chunk);
        heard.insert(heard.end(), left.begin(), left.end());
    }
    const auto onsets = audiotest::Onsets(heard, rate);
    ASSERT_GE(onsets.size(), 4u);
    for (std::size_t i = 0; i < onsets.size(); ++i) {
        const double expected = 0.1 + 0.5 * static_cast<double>(i);
        EXPECT_NEAR(static_cast<double>(onsets[i]) / rate, expected, 0.004) << "click " << i + 1;
    }
    const std::size_t stopped = heard.size();
    engine->StopLoop(1);
    const std::vector<float> after = audiotest::Render(*engine, 2.0);
    heard.insert(heard.end(), after.begin(), after.end());
    for (const std::size_t onset : audiotest::Onsets(heard, rate))
        EXPECT_LT(onset, stopped) << "a beat " << static_cast<double>(onset - stopped) / rate << " s after the loop stopped";
    EXPECT_TRUE(audiotest::Silent(audiotest::Render(*engine, 0.2))) << "the last beat has rung out";

    const synth::Note click{76, 0, 60, 110, synth::kPercussion};
    engine->StartLoop(3, {&click, 1}, 500);
    EXPECT_FALSE(audiotest::Silent(audiotest::Render(*engine, 0.1))) << "the wood block";
    engine->StopLoop(3);
    audiotest::Render(*engine, 0.3);

    // A drone held across its period sounds on, and stops with its loop.
    const synth::Note drone{45, 0, 4000};
    engine->StartLoop(2, {&drone, 1}, 4000);
    EXPECT_FALSE(audiotest::Silent(audiotest::Render(*engine, 0.5)));
    engine->StopLoop(2);
    audiotest::Render(*engine, 2.0);  // its release
    EXPECT_TRUE(audiotest::Silent(audiotest::Render(*engine, 0.2))) << "the drone ended with its loop";
}

// The sound tests' listening, on a strum made here: each string starts softly, its fundamental is
// weak or missing, and the strings before it ring on or stop as it starts. Every start is found
// once, and each start's pitch is the one it adds.
TEST(Listening, HearsSoftStartsAndWeakFundamentals)
{
    struct Case { double attackS; double fundamental; bool ringOn; };
    const Case cases[] = {{0.005, 1, false}, {0.04, 0.1, true}, {0.08, 0, true}, {0.08, 0.1, false}};
    const int rate = 44100;
    const std::vector<int> pitches = {38, 43, 48, 53, 57, 62};  // D2 G2 C3 F3 A3 D4
    const double pi = std::acos(-1.0);
    for (const Case& c : cases) {
        std::vector<float> samples(4 * rate);
        for (std::size_t n = 0; n < pitches.size(); ++n) {
            const double f = music::Frequency(pitches[n]);
            const std::size_t start = n * rate / 2, end = c.ringOn ? samples.size() : start + rate / 2;
            for (std::size_t i = start; i < end; ++i) {
                const double t = double(i - start) / rate, left = double(end - i) / rate;
                const double envelope = std::min(1.0, t / c.attackS) * std::exp(-t / 0.8) * std::min(1.0, left / 0.05);
                double v = 0;
                for (int h = 1; h <= 12; ++h)
                    v += (h == 1 ? c.fundamental : 1.0 / h) * std::sin(2 * pi * h * f * t);
                samples[i] += float(0.05 * envelope * v);
            }
        }
        const auto onsets = audiotest::Onsets(samples, rate);
        ASSERT_EQ(onsets.size(), pitches.size()) << "attack " << c.attackS << " s, fundamental " << c.fundamental;
        for (std::size_t n = 0; n < pitches.size(); ++n) {
            EXPECT_NEAR(double(onsets[n]), double(n * rate / 2), 0.07 * rate) << "note " << n + 1;
            const double heard = audiotest::AddedPitch(samples, onsets[n], rate);
            EXPECT_TRUE(audiotest::WithinOnePercent(heard, music::Frequency(pitches[n])))
                << "attack " << c.attackS << " s, fundamental " << c.fundamental << ", note " << n + 1 << ": " << heard;
        }
    }
}

TEST(Synth, SaysWhyItCannotOpen)
{
    struct Case { const char* name; std::string soundfont; std::string driver; const char* reason; };
    const Case cases[] = {
        {"missing soundfont", "/nonexistent/none.sf2", "", "/nonexistent/none.sf2 could not be read"},
        {"not a soundfont", "/etc/hostname", "", "could not be read"},
        {"unknown driver", "", "no-such-driver", "\"no-such-driver\" is not available"},
    };
    for (const Case& c : cases) {
        synth::Options options;
        options.soundfont = c.soundfont;
        options.driver = c.driver;
        std::string error;
        EXPECT_EQ(synth::Open(options, error), nullptr) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
}

}  // namespace
