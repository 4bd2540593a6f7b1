#pragma once

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <numeric>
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

// A radix-2 fast Fourier transform in place; the size is a power of two.
inline void Fft(std::vector<std::complex<double>>& x, bool inverse = false)
{
    const std::size_t n = x.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(x[i], x[j]);
    }
    const double pi = std::acos(-1.0);
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> step = std::polar(1.0, (inverse ? 2 : -2) * pi / double(len));
        for (std::size_t at = 0; at < n; at += len) {
            std::complex<double> w = 1;
            for (std::size_t k = 0; k < len / 2; ++k, w *= step) {
                const std::complex<double> even = x[at + k], odd = w * x[at + k + len / 2];
                x[at + k] = even + odd;
                x[at + k + len / 2] = even - odd;
            }
        }
    }
}

// The smallest power of two not below n.
inline std::size_t PowerOfTwo(double n)
{
    std::size_t size = 1;
    while (double(size) < n)
        size <<= 1;
    return size;
}

// Magnitudes of bins 0..size/2 of samples[from, from + length) under a Hann window, zero-padded to
// size; samples outside the buffer count as silence. A full-scale sine peaks near 1.
inline std::vector<double> Spectrum(const std::vector<float>& samples, std::ptrdiff_t from, std::size_t length,
                                    std::size_t size)
{
    const double pi = std::acos(-1.0);
    std::vector<std::complex<double>> x(size);
    for (std::size_t i = 0; i < length; ++i) {
        const std::ptrdiff_t at = from + static_cast<std::ptrdiff_t>(i);
        if (at >= 0 && at < static_cast<std::ptrdiff_t>(samples.size()))
            x[i] = samples[static_cast<std::size_t>(at)] * (0.5 - 0.5 * std::cos(2 * pi * double(i) / double(length)));
    }
    Fft(x);
    std::vector<double> magnitudes(size / 2 + 1);
    for (std::size_t k = 0; k < magnitudes.size(); ++k)
        magnitudes[k] = std::abs(x[k]) * 4 / double(length);
    return magnitudes;
}

// Indexes where a note starts, by spectral flux: every 10 ms, how much the log-compressed spectrum
// of a frame of about 46 ms rose over the one before, where each bin is compared with the loudest of its
// neighbours 20 ms earlier so that a partial that wavers or swells again adds nothing. A start is a
// peak of that rise above its surroundings, at least 100 ms after the last start.
inline std::vector<std::size_t> Onsets(const std::vector<float>& samples, int rate)
{
    const std::size_t hop = static_cast<std::size_t>(rate / 100);
    const std::size_t frame = PowerOfTwo(rate * 0.046);
    const std::size_t lag = 2;  // frames: the comparison reaches this far back
    std::vector<std::vector<double>> spectra;
    std::vector<double> flux;
    // Frames lie within the buffer: one cut off by its end would rise at every frequency.
    for (std::size_t at = 0; at + frame / 2 <= samples.size(); at += hop) {
        const auto centre = static_cast<std::ptrdiff_t>(at), half = static_cast<std::ptrdiff_t>(frame / 2);
        std::vector<double> level = Spectrum(samples, centre - half, frame, frame);
        for (double& m : level)
            m = std::log1p(1000 * m);
        // Before the buffer there is silence, whose compressed level is 0.
        const std::vector<double> silence(level.size(), 0.0);
        const std::vector<double>& earlier = spectra.size() >= lag ? spectra[spectra.size() - lag] : silence;
        double rise = 0;
        for (std::size_t k = 1; k + 1 < level.size(); ++k)
            rise += std::max(0.0, level[k] - std::max({earlier[k - 1], earlier[k], earlier[k + 1]}));
        flux.push_back(rise);
        spectra.push_back(std::move(level));
    }
    const double loudest = flux.empty() ? 0 : *std::max_element(flux.begin(), flux.end());
    std::vector<std::size_t> onsets;
    for (std::size_t t = 0; t < flux.size(); ++t) {
        bool peak = true;  // the highest within 30 ms either side, the first of equals
        for (std::size_t u = t >= 3 ? t - 3 : 0; u < std::min(flux.size(), t + 4); ++u)
            peak = peak && flux[u] <= flux[t] && !(u < t && flux[u] == flux[t]);
        // The mean rise from 100 ms before to 30 ms after, where frames beyond the buffer rise by 0.
        const std::size_t from = t >= 10 ? t - 10 : 0, to = std::min(flux.size(), t + 4);
        const double around = std::accumulate(flux.begin() + from, flux.begin() + to, 0.0) / 14;
        if (peak && flux[t] > around + 0.1 * loudest && (onsets.empty() || t * hop >= onsets.back() + 10 * hop))
            onsets.push_back(t * hop);
    }
    return onsets;
}

// The fundamental in Hz of what a note starting at onset adds to the sound: the magnitude spectrum
// of about 93 ms from 30 ms after the onset less that of as long ending 20 ms before it, turned back
// into an autocorrelation, so the strings still ringing and a weak or missing fundamental do not
// matter. Its period is the first peak within 90 % of the highest, refined by a parabola through it.
inline double AddedPitch(const std::vector<float>& samples, std::size_t onset, int rate, double lowest = 60,
                         double highest = 1500)
{
    const std::size_t length = PowerOfTwo(rate * 0.09), size = 2 * length;
    const auto start = static_cast<std::ptrdiff_t>(onset);
    const std::vector<double> after = Spectrum(samples, start + rate * 30 / 1000, length, size);
    const std::vector<double> before =
        Spectrum(samples, start - rate * 20 / 1000 - static_cast<std::ptrdiff_t>(length), length, size);
    // The window's own autocorrelation, which the result is divided by so that its taper does not
    // pull long periods short.
    const std::vector<float> flat(length, 1.0f);
    const std::vector<double> window = Spectrum(flat, 0, length, size);
    std::vector<std::complex<double>> added(size), shape(size);
    for (std::size_t k = 0; k <= size / 2; ++k) {
        const double a = std::max(0.0, after[k] - before[k]);
        added[k] = a * a;
        shape[k] = window[k] * window[k];
        if (k > 0 && k < size / 2) {
            added[size - k] = added[k];
            shape[size - k] = shape[k];
        }
    }
    Fft(added, true);
    Fft(shape, true);
    const auto lagMin = static_cast<std::size_t>(rate / highest);
    const auto lagMax = std::min(static_cast<std::size_t>(rate / lowest), length / 2);
    if (added[0].real() <= 0)
        return 0;
    std::vector<double> r(lagMax + 2);
    for (std::size_t lag = 0; lag < r.size(); ++lag)
        r[lag] = (added[lag].real() / added[0].real()) / (shape[lag].real() / shape[0].real());
    double best = 0;
    for (std::size_t lag = lagMin; lag <= lagMax; ++lag)
        best = std::max(best, r[lag]);
    for (std::size_t lag = std::max<std::size_t>(lagMin, 1); lag <= lagMax; ++lag) {
        const double a = r[lag - 1], b = r[lag], c = r[lag + 1];
        if (b >= 0.9 * best && b >= a && b >= c) {
            const double shift = (a - c) / (2 * (a - 2 * b + c));
            return rate / (double(lag) + (std::isfinite(shift) ? shift : 0));
        }
    }
    return 0;
}

// True when f lies within 1 % of the equal-tempered frequency of pitch.
inline bool WithinOnePercent(double f, double expected) { return std::fabs(f / expected - 1) <= 0.01; }

}  // namespace fretloom::audiotest
