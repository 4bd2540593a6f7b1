#include "gui/features/listenmenu.h"

#include <cmath>

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QSignalBlocker>
#include <QStringList>

#include "gui/features/hearing.h"
#include "gui/features/listenmode.h"
#include "gui/features/midiinput.h"

namespace fretloom::gui {

ListenMenu::ListenMenu(Hearing& hearing, ListenMode& mode, QMenu* menu, MidiInput* midi)
    : QObject(menu), m_hearing(hearing), m_mode(mode), m_midi(midi)
{
    menu->setToolTipsVisible(true);
    menu->addSeparator();
    m_listen = menu->addAction(tr("&Listen"));
    m_listen->setCheckable(true);
    m_listen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    connect(m_listen, &QAction::toggled, this, [this](bool on) {
        m_mode.SetActive(on);
        m_hearing.Want(&m_mode, on);
        if (m_midi)
            m_midi->SetListening(on);
    });
    connect(&hearing, &Hearing::noteHeard, &mode, &ListenMode::NoteHeard);
    connect(&hearing, &Hearing::noteEnded, &mode, &ListenMode::NoteEnded);
    // Keys played on a MIDI instrument select notes the way notes heard do.
    if (midi) {
        connect(midi, &MidiInput::noteOn, &mode, [this](int pitch, int) { m_mode.NoteHeard(pitch); });
        connect(midi, &MidiInput::noteOff, &mode, &ListenMode::NoteEnded);
        connect(midi, &MidiInput::stateChanged, this, &ListenMenu::Update);
    }

    m_hold = menu->addAction(tr("&Hold Notes"));
    m_hold->setCheckable(true);
    connect(m_hold, &QAction::toggled, &mode, &ListenMode::SetHold);

    m_pauseMenu = menu->addMenu(tr("&Pause Before a New Selection"));
    auto* pauses = new QActionGroup(m_pauseMenu);
    for (int seconds : {1, 2, 3, 5}) {
        QAction* pause = m_pauseMenu->addAction(tr("%n Second(s)", nullptr, seconds));
        pause->setCheckable(true);
        pause->setData(seconds);
        pauses->addAction(pause);
        connect(pause, &QAction::triggered, this, [this, seconds] { m_mode.SetPauseSeconds(seconds); });
        m_pauses.push_back(pause);
    }
    m_clear = menu->addAction(tr("Clear &Heard Notes"), &mode, &ListenMode::ClearHeard);

    // The settings are read when the menu first opens, not while the window is built.
    connect(menu, &QMenu::aboutToShow, this, &ListenMenu::ShowRule);
    connect(&mode, &ListenMode::ruleChanged, this, &ListenMenu::ShowRule);
    connect(&hearing, &Hearing::stateChanged, this, &ListenMenu::Update);
    Update();
}

void ListenMenu::ShowRule()
{
    const music::ListenRule rule = m_mode.Rule();
    const QSignalBlocker quiet(m_hold);
    m_hold->setChecked(rule.hold);
    // Without hold the pause decides; with it the pause has no say.
    m_pauseMenu->setEnabled(!rule.hold);
    for (QAction* pause : m_pauses)
        pause->setChecked(std::lround(rule.pauseSeconds) == pause->data().toInt());
}

namespace {

QString WhyNotListening(const Hearing& hearing)
{
    return hearing.CurrentState() == Hearing::State::Unavailable
               ? ListenMenu::tr("Listening is unavailable: %1").arg(hearing.Reason())
               : QString();
}

}  // namespace

void ExplainListening(QAction* action, Hearing& hearing)
{
    const auto explain = [action, &hearing] {
        const QString why = WhyNotListening(hearing);
        // A missing module never comes back; a server or a microphone may, so those stay enabled.
        action->setEnabled(!hearing.NeverAvailable());
        action->setStatusTip(why);
        action->setToolTip(why.isEmpty() ? action->text().remove(QLatin1Char('&')) : why);
    };
    QObject::connect(&hearing, &Hearing::stateChanged, action, explain);
    explain();
}

void ListenMenu::Update()
{
    const bool unavailable = m_hearing.CurrentState() == Hearing::State::Unavailable;
    const QString why = WhyNotListening(m_hearing);
    // Listen hears the microphone and MIDI instruments: it says what each of them does.
    const QString midiTip = m_midi ? m_midi->StatusTip() : QString();
    const bool midiUsable = m_midi && m_midi->CurrentState() != MidiInput::State::Unavailable;
    QStringList tips;
    if (!why.isEmpty())
        tips.append(why);
    if (!midiTip.isEmpty())
        tips.append(midiTip);
    m_listen->setEnabled(!m_hearing.NeverAvailable() || midiUsable);
    m_listen->setStatusTip(tips.join(QStringLiteral("; ")));
    m_listen->setToolTip(tips.isEmpty() ? m_listen->text().remove(QLatin1Char('&')) : tips.join(QStringLiteral("\n")));
    // Listen is off when nothing can be heard; turning it on again tries again.
    if (unavailable && !midiUsable && m_listen->isChecked()) {
        const QSignalBlocker quiet(m_listen);
        m_listen->setChecked(false);
        m_mode.SetActive(false);
        m_hearing.Want(&m_mode, false);
        if (m_midi)
            m_midi->SetListening(false);
    }
}

}  // namespace fretloom::gui
