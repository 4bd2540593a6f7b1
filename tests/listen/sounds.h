#pragma once

// Sounds for the hearing tests, written as WAV files that paplay plays into the test server's sink:
// pure tones, and guitar notes rendered from the pinned soundfont. The window's listening benchmark
// plays them too.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "synth/engine.h"

namespace fretloom::listentest {

// The files are written at the server's own rate; the input asks for its rate and the server converts.
constexpr int kFileRate = 44100;
// The guitar is rendered from one pinned soundfont, never the machine's default.
constexpr const char* kSoundfont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// ---- Sounds

using Samples = std::vector<float>;

inline void WriteWav(const std::filesystem::path& path, const Samples& samples, int rate)
{
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4), u32(36 + bytes), out.write("WAVEfmt ", 8), u32(16), u16(1), u16(1);
    u32(static_cast<std::uint32_t>(rate)), u32(static_cast<std::uint32_t>(rate * 2)), u16(2), u16(16);
    out.write("data", 4), u32(bytes);
    for (float s : samples)
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767))));
}

// Fades both ends over 5 ms so that no click starts or ends a note.
inline Samples Faded(Samples s, int rate)
{
    const std::size_t ramp = std::min<std::size_t>(static_cast<std::size_t>(rate / 200), s.size() / 2);
    for (std::size_t i = 0; i < ramp; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(ramp);
        s[i] *= g;
        s[s.size() - 1 - i] *= g;
    }
    return s;
}

inline Samples Tone(double hz, double seconds, int rate = kFileRate)
{
    Samples s(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<float>(0.4 * std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / rate));
    return Faded(std::move(s), rate);
}

// Notes one after another, each followed by a gap of silence.
inline Samples Sequence(const std::vector<Samples>& notes, double gapSeconds, int rate = kFileRate)
{
    Samples all(static_cast<std::size_t>(0.1 * rate), 0.0f);
    for (const Samples& n : notes) {
        all.insert(all.end(), n.begin(), n.end());
        all.insert(all.end(), static_cast<std::size_t>(gapSeconds * rate), 0.0f);
    }
    return all;
}

class Guitar {
public:
    Guitar()
    {
        synth::Options options;
        options.driver.clear();
        options.soundfont = kSoundfont;
        m_engine = synth::Open(options, m_error);
    }
    bool Ready() const { return m_engine && m_engine->SampleRate() == kFileRate; }
    // Why the synthesizer did not open.
    const std::string& Error() const { return m_error; }

    // One plucked note, mono, at kFileRate.
    Samples Note(int pitch, double seconds)
    {
        m_engine->Silence();
        Render(0.3);  // the previous voice's fade
        const synth::Note note{pitch, 0, static_cast<int>(seconds * 1000) + 100};
        m_engine->Play({&note, 1});
        return Faded(Render(seconds), kFileRate);
    }

private:
    Samples Render(double seconds)
    {
        const auto frames = static_cast<int>(seconds * kFileRate);
        Samples left(static_cast<std::size_t>(frames)), right(left.size());
        m_engine->Render(left.data(), right.data(), frames);
        for (std::size_t i = 0; i < left.size(); ++i)
            left[i] = (left[i] + right[i]) / 2;
        return left;
    }

    std::unique_ptr<synth::Engine> m_engine;
    std::string m_error;
};

// The same sound played slower by a number of cents (negative: lower), with linear interpolation.
inline Samples Detuned(const Samples& s, double cents)
{
    const double step = std::exp2(cents / 1200);
    Samples out;
    for (double at = 0; at + 1 < static_cast<double>(s.size()); at += step) {
        const auto i = static_cast<std::size_t>(at);
        const double f = at - static_cast<double>(i);
        out.push_back(static_cast<float>(s[i] * (1 - f) + s[i + 1] * f));
    }
    return out;
}

}  // namespace fretloom::listentest
