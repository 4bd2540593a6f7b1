#pragma once

#include <string>

#include <QString>

namespace fretloom::gui {

// How the window's sound is set up.
struct SoundOptions {
    // The module that holds the synthesizer; empty finds it beside the program.
    QString module;
    // A soundfont; empty takes $FRETLOOM_SOUNDFONT, then the "Sound/Soundfont" setting, then the
    // synthesizer's default General MIDI soundfont.
    std::string soundfont;
    // Empty opens no audio output: the caller renders through the engine.
    std::string driver = "auto";
    // How long a driver may go without asking for audio before it counts as failed; 0 never.
    int stallMs = 1500;
    // Loads the synthesizer when the user heads for the board or the Sound menu, not only at the
    // first request.
    bool preload = true;

    // The program's own: the desktop's audio output, or the driver named by $FRETLOOM_AUDIO_DRIVER,
    // where "none" turns sound off.
    static SoundOptions FromEnvironment()
    {
        SoundOptions options;
        const QByteArray driver = qgetenv("FRETLOOM_AUDIO_DRIVER");
        if (!driver.isEmpty())
            options.driver = driver.toStdString();
        return options;
    }
};

}  // namespace fretloom::gui
