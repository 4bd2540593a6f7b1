// Plays a tone a little flat of A2 into the default output and saves the tuner window as it hears
// it, in standard tuning, for the documentation. Run through run.sh, which gives it a sound server of
// its own:  tools/tunershot/run.sh [build folder] [picture]

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <fstream>
#include <numbers>

#include <QApplication>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "app/boarddocument.h"
#include "gui/features/hearing.h"
#include "gui/features/services.h"
#include "gui/shell/mainwindow.h"
#include "gui/windows/tunerwindow.h"
#include "music/tunings.h"

namespace {

// Seconds of a sine at hz, 16-bit mono at 44.1 kHz.
void WriteTone(const QString& path, double hz, double seconds)
{
    constexpr int rate = 44100;
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    std::ofstream out(path.toStdString(), std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4), u32(36 + frames * 2), out.write("WAVEfmt ", 8), u32(16), u16(1), u16(1);
    u32(rate), u32(rate * 2), u16(2), u16(16), out.write("data", 4), u32(frames * 2);
    for (std::uint32_t i = 0; i < frames; ++i)
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(
            std::lround(0.4 * 32767 * std::sin(2 * std::numbers::pi * hz * i / rate)))));
}

}  // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("FRETLOOM_AUDIO_DRIVER", "none");
    QStandardPaths::setTestModeEnabled(true);
    QApplication application(argc, argv);
    const QTemporaryDir dir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    const QString picture = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshot-tuner.png");

    fretloom::app::BoardDocument document;
    fretloom::gui::MainWindow window(document);
    (&window.Shared().Hearing())->SetModule(QStringLiteral(FRETLOOM_LISTEN_MODULE));
    document.Choose(document.DesignedForm().cboPresets, fretloom::music::kStandardTuning);
    window.Show("tuner");
    fretloom::gui::TunerWindow* tuner = window.Find<fretloom::gui::TunerWindow>();
    tuner->resize(420, tuner->sizeHint().height());

    const QString tone = dir.filePath(QStringLiteral("tone.wav"));
    WriteTone(tone, 109.4, 3);
    QProcess player;
    player.start(QStringLiteral("paplay"), {tone});
    // Once the reading has settled, well into the tone.
    const bool heard = QTest::qWaitFor([&] { return tuner->Needle()->Cents().has_value(); }, 5000);
    QTest::qWait(1200);
    const bool saved = heard && tuner->Needle()->Cents() && tuner->grab().save(picture);
    player.waitForFinished();
    if (!saved) {
        std::fprintf(stderr, "No reading to show, or %s cannot be written: %s\n", qPrintable(picture),
                     qPrintable((&window.Shared().Hearing())->Reason()));
        return 1;
    }
    return 0;
}
