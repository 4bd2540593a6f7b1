#include "music/tuner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <tuple>

#include "music/notes.h"
#include "music/pitch.h"

namespace fretloom::music {

namespace {

constexpr int kSmallestWindow = 1024;
// A string's note an octave away counts as a semitone further than in its own octave: a second
// harmonic is nearer than a string two semitones off, a string a semitone off nearer than an octave.
constexpr double kCentsPerOctaveAway = 100;

std::string Fixed(double value, int decimals)
{
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr;
    return std::string(text, end);
}

}  // namespace

int AnalysisWindow(int sampleRate, double lowestHz)
{
    const double twoPeriods = 2.0 * sampleRate / lowestHz;
    int window = kSmallestWindow;
    while (window < twoPeriods)
        window *= 2;
    return window;
}

std::optional<Period> PickPeriod(std::span<const double> nsdf, int minLag, int maxLag, double threshold)
{
    const auto last = static_cast<std::size_t>(std::max(maxLag, 1));
    // The lobe around lag 0 is the window matching itself; candidates start after it.
    std::size_t lag = 1;
    while (lag <= last && nsdf[lag] > 0)
        ++lag;

    std::vector<std::size_t> peaks;
    std::size_t best = 0;  // the lobe's highest point so far; 0 outside a lobe
    for (; lag <= last + 1; ++lag) {
        const bool inLobe = lag <= last && nsdf[lag] > 0;
        if (inLobe && (best == 0 || nsdf[lag] > nsdf[best]))
            best = lag;
        // A lobe that runs on past maxLag counts only where it has turned down within range.
        const bool lobeEnds = !inLobe && best != 0;
        if (lobeEnds && best >= static_cast<std::size_t>(minLag) && (best < last || nsdf[best] >= nsdf[best + 1]))
            peaks.push_back(best);
        if (!inLobe)
            best = 0;
    }
    if (peaks.empty())
        return std::nullopt;

    double highest = 0;
    for (std::size_t p : peaks)
        highest = std::max(highest, nsdf[p]);
    const std::size_t chosen = *std::find_if(peaks.begin(), peaks.end(),
                                             [&](std::size_t p) { return nsdf[p] >= threshold * highest; });
    const double a = nsdf[chosen - 1], b = nsdf[chosen], c = nsdf[chosen + 1];
    const double bend = a - 2 * b + c;
    const double shift = bend < 0 ? 0.5 * (a - c) / bend : 0.0;
    return Period{static_cast<double>(chosen) + shift, b - 0.25 * (a - c) * shift};
}

double PitchOfFrequency(double hz) { return kPitchA4 + 12 * std::log2(hz / 440.0); }

double FrequencyOfPitch(double pitch) { return 440.0 * std::exp2((pitch - kPitchA4) / 12.0); }

NoteReading NearestNote(double hz)
{
    const double pitch = PitchOfFrequency(hz);
    const int nearest = static_cast<int>(std::floor(pitch + 0.5));
    return {nearest, 100 * (pitch - nearest)};
}

std::optional<StringReading> NearestString(double hz, std::span<const int> openPitches)
{
    const double heard = PitchOfFrequency(hz);
    std::optional<StringReading> nearest;
    // Hundredths of a cent, so that ties are ties whatever the rounding of the logarithm.
    auto rank = [&](const StringReading& r) {
        return std::tuple(std::lround((std::fabs(r.cents) + kCentsPerOctaveAway * std::abs(r.octaves)) * 100),
                          std::abs(r.octaves), openPitches[r.index]);
    };
    for (std::size_t i = 0; i < openPitches.size(); ++i) {
        const double away = heard - openPitches[i];
        const int folded = static_cast<int>(std::floor(away / 12 + 0.5));
        for (int octaves : {folded - 1, folded, folded + 1}) {
            const StringReading r{i, octaves, 100 * (away - 12 * octaves)};
            if (!nearest || rank(r) < rank(*nearest))
                nearest = r;
        }
    }
    return nearest;
}

TunerState TrackPitch(TunerState state, const PitchEstimate& estimate, const TunerGates& gates)
{
    const bool passes = estimate.levelDb >= gates.silenceDb && estimate.clarity >= gates.minClarity &&
                        estimate.hz >= gates.lowestHz && estimate.hz <= gates.highestHz &&
                        estimate.swellDb <= gates.swellDb;
    state.recent.push_back(passes ? PitchOfFrequency(estimate.hz) : std::numeric_limits<double>::quiet_NaN());
    const auto frames = static_cast<std::size_t>(std::max(gates.frames, 1));
    if (state.recent.size() > frames)
        state.recent.erase(state.recent.begin(), state.recent.end() - static_cast<std::ptrdiff_t>(frames));
    if (state.recent.size() < frames)
        return state;

    const auto gated = std::count_if(state.recent.begin(), state.recent.end(), [](double p) { return std::isnan(p); });
    if (gated == static_cast<std::ptrdiff_t>(frames)) {
        state.reading.reset();
        return state;
    }
    if (gated > 0)
        return state;
    std::vector<double> sorted = state.recent;
    std::sort(sorted.begin(), sorted.end());
    if (100 * (sorted.back() - sorted.front()) > gates.spreadCents)
        return state;

    // The lower middle of an even count, so that the median is always an estimate that was made.
    const double median = sorted[(sorted.size() - 1) / 2];
    int note = static_cast<int>(std::floor(median + 0.5));
    if (state.reading && std::fabs(median - state.reading->pitch) <= 0.5 + gates.holdCents / 100)
        note = state.reading->pitch;
    const TunerReading next{FrequencyOfPitch(median), note, 100 * (median - note)};
    if (!state.reading || state.reading->pitch != note ||
        std::fabs(state.reading->cents - next.cents) >= std::max(gates.stepCents, 1e-9))
        state.reading = next;
    return state;
}

std::string TunerLine(const TunerReading& reading, bool sharp)
{
    std::string cents = Fixed(reading.cents, 1);
    if (cents == "-0.0")
        cents = "0.0";
    if (cents.front() != '-')
        cents.insert(0, "+");
    return PitchName(reading.pitch, sharp) + ' ' + Fixed(reading.hz, 2) + " Hz " + cents + " cents";
}

double LowestToHear(std::span<const int> openPitches)
{
    double lowest = TunerGates{}.lowestHz;
    // A whole tone below the string, so that a string tuned down a little is still heard.
    for (int pitch : openPitches)
        lowest = std::min(lowest, FrequencyOfPitch(pitch - 2));
    return lowest;
}

}  // namespace fretloom::music
