#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "synth/engine.h"

// Offline listening for the sound tests: render an engine opened without a driver into a buffer,
// find where notes start and what pitch sounds.
namespace fretloom::audiotest {

// Mono samples of the next seconds of an engine's output.
inline std::vector<float> Render(synth::Engine& engine, double seconds)
{
    const int frames = static_cast<int>(seconds * engine.SampleRate());
    std::vector<float> left(static_cast<std::size_t>(frames)), right(left.size());
    engine.Render(left.data(), right.data(), frames);
    for (std::size_t i = 0; i < left.size(); ++i)
        left[i] = (left[i] + right[i]) / 2;
    return left;
}

inline bool Silent(const std::vector<float>& samples)
{
    return std::all_of(samples.begin(), samples.end(), [](float s) { return std::fabs(s) < 1e-6f; });
}

// The fundamental in Hz of samples[from, from + length), by the normalised square difference
// function: the first peak within 90 % of the highest, refined by a parabola through it.
inline double Fundamental(const std::vector<float>& samples, std::size_t from, std::size_t length, int rate,
                          double lowest = 60, double highest = 1500)
{
    const auto lagMin = static_cast<std::size_t>(rate / highest);
    const auto lagMax = static_cast<std::size_t>(rate / lowest);
    std::vector<double> nsdf(lagMax + 2, 0.0);
    const float* x = samples.data() + from;
    for (std::size_t lag = 0; lag < nsdf.size(); ++lag) {
        double r = 0, m = 0;
        for (std::size_t i = 0; i + lag < length; ++i) {
            r += double(x[i]) * x[i + lag];
            m += double(x[i]) * x[i] + double(x[i + lag]) * x[i + lag];
        }
        nsdf[lag] = m > 0 ? 2 * r / m : 0;
    }
    double best = 0;
    for (std::size_t lag = lagMin; lag <= lagMax; ++lag)
        best = std::max(best, nsdf[lag]);
    for (std::size_t lag = std::max<std::size_t>(lagMin, 1); lag <= lagMax; ++lag) {
        const double a = nsdf[lag - 1], b = nsdf[lag], c = nsdf[lag + 1];
        if (b >= 0.9 * best && b >= a && b >= c) {
            const double shift = (a - c) / (2 * (a - 2 * b + c));
            return rate / (double(lag) + (std::isfinite(shift) ? shift : 0));
        }
    }
    return 0;
}

// Indexes where a note starts: a 10 ms block at least twice as loud as any of the five before,
// at least 100 ms after the last start. (A low string's sample swells again once it has started.)
inline std::vector<std::size_t> Onsets(const std::vector<float>& samples, int rate)
{
    const std::size_t block = static_cast<std::size_t>(rate / 100);
    std::vector<std::size_t> onsets;
    std::vector<double> energies;
    for (std::size_t at = 0; at + block <= samples.size(); at += block) {
        double energy = 0;
        for (std::size_t i = at; i < at + block; ++i)
            energy += double(samples[i]) * samples[i];
        const auto recent = energies.end() - static_cast<std::ptrdiff_t>(std::min<std::size_t>(energies.size(), 5));
        const double before = recent == energies.end() ? 0 : *std::max_element(recent, energies.end());
        if (energy > 1e-4 && energy > 2 * before && (onsets.empty() || at >= onsets.back() + 10 * block))
            onsets.push_back(at);
        energies.push_back(energy);
    }
    return onsets;
}

// True when f lies within 1 % of the equal-tempered frequency of pitch.
inline bool WithinOnePercent(double f, double expected) { return std::fabs(f / expected - 1) <= 0.01; }

}  // namespace fretloom::audiotest
