/*
 * Creates the window's sound, hearing, listening mode and MIDI input on first request, and owns
 * them as QObject children.
 */
#include "gui/features/services.h"

#include <utility>

#include "gui/features/hearing.h"
#include "gui/features/listenmode.h"
#include "gui/features/midiinput.h"
#include "music/tuner.h"

namespace fretloom::gui {

Services::Services(app::BoardDocument& document, Sound::Options sound, QObject* parent)
    : QObject(parent), m_document(document), m_soundOptions(std::move(sound))
{
}

Services::~Services() = default;

gui::Sound& Services::Sound()
{
    if (!m_sound)
        m_sound = new gui::Sound(m_document, m_soundOptions, this);
    return *m_sound;
}

gui::Hearing& Services::Hearing()
{
    if (!m_hearing) {
        m_hearing = new gui::Hearing({}, this);
        // The lowest frequency to listen for follows the open strings' pitches. It is set now and
        // again on each form change, and a board without open strings leaves it as it was.
        const auto follow = [this] {
            if (const auto& strings = m_document.State().open)
                m_hearing->SetLowestHz(music::LowestToHear(strings->pitches));
        };
        follow();
        m_strings = m_document.Subscribe([follow](const app::BoardChange& change) {
            if (change.form)
                follow();
        });
    }
    return *m_hearing;
}

gui::ListenMode& Services::Listen()
{
    if (!m_listen)
        m_listen = new gui::ListenMode(m_document, this);
    return *m_listen;
}

gui::MidiInput& Services::Midi()
{
    if (!m_midi) {
        m_midi = new gui::MidiInput(this);
        // Asking for MIDI also creates Sound, so notes played on the instrument are heard.
        connect(m_midi, &MidiInput::noteOn, &Sound(), &Sound::PlayPitch);
    }
    return *m_midi;
}

}  // namespace fretloom::gui
