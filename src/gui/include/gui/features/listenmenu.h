#pragma once

#include <vector>

#include <QObject>

class QAction;
class QActionGroup;
class QMenu;

namespace fretloom::gui {

class Hearing;
class ListenMode;
class MidiInput;

// The Sound menu's listening items: Listen, Hold Notes, the pause before a new selection and
// Clear Heard Notes. Listen starts the ears for the Listen mode and feeds it their notes. Items
// that need listening say why it is unavailable, in the status bar and the tooltip.
class ListenMenu : public QObject {
    Q_OBJECT

public:
    // Listen hears hearing's input and, where given, midi's instruments.
    ListenMenu(Hearing& hearing, ListenMode& mode, QMenu* menu, MidiInput* midi = nullptr);

    QAction* ListenAction() const { return m_listen; }
    QAction* HoldAction() const { return m_hold; }
    QAction* ClearAction() const { return m_clear; }
    // The pause choices, 1, 2, 3 and 5 seconds.
    const std::vector<QAction*>& PauseActions() const { return m_pauses; }

private:
    void Update();
    void ShowRule();

    Hearing& m_hearing;
    ListenMode& m_mode;
    MidiInput* m_midi = nullptr;
    QAction* m_listen = nullptr;
    QAction* m_hold = nullptr;
    QAction* m_clear = nullptr;
    QMenu* m_pauseMenu = nullptr;
    std::vector<QAction*> m_pauses;
};

// An item that needs listening (Tools › Tuner) says why it cannot listen, as the Listen items do:
// in its status tip and tooltip, and it is disabled once listening can never work in this run.
void ExplainListening(QAction* action, Hearing& hearing);

}  // namespace fretloom::gui
