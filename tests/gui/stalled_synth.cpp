// A synthesizer module whose audio output opens and then never asks for audio again, as a driver
// does when its device goes away after start-up.
#include "synth/engine.h"

namespace {

class StalledEngine final : public fretloom::synth::Engine {
public:
    void Play(std::span<const fretloom::synth::Note>) override {}
    void Silence() override {}
    std::int64_t StartLoop(int, std::span<const fretloom::synth::Note>, int, int) override { return 0; }
    void StopLoop(int) override {}
    void Render(float*, float*, int) override {}
    std::int64_t RenderedFrames() const override { return 256; }  // one period, and no more
    int SampleRate() const override { return 44100; }
    int PeriodFrames() const override { return 256; }
    std::string Driver() const override { return "stalled"; }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) fretloom::synth::Engine* fretloom_synth_open(
    const fretloom::synth::Options*, std::string*)
{
    return new StalledEngine;
}
