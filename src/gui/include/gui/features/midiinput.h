#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <QObject>
#include <QString>
#include <QStringList>

#include "gui/base/devicetrouble.h"
#include "music/midi.h"

class QSocketNotifier;

namespace fretloom::midi {
class Sequencer;
struct Functions;
}  // namespace fretloom::midi

namespace fretloom::gui {

// MIDI input: keys played on any MIDI instrument, through the ALSA sequencer, as notes. The
// sequencer module loads when listening first starts, never at start-up; the program's client
// ("Fretloom") hears every instrument there is and every one that appears later, and any port
// connected to it from outside (aconnect). Without a sequencer it says why, once, and the rest of
// the program is unaffected.
class MidiInput : public QObject {
    Q_OBJECT

public:
    enum class State { Idle, Ready, Unavailable };

    struct Options {
        // The module that holds the sequencer code; empty finds it beside the program.
        QString module;
        // The sequencer client's name, as aconnect and other programs list it.
        QString clientName = QStringLiteral("Fretloom");
    };

    explicit MidiInput(QObject* parent = nullptr);
    explicit MidiInput(Options options, QObject* parent = nullptr);
    ~MidiInput() override;

    // Listen mode: on opens the sequencer the first time; off lets every held key go and drops what
    // arrives until it is on again.
    void SetListening(bool on);
    bool Listening() const { return m_listening; }

    State CurrentState() const { return m_state; }
    // Why MIDI input is unavailable; empty otherwise.
    QString Reason() const { return m_trouble.Reason(); }
    // The instruments heard now, by their ports' names.
    QStringList Ports() const { return m_ports; }
    // The input port's address for aconnect ("128:0"); empty unless ready.
    QString Address() const;
    // What a status bar or tooltip says: the ports heard, that there are none, or why there is no
    // MIDI input at all; empty before listening first starts.
    QString StatusTip() const;

    // MIDI bytes as the sequencer delivers them: the one way events come in, from the driver or a test.
    void Feed(std::span<const std::uint8_t> bytes);
    // The keys held down now.
    const music::HeldKeys& Held() const { return m_held; }

signals:
    void noteOn(int pitch, int velocity);
    // Only for a key that was held: a release of a key pressed before listening began is dropped.
    void noteOff(int pitch);
    // The state, the reason or the ports heard changed, and with them the status tip.
    void stateChanged();

private:
    void Open();
    void Readable();
    void RefreshPorts();
    void GiveUp(const QString& reason);
    void ReleaseAll();

    Options m_options;
    State m_state = State::Idle;
    DeviceTrouble m_trouble{"no MIDI input"};
    QStringList m_ports;
    bool m_listening = false;
    const midi::Functions* m_functions = nullptr;
    midi::Sequencer* m_sequencer = nullptr;
    std::vector<QSocketNotifier*> m_notifiers;
    std::vector<std::uint8_t> m_bytes;  // a read's bytes, kept to spare an allocation per read
    music::MidiReader m_reader;
    music::HeldKeys m_held;
};

}  // namespace fretloom::gui
