#pragma once

#include <QObject>

class QAction;
class QMenu;

namespace fretloom::gui {

class Sound;

// The Sound menu: Play Open Strings, Play Selection and Mute. Items that cannot play are
// disabled and say why, in the status bar and the tooltip.
class SoundMenu : public QObject {
    Q_OBJECT

public:
    // Fills menu with sound's items; opening the menu prepares sound.
    SoundMenu(Sound& sound, QMenu* menu);

    QAction* OpenStringsAction() const { return m_openStrings; }
    QAction* SelectionAction() const { return m_selection; }
    QAction* MuteAction() const { return m_mute; }

private:
    void Update();

    Sound& m_sound;
    QAction* m_openStrings = nullptr;
    QAction* m_selection = nullptr;
    QAction* m_mute = nullptr;
};

}  // namespace fretloom::gui
