#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <set>

#include <QObject>

#include "app/boarddocument.h"
#include "music/listening.h"

namespace fretloom::gui {

// Sound › Listen: while on, each note played selects its note on the board, through the board's
// own toggles, so everything that follows the board follows the playing. Whatever hears notes
// feeds it, the microphone's tracker and a MIDI keyboard alike: a note-on is NoteHeard, a note-off
// NoteEnded. It plays nothing.
class ListenMode : public QObject {
    Q_OBJECT

public:
    using Clock = std::chrono::steady_clock;

    explicit ListenMode(app::BoardDocument& document, QObject* parent = nullptr);

    bool Active() const { return m_active; }
    // Turning it on starts a new count of pauses: no note has been heard yet.
    void SetActive(bool active);

    // Hold and the pause, read from the settings the first time they are asked for.
    music::ListenRule Rule();
    // Both remembered between runs.
    void SetHold(bool hold);
    void SetPauseSeconds(double seconds);

    // The clock the pause is measured by; a test's own in place of the steady clock.
    void SetClock(std::function<Clock::time_point()> now) { m_now = std::move(now); }

public slots:
    // A note (MIDI key number) begins: selects it by the rule of hold and pause.
    void NoteHeard(int pitch);
    // A note ends: the pause before the next one counts from here once no note sounds.
    void NoteEnded(int pitch);
    // Clear Heard Notes: the board's Clear, so the next note starts a new selection.
    void ClearHeard();

signals:
    void activeChanged(bool active);
    void ruleChanged();

private:
    void ReadRule();
    double SecondsSinceLast() const;

    app::BoardDocument& m_document;
    bool m_active = false;
    bool m_ruleRead = false;
    music::ListenRule m_rule;
    std::multiset<int> m_sounding;
    std::optional<Clock::time_point> m_last;  // when a note last began or ended
    std::function<Clock::time_point()> m_now = [] { return Clock::now(); };
};

}  // namespace fretloom::gui
