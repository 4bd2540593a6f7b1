// One user event on the real main window, offscreen, from the input event to the end of the
// repaint it causes: a note toggle clicked, a tuning preset chosen in its list with the keyboard,
// "Detect Scale" clicked with the results window already open, a toggle with the Scale Finder
// open, a toggle with the Chord Finder open, a View menu option switched, and the instrument switched.
//
//   build/bench/window_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
//
// Each iteration times one event and then QCoreApplication::processEvents(), which delivers the
// update requests the event posted: every widget that changed is painted into the window's
// backing store and flushed before the clock stops. "median_us" is the median over the events of
// one run; "paints" counts the paint events per user event, to show what one event redraws.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "gui/windows/chordfinderwindow.h"
#include "gui/windows/finderwindow.h"
#include "gui/features/services.h"
#include "gui/features/sound.h"
#include "gui/features/hearing.h"
#include "gui/features/listenmenu.h"
#include "gui/features/listenmode.h"
#include "gui/shell/mainwindow.h"
#include "gui/windows/chordfinderwindow.h"
#include "gui/windows/finderwindow.h"
#include "gui/windows/tunerwindow.h"
#include "app/colors.h"
#include "music/instruments.h"

namespace {

using Clock = std::chrono::steady_clock;
using fretloom::gui::MainWindow;

MainWindow* g_window = nullptr;

class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

template <typename Widget>
Widget* Get(const char* name)
{
    return qobject_cast<Widget*>(g_window->Control(name));
}

void Settle() { QCoreApplication::processEvents(); }

void Click(QPushButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// Times one user event and the repaint it causes; everything around it is left out.
class EventTimer {
public:
    explicit EventTimer(benchmark::State& state) : m_state(state) { qApp->installEventFilter(&m_counter); }
    ~EventTimer() { qApp->removeEventFilter(&m_counter); }

    template <typename Event>
    void Time(Event&& event)
    {
        Settle();
        const int before = m_counter.paints;
        const Clock::time_point start = Clock::now();
        event();
        Settle();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        m_state.SetIterationTime(seconds);
        m_times.push_back(seconds);
        m_paints += m_counter.paints - before;
    }

    void Report()
    {
        if (m_times.empty())
            return;
        if (m_paints == 0)
            m_state.SkipWithError("the events repainted nothing, so the figure would leave the repaint out");
        const auto middle = m_times.begin() + static_cast<std::ptrdiff_t>(m_times.size() / 2);
        std::nth_element(m_times.begin(), middle, m_times.end());
        m_state.counters["median_us"] = *middle * 1e6;
        m_state.counters["paints"] = static_cast<double>(m_paints) / static_cast<double>(m_times.size());
    }

private:
    benchmark::State& m_state;
    PaintCounter m_counter;
    std::vector<double> m_times;
    long m_paints = 0;
};

// One press of the C toggle, alternately selecting and clearing C: every C marker on the board
// changes colour.
void BM_ToggleClick(benchmark::State& state)
{
    QPushButton* toggle = Get<QPushButton>("cmdHighlightC");
    const auto& marker = g_window->Form().Markers(4)[0];
    EventTimer timer(state);
    for (auto _ : state) {
        const auto before = marker.foreColor;
        timer.Time([&] { Click(toggle); });
        if (marker.foreColor == before) {
            state.SkipWithError("the toggle did not change the C markers");
            break;
        }
    }
    timer.Report();
}
BENCHMARK(BM_ToggleClick)->UseManualTime();

// A tuning preset chosen with the arrow keys on the closed list, alternately "Standard" and
// "Down One-Half Step": all six string lists change and every marker on the board moves.
void BM_TuningPresetKey(benchmark::State& state)
{
    auto* presets = Get<QComboBox>("cboPresets");
    QTest::keyClick(presets, Qt::Key_Home);
    QTest::keyClick(presets, Qt::Key_Down);
    EventTimer timer(state);
    for (auto _ : state) {
        const int before = presets->currentIndex();
        const Qt::Key key = before == 1 ? Qt::Key_Down : Qt::Key_Up;
        timer.Time([&] { QTest::keyClick(presets, key); });
        if (presets->currentIndex() == before) {
            state.SkipWithError("the preset list did not move");
            break;
        }
    }
    timer.Report();
}
BENCHMARK(BM_TuningPresetKey)->UseManualTime();

// "Detect Scale" with tonic C, its results window already open. Between the timed presses, an
// untimed click of the B toggle switches the selection between C E G and C E G B, so that every
// detection prints another report and recolours the tonic.
void BM_DetectClick(benchmark::State& state)
{
    auto* tonic = Get<QComboBox>("cboTonic");
    QTest::keyClick(tonic, Qt::Key_Home);
    for (int i = 0; i < 4; ++i)  // Ab, A, Bb, B, C
        QTest::keyClick(tonic, Qt::Key_Down);
    struct Note {
        const char* toggle;
        int index;
    };
    for (const Note& note : {Note{"cmdHighlightC", 4}, Note{"cmdHighlightE", 8}, Note{"cmdHighlightG", 11}})
        if (g_window->Form().Markers(note.index)[0].foreColor == fretloom::app::ColorPlain)
            Click(Get<QPushButton>(note.toggle));
    QPushButton* detect = Get<QPushButton>("cmdDetectScale");
    QPushButton* b = Get<QPushButton>("cmdHighlightB");
    Click(detect);  // opens the results window
    Settle();

    EventTimer timer(state);
    for (auto _ : state) {
        Click(b);
        const auto printedBefore = g_window->Form().ResultsIfCreated()->Lines();
        timer.Time([&] { Click(detect); });
        if (g_window->Form().ResultsIfCreated()->Lines() == printedBefore) {
            state.SkipWithError("the detection printed the same report again");
            break;
        }
    }
    timer.Report();
}
BENCHMARK(BM_DetectClick)->UseManualTime();

// One press of the C toggle with the Scale Finder open on a five-note selection: the model's
// update, the finder's new rows, and the repaint of both windows.
void BM_ToggleClickWithFinderOpen(benchmark::State& state)
{
    for (const char* toggle : {"cmdHighlightD", "cmdhighlighta"})
        Click(Get<QPushButton>(toggle));
    g_window->Show("finder");
    if (!QTest::qWaitForWindowExposed(g_window->Find<fretloom::gui::FinderWindow>())) {
        state.SkipWithError("the finder did not show");
        return;
    }
    QPushButton* toggle = Get<QPushButton>("cmdHighlightC");
    const auto& rows = g_window->Find<fretloom::gui::FinderWindow>()->Model()->Rows();
    EventTimer timer(state);
    for (auto _ : state) {
        const auto before = rows.size();
        timer.Time([&] { Click(toggle); });
        if (rows.size() == before) {
            state.SkipWithError("the finder did not follow the toggle");
            break;
        }
    }
    timer.Report();
}
BENCHMARK(BM_ToggleClickWithFinderOpen)->UseManualTime();

// One press of the C toggle with the Chord Finder open on D F# A: the readings of the new
// selection (D7, and D F# A again), their table, and the repaint of both windows.
void BM_ToggleClickWithChordFinderOpen(benchmark::State& state)
{
    if (g_window->Find<fretloom::gui::FinderWindow>())
        g_window->Find<fretloom::gui::FinderWindow>()->hide();
    Click(Get<QPushButton>("cmdClear"));
    for (const char* toggle : {"cmdHighlightD", "cmdHighlightGb", "cmdhighlighta"})
        Click(Get<QPushButton>(toggle));
    g_window->Show("chordFinder");
    if (!QTest::qWaitForWindowExposed(g_window->Find<fretloom::gui::ChordFinderWindow>())) {
        state.SkipWithError("the chord finder did not show");
        return;
    }
    QPushButton* toggle = Get<QPushButton>("cmdHighlightC");
    const auto& readings = g_window->Find<fretloom::gui::ChordFinderWindow>()->Model()->Readings();
    EventTimer timer(state);
    for (auto _ : state) {
        const auto before = readings;
        timer.Time([&] { Click(toggle); });
        if (readings == before) {
            state.SkipWithError("the chord finder did not follow the toggle");
            break;
        }
    }
    timer.Report();
    g_window->Find<fretloom::gui::ChordFinderWindow>()->hide();
}
BENCHMARK(BM_ToggleClickWithChordFinderOpen)->UseManualTime();

// A View menu option switched, alternately on and off: Left-Handed moves every marker, the fret
// numbers, the pictures and the tuning lists; Intervals relabels every marker. The target is 1 ms.
void BM_ViewOptionSwitch(benchmark::State& state)
{
    const char* option = state.range(0) == 0 ? "viewLeftHanded" : "viewIntervals";
    QAction* on = g_window->findChild<QAction*>(QString::fromLatin1(option));
    QAction* off = state.range(0) == 0 ? on : g_window->findChild<QAction*>(QStringLiteral("viewNoteNames"));
    EventTimer timer(state);
    for (auto _ : state) {
        QAction* action = on->isChecked() ? off : on;
        const bool was = on->isChecked();
        timer.Time([&] { action->trigger(); });
        if (on->isChecked() == was) {
            state.SkipWithError("the option did not switch");
            break;
        }
    }
    if (on->isChecked())
        off->trigger();
    timer.Report();
}
BENCHMARK(BM_ViewOptionSwitch)->ArgName("labels")->Arg(0)->Arg(1)->UseManualTime();

// The instrument switched, alternately the six-string guitar and the seven-string one, through the
// board document as the Instrument menu does: the rows, the tuning lists and every marker move, and
// the seventh list shows or hides. The target is 2 ms.
void BM_InstrumentSwitch(benchmark::State& state)
{
    fretloom::app::BoardDocument& document = g_window->Document();
    const fretloom::music::Instrument& six = fretloom::music::DesignedGuitar();
    const fretloom::music::Instrument& seven = *fretloom::music::FindInstrument("guitar7");
    EventTimer timer(state);
    for (auto _ : state) {
        const fretloom::music::Instrument& next = &document.DesignedForm().Instrument() == &six ? seven : six;
        timer.Time([&] { document.ChooseInstrument(next); });
        if (&document.DesignedForm().Instrument() != &next) {
            state.SkipWithError("the instrument did not switch");
            break;
        }
    }
    document.ChooseInstrument(six);
    timer.Report();
}
BENCHMARK(BM_InstrumentSwitch)->UseManualTime();

// The offscreen platform cannot raise a window and says so at every detection.
void QuietAboutRaise(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("does not support raise()")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

}  // namespace

int main(int argc, char* argv[])
{
    // Drawn offscreen, like the window tests, so the figures do not depend on a display server.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietAboutRaise);
    QApplication application(argc, argv);
    // The View options switched here are remembered in a folder of this run's own, not the user's.
    const QTemporaryDir preferences;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, preferences.path());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    fretloom::app::BoardDocument document;
    auto window = std::make_unique<MainWindow>(document);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return 1;
    g_window = window.get();

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
