#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <mutex>
#include <vector>

#include "internal.h"

namespace fretloom::listen {

namespace {

// FFTW's planner is not thread-safe; executing a plan is.
std::mutex g_planner;

double Decibels(double power) { return power > 1e-20 ? 10 * std::log10(power) : -200.0; }

}  // namespace

// The McLeod pitch method: the window's normalised square difference function, with the
// autocorrelation in it computed by FFT over the window padded to twice its length, then
// music::PickPeriod.
class Detector {
public:
    explicit Detector(const DetectorOptions& options)
        : m_rate(options.sampleRate),
          m_threshold(options.threshold),
          m_window(static_cast<std::size_t>(music::AnalysisWindow(options.sampleRate, options.lowestHz)), 0.0),
          m_minLag(std::max(2, static_cast<int>(std::floor(options.sampleRate / options.highestHz)))),
          m_maxLag(std::min(static_cast<int>(m_window.size() / 2),
                            static_cast<int>(std::ceil(options.sampleRate / options.lowestHz)))),
          m_nsdf(static_cast<std::size_t>(m_maxLag) + 2)
    {
        const int padded = static_cast<int>(2 * m_window.size());
        m_time = fftw_alloc_real(static_cast<std::size_t>(padded));
        m_spectrum = fftw_alloc_complex(static_cast<std::size_t>(padded / 2 + 1));
        const std::lock_guard lock(g_planner);
        m_forward = fftw_plan_dft_r2c_1d(padded, m_time, m_spectrum, FFTW_ESTIMATE);
        m_backward = fftw_plan_dft_c2r_1d(padded, m_spectrum, m_time, FFTW_ESTIMATE);
    }

    ~Detector()
    {
        {
            const std::lock_guard lock(g_planner);
            fftw_destroy_plan(m_forward);
            fftw_destroy_plan(m_backward);
        }
        fftw_free(m_time);
        fftw_free(m_spectrum);
    }

    Detector(const Detector&) = delete;
    Detector& operator=(const Detector&) = delete;

    int WindowFrames() const { return static_cast<int>(m_window.size()); }

    music::PitchEstimate Push(const float* frames, int count)
    {
        const auto n = std::min(m_window.size(), static_cast<std::size_t>(std::max(count, 0)));
        std::move(m_window.begin() + static_cast<std::ptrdiff_t>(n), m_window.end(), m_window.begin());
        double power = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const double s = frames[static_cast<std::size_t>(count) - n + i];
            m_window[m_window.size() - n + i] = s;
            power += s * s;
        }
        music::PitchEstimate estimate;
        estimate.levelDb = Decibels(power / static_cast<double>(std::max<std::size_t>(n, 1)));
        // Halves hold at least a period of the lowest note, so their loudness does not swing
        // with the wave's phase.
        const std::size_t half = m_window.size() / 2;
        double older = 0, newer = 0;
        for (std::size_t i = 0; i < half; ++i) {
            older += m_window[i] * m_window[i];
            newer += m_window[half + i] * m_window[half + i];
        }
        estimate.swellDb = Decibels(newer) - Decibels(older);
        if (const auto period = Period()) {
            estimate.hz = m_rate / period->lag;
            estimate.clarity = period->clarity;
        }
        return estimate;
    }

private:
    std::optional<music::Period> Period()
    {
        const std::size_t w = m_window.size();
        // Without its mean, so that a constant offset does not read as a very long period.
        double mean = 0;
        for (double s : m_window)
            mean += s;
        mean /= static_cast<double>(w);
        for (std::size_t i = 0; i < w; ++i)
            m_time[i] = m_centred[i] = m_window[i] - mean;
        std::fill(m_time + w, m_time + 2 * w, 0.0);

        fftw_execute(m_forward);
        for (std::size_t k = 0; k <= w; ++k) {
            const double re = m_spectrum[k][0], im = m_spectrum[k][1];
            m_spectrum[k][0] = re * re + im * im;
            m_spectrum[k][1] = 0;
        }
        fftw_execute(m_backward);  // m_time[t] is now 2w times the autocorrelation at lag t

        // m(t): the energy of the two overlapping parts at lag t, from its value at t - 1.
        const double scale = 1.0 / static_cast<double>(2 * w);
        double energy = 2 * m_time[0] * scale;
        for (std::size_t t = 0; t < m_nsdf.size(); ++t) {
            if (t > 0)
                energy -= m_centred[t - 1] * m_centred[t - 1] + m_centred[w - t] * m_centred[w - t];
            m_nsdf[t] = energy > 1e-12 ? 2 * m_time[t] * scale / energy : 0.0;
        }
        return music::PickPeriod(m_nsdf, m_minLag, m_maxLag, m_threshold);
    }

    const double m_rate;
    const double m_threshold;
    std::vector<double> m_window;
    std::vector<double> m_centred = std::vector<double>(m_window.size());
    const int m_minLag;
    const int m_maxLag;
    std::vector<double> m_nsdf;
    double* m_time = nullptr;
    fftw_complex* m_spectrum = nullptr;
    fftw_plan m_forward = nullptr;
    fftw_plan m_backward = nullptr;
};

Detector* NewDetector(const DetectorOptions& options) { return new Detector(options); }

music::PitchEstimate Detect(Detector* detector, const float* frames, int count)
{
    return detector->Push(frames, count);
}

int WindowFrames(const Detector* detector) { return detector->WindowFrames(); }

void DeleteDetector(Detector* detector) { delete detector; }

}  // namespace fretloom::listen
