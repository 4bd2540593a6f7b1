/*
 * Builds the sound menu over a Sound object and keeps it in step with that object. The two play
 * items call Sound directly. Mute toggles Sound's mute, and Sound's mutedChanged ticks it back.
 * Each stateChanged re-enables the play items or gives the reason they cannot play. Opening the
 * menu calls Prepare, so mute is read, and loading may begin, before an item is picked.
 */
#include "gui/features/soundmenu.h"

#include <QAction>
#include <QMenu>
#include <QSignalBlocker>

#include "gui/features/sound.h"

namespace fretloom::gui {

SoundMenu::SoundMenu(Sound& sound, QMenu* menu) : QObject(menu), m_sound(sound)
{
    menu->setObjectName(QStringLiteral("soundMenu"));
    // Items that cannot play say why where the desktop shows a reason: status bar and tooltip.
    menu->setToolTipsVisible(true);
    m_openStrings = menu->addAction(tr("Play &Open Strings"), &sound, &Sound::PlayOpenStrings);
    m_openStrings->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T));
    m_selection = menu->addAction(tr("Play &Selection"), &sound, &Sound::PlaySelection);
    m_selection->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    menu->addSeparator();
    m_mute = menu->addAction(tr("&Mute"));
    m_mute->setCheckable(true);
    m_mute->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    connect(m_mute, &QAction::toggled, &sound, &Sound::SetMuted);
    connect(&sound, &Sound::mutedChanged, this, [this](bool muted) {
        // Blocked so that ticking the box from Sound does not emit toggled, which would call
        // SetMuted and write the setting again.
        const QSignalBlocker quiet(m_mute);
        m_mute->setChecked(muted);
    });
    connect(&sound, &Sound::stateChanged, this, &SoundMenu::Update);
    connect(menu, &QMenu::aboutToShow, &sound, &Sound::Prepare);
    Update();
}

void SoundMenu::Update()
{
    const bool unavailable = m_sound.CurrentState() == Sound::State::Unavailable;
    const QString why = unavailable ? tr("Sound is unavailable: %1").arg(m_sound.Reason()) : QString();
    for (QAction* action : {m_openStrings, m_selection}) {
        action->setEnabled(!unavailable);
        action->setStatusTip(why);
        action->setToolTip(unavailable ? why : action->text().remove(QLatin1Char('&')));
    }
}

}  // namespace fretloom::gui
