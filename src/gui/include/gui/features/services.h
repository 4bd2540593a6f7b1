#pragma once

#include <QObject>

#include "app/boarddocument.h"
#include "gui/features/sound.h"

namespace fretloom::gui {

class Hearing;
class ListenMode;
class MidiInput;

// What several features of the window share, one of each for the window: the sound, the ears,
// Listen mode and MIDI input. Each is made the first time a feature asks for it; none of them
// loads its device before it is used.
class Services : public QObject {
    Q_OBJECT

public:
    Services(app::BoardDocument& document, Sound::Options sound, QObject* parent);
    ~Services() override;

    gui::Sound& Sound();
    // The ears hear down to the board's lowest string, whatever the instrument.
    gui::Hearing& Hearing();
    gui::ListenMode& Listen();
    // Every key played also sounds (MIDI thru).
    gui::MidiInput& Midi();

private:
    app::BoardDocument& m_document;
    Sound::Options m_soundOptions;
    gui::Sound* m_sound = nullptr;
    gui::Hearing* m_hearing = nullptr;
    gui::ListenMode* m_listen = nullptr;
    gui::MidiInput* m_midi = nullptr;
    app::BoardDocument::Subscription m_strings;
};

}  // namespace fretloom::gui
