#include <gtest/gtest.h>

#include "../audio.h"
#include "music/pitch.h"
#include "music/tunings.h"
#include "synth/engine.h"

using namespace fretloom;

namespace {

std::unique_ptr<synth::Engine> Offline(std::string soundfont = {})
{
    synth::Options options;
    options.driver.clear();
    options.soundfont = std::move(soundfont);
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
