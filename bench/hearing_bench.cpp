// What the window's listening costs, end to end, against a sound server of its own:
//
//   bench/hearing.sh [build folder, default build]
//
// runs this program under tests/listen/with-pulse.sh. It opens the main window offscreen with
// Sound › Listen on and the tuner shown, plays guitar notes rendered from the pinned soundfont into
// the server's null sink, one after another with a pause between them, and reports for each note
// the delay from its first sound in the input (as the input delivered it) to the tuner's reading
// and to the board's selection: the median and the largest, beside the analysis window, the part of
// the delay that is known beforehand, and the server's period, which every reading waits for.
// Then it plays a tone for some seconds and reports the processor time of the whole process as a
// share of one core, as bench/tune_cpu.sh does for `fretloom tune`.

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include <QApplication>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "app/boarddocument.h"
#include "gui/features/hearing.h"
#include "gui/features/listenmenu.h"
#include "gui/features/listenmode.h"
#include "gui/features/services.h"
#include "gui/features/sound.h"
#include "gui/features/hearing.h"
#include "gui/features/listenmenu.h"
#include "gui/features/listenmode.h"
#include "gui/shell/mainwindow.h"
#include "gui/windows/chordfinderwindow.h"
#include "gui/windows/finderwindow.h"
#include "gui/windows/tunerwindow.h"
#include "gui/windows/tunerwindow.h"
#include "listen/listen.h"
#include "music/instruments.h"
#include "music/pitch.h"
#include "../tests/listen/sounds.h"

using namespace fretloom;
using namespace fretloom::listentest;
using Clock = std::chrono::steady_clock;

namespace {

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double ProcessSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

bool Play(const QTemporaryDir& dir, const Samples& samples)
{
    const QString wav = dir.filePath(QStringLiteral("bench.wav"));
    WriteWav(wav.toStdString(), samples, kFileRate);
    QProcess player;
    player.start(QStringLiteral("paplay"), {wav});
    if (!player.waitForStarted())
        return false;
    const bool ended = QTest::qWaitFor([&] { return player.state() == QProcess::NotRunning; }, 120000);
    QTest::qWait(300);
    return ended && player.exitCode() == 0;
}

struct Figures {
    double median = 0, max = 0;
};

Figures Of(std::vector<double> delays)
{
    std::sort(delays.begin(), delays.end());
    return {delays[delays.size() / 2], delays.back()};
}

}  // namespace

int main(int argc, char* argv[])
{
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("FRETLOOM_AUDIO_DRIVER", "none");
    QStandardPaths::setTestModeEnabled(true);
    QApplication application(argc, argv);
    const QTemporaryDir dir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());

    // Every open string of standard tuning and frets 5 and 12, each after more quiet than the
    // pause, so each one starts a new selection on the board.
    Guitar guitar;
    if (!guitar.Ready()) {
        std::fprintf(stderr, "no synthesizer: %s\n", guitar.Error().c_str());
        return 1;
    }
    std::vector<Samples> notes;
    for (int string = 1; string <= music::kStringCount; ++string)
        for (int fret : {0, 5, 12}) {
            notes.push_back(guitar.Note(music::StandardOpenPitch(string) + fret, 0.5));
            if (quick && notes.size() == 3)
                break;
        }
    if (quick)
        notes.resize(3);

    app::BoardDocument document;
    gui::MainWindow window(document);
    (&window.Shared().Hearing())->SetModule(QStringLiteral(FRETLOOM_LISTEN_MODULE));
    window.show();
    (&window.Shared().Listen())->SetPauseSeconds(1);
    window.Find<fretloom::gui::ListenMenu>()->ListenAction()->trigger();
    window.Show("tuner");
    gui::Hearing& hearing = *(&window.Shared().Hearing());
    if (!QTest::qWaitFor([&] { return hearing.CurrentState() == gui::Hearing::State::Listening; }, 5000)) {
        std::fprintf(stderr, "cannot listen: %s\n", qPrintable(hearing.Reason()));
        return 1;
    }

    // The board changes as the note is heard, the tuner right after with the same reading; both are
    // timed from the sound's start that the reading carries.
    std::vector<double> toReading, toBoard;
    bool newNote = false;
    QObject::connect(&hearing, &gui::Hearing::noteHeard, &window, [&] { newNote = true; });
    QObject::connect(&hearing, &gui::Hearing::readingChanged, &window, [&] {
        if (std::exchange(newNote, false))
            toReading.push_back(Ms(Clock::now() - hearing.Current().since));
    });
    const auto following = document.Subscribe([&](const app::BoardChange&) {
        if (hearing.Current().reading)
            toBoard.push_back(Ms(Clock::now() - hearing.Current().since));
    });
    if (!Play(dir, Sequence(notes, 1.3)))
        return 1;
    if (toReading.size() != notes.size() || toBoard.size() != notes.size()) {
        std::fprintf(stderr, "%zu notes played, %zu read and %zu selected\n", notes.size(), toReading.size(),
                     toBoard.size());
        return 1;
    }
    const Figures reading = Of(toReading), board = Of(toBoard);
    const listen::InputOptions input;
    std::printf("%zu guitar notes, from the first sound in the input:\n", notes.size());
    std::printf("  to the tuner's reading:   median %.1f ms, max %.1f ms\n", reading.median, reading.max);
    std::printf("  to the board's selection: median %.1f ms, max %.1f ms\n", board.median, board.max);
    std::printf("  of which the analysis window is %.1f ms; each read waits for a period of %.1f ms\n",
                hearing.WindowMs(), 1e3 * input.periodFrames / input.sampleRate);

    // Processor time while a note sounds, the tuner showing it and Listen on.
    const double seconds = quick ? 2 : 10;
    const double cpuBefore = ProcessSeconds();
    const Clock::time_point start = Clock::now();
    if (!Play(dir, Tone(110, seconds)))
        return 1;
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    const double cpu = ProcessSeconds() - cpuBefore;
    std::printf("listening with the tuner shown: %.2f s of processor time over %.1f s: %.1f %% of one core\n", cpu,
                wall, 100 * cpu / wall);
    std::printf("  (the tuner showed %d readings)\n", window.Find<fretloom::gui::TunerWindow>()->Updates());
    return 0;
}
