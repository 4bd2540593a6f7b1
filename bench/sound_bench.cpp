// From a click on a marker of the real main window to the first non-silent sample the
// synthesizer renders for it. The window is offscreen and the synthesizer renders without a driver,
// one period at a time, as fast as it can:
//
//   build/bench/sound_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
//
// "median_ms" is the median time from the mouse press until the render call that holds the first
// non-silent sample returns, plus where in the rendered audio that sample lies. A listener hears it
// after that and the driver's period ("period_ms"), the buffer the driver hands to the sound card.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include <QApplication>
#include <QStandardPaths>
#include <QTest>

#include "gui/board/fretboardview.h"
#include "gui/features/services.h"
#include "gui/features/sound.h"
#include "gui/features/hearing.h"
#include "gui/features/listenmenu.h"
#include "gui/features/listenmode.h"
#include "gui/shell/mainwindow.h"
#include "gui/windows/chordfinderwindow.h"
#include "gui/windows/finderwindow.h"
#include "gui/windows/tunerwindow.h"
#include "music/fretboard.h"
#include "synth/engine.h"

namespace {

using Clock = std::chrono::steady_clock;
using fretloom::gui::MainWindow;

MainWindow* g_window = nullptr;
constexpr int kPeriod = 256;

// Renders periods until one holds a sound; the index of its first non-silent frame, or -1.
long long RenderUntilSound(fretloom::synth::Engine& engine, int limit)
{
    std::vector<float> left(kPeriod), right(kPeriod);
    for (int p = 0; p < limit; ++p) {
        engine.Render(left.data(), right.data(), kPeriod);
        for (int i = 0; i < kPeriod; ++i)
            if (std::fabs(left[i]) > 1e-6f || std::fabs(right[i]) > 1e-6f)
                return static_cast<long long>(p) * kPeriod + i;
    }
    return -1;
}

// String 6 at fret 5, alternately selecting and clearing its note.
void BM_ClickToSound(benchmark::State& state)
{
    fretloom::gui::FretboardView* board = g_window->Fretboard();
    const QPoint at = QRect(fretloom::music::FretColumnLeft(5) / 15, fretloom::music::StringRowTop(6) / 15, 20, 17)
                          .center() - board->pos();
    fretloom::synth::Engine& engine = *(&g_window->Shared().Sound())->Engine();
    const double rate = engine.SampleRate();
    std::vector<double> times;
    for (auto _ : state) {
        engine.Silence();
        std::vector<float> drain(4096);
        engine.Render(drain.data(), drain.data(), 2048);  // the last note's fade
        const Clock::time_point start = Clock::now();
        QTest::mouseClick(board, Qt::LeftButton, {}, at);
        const long long frame = RenderUntilSound(engine, 100);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count() + frame / rate;
        if (frame < 0) {
            state.SkipWithError("the click made no sound");
            break;
        }
        state.SetIterationTime(seconds);
        times.push_back(seconds);
        QCoreApplication::processEvents();  // the repaint, untimed
    }
    if (times.empty())
        return;
    const auto middle = times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2);
    std::nth_element(times.begin(), middle, times.end());
    state.counters["median_ms"] = *middle * 1e3;
    state.counters["period_ms"] = kPeriod * 1e3 / rate;
}
BENCHMARK(BM_ClickToSound)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    fretloom::app::BoardDocument document;
    fretloom::gui::Sound::Options sound;
    sound.module = QStringLiteral(FRETLOOM_SYNTH_MODULE);
    sound.driver.clear();
    sound.preload = false;
    auto window = std::make_unique<MainWindow>(document, sound);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return 1;
    (&window->Shared().Sound())->Start();
    if (!QTest::qWaitFor([&] { return (&window->Shared().Sound())->Engine() != nullptr; }, 10000)) {
        std::fprintf(stderr, "sound_bench: %s\n", qPrintable((&window->Shared().Sound())->Reason()));
        return 1;
    }
    g_window = window.get();

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
