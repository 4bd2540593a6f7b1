/*
 * Reads a MIDI sequencer opened through a loadable module and turns its bytes into noteOn and
 * noteOff signals. The sequencer is opened the first time listening is turned on and stays open
 * after that. Socket notifiers on the GUI thread watch its descriptors, and Readable drains every
 * event but decodes notes only while listening. Any failure to load, open or read leaves the state
 * Unavailable for good, with the reason kept for StatusTip.
 */
#include "gui/features/midiinput.h"

#include <cstdio>
#include <string>

#include <QSocketNotifier>

#include "midi/midi.h"
#include "modules/loader.h"

namespace fretloom::gui {

MidiInput::MidiInput(QObject* parent) : MidiInput(Options(), parent) {}

MidiInput::MidiInput(Options options, QObject* parent) : QObject(parent), m_options(std::move(options)) {}

MidiInput::~MidiInput()
{
    for (QSocketNotifier* notifier : m_notifiers)
        delete notifier;  // before the descriptors they watch are closed
    if (m_sequencer)
        m_functions->close(m_sequencer);
}

void MidiInput::SetListening(bool on)
{
    if (on == m_listening)
        return;
    m_listening = on;
    if (on)
        Open();
    else
        ReleaseAll();
}

// Opening the sequencer takes a millisecond or two, so it is done here, on the GUI thread; its
// descriptors are watched by the GUI thread's event loop, which also delivers the notes.
void MidiInput::Open()
{
    // Only the first opening does anything: once Ready the sequencer stays open, and once
    // Unavailable it is not tried again.
    if (m_state != State::Idle)
        return;
    const std::string module = m_options.module.isEmpty() ? modules::ModulePath(midi::kModuleFile)
                                                          : m_options.module.toStdString();
    std::string error;
    auto functions = modules::LoadFunction<midi::FunctionsFunction>(module, midi::kFunctionsSymbol, &error);
    if (!functions) {
        GiveUp(tr("the MIDI module could not be loaded (%1)").arg(QString::fromStdString(error)));
        return;
    }
    m_functions = functions();
    m_sequencer = m_functions->open(m_options.clientName.toUtf8().constData(), error);
    if (!m_sequencer) {
        GiveUp(QString::fromStdString(error));
        return;
    }
    // One read notifier per descriptor; all of them call Readable.
    for (int descriptor : m_functions->descriptors(m_sequencer)) {
        auto* notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read);
        connect(notifier, &QSocketNotifier::activated, this, &MidiInput::Readable);
        m_notifiers.push_back(notifier);
    }
    m_state = State::Ready;
    RefreshPorts();
    emit stateChanged();
}

void MidiInput::Readable()
{
    m_bytes.clear();
    bool portsChanged = false;
    std::string error;
    // On a read error the notifiers are turned off, so a descriptor that stays readable does not
    // call Readable over and over.
    if (!m_functions->read(m_sequencer, m_bytes, portsChanged, error)) {
        for (QSocketNotifier* notifier : m_notifiers)
            notifier->setEnabled(false);
        GiveUp(QString::fromStdString(error));
        return;
    }
    // Bytes are read even when not listening, which keeps the sequencer drained; they are simply
    // dropped here.
    if (m_listening)
        Feed(m_bytes);
    if (portsChanged) {
        // stateChanged is emitted only when the port names actually differ.
        const QStringList before = m_ports;
        RefreshPorts();
        if (m_ports != before)
            emit stateChanged();
    }
}

void MidiInput::Feed(std::span<const std::uint8_t> bytes)
{
    for (const music::KeyEvent& event : music::ReadMidi(m_reader, bytes)) {
        // A release is passed on only for a key seen pressed, so each noteOff matches an earlier
        // noteOn.
        const bool held = m_held.Contains(event.key);
        m_held = music::Apply(m_held, event);
        if (event.kind == music::KeyEvent::Kind::Press)
            emit noteOn(event.key, event.velocity);
        else if (held)
            emit noteOff(event.key);
    }
}

void MidiInput::ReleaseAll()
{
    // Every held key gets its noteOff, so listeners are not left holding notes once listening is
    // off.
    for (int key : m_held.Keys()) {
        m_held = music::Apply(m_held, {music::KeyEvent::Kind::Release, key, 0});
        emit noteOff(key);
    }
    // A message cut off now would otherwise be completed by the bytes that come when listening resumes.
    m_reader = {};
}

void MidiInput::RefreshPorts()
{
    m_ports.clear();
    for (const midi::Port& port : m_functions->ports(m_sequencer))
        m_ports << QString::fromStdString(port.name);
}

void MidiInput::GiveUp(const QString& reason)
{
    m_state = State::Unavailable;
    m_ports.clear();
    m_trouble.Report(reason);
    emit stateChanged();
}

QString MidiInput::Address() const
{
    if (m_state != State::Ready)
        return {};
    int client = 0;
    int port = 0;
    m_functions->address(m_sequencer, client, port);
    return QStringLiteral("%1:%2").arg(client).arg(port);
}

QString MidiInput::StatusTip() const
{
    switch (m_state) {
    case State::Idle:
        return {};
    case State::Unavailable:
        return tr("No MIDI input: %1").arg(m_trouble.Reason());
    case State::Ready:
        break;
    }
    // When Ready with no ports, the tip names the client and its address so the user knows where
    // to connect an instrument.
    if (m_ports.isEmpty())
        return tr("Listening to MIDI: no instrument is connected (connect one to %1, %2)")
            .arg(m_options.clientName, Address());
    return tr("Listening to MIDI: %1").arg(m_ports.join(QStringLiteral(", ")));
}

}  // namespace fretloom::gui
