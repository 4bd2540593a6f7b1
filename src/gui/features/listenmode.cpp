#include "gui/features/listenmode.h"

#include <limits>

#include "gui/base/settings.h"
#include "music/pitch.h"

namespace fretloom::gui {

ListenMode::ListenMode(app::BoardDocument& document, QObject* parent) : QObject(parent), m_document(document) {}

void ListenMode::SetActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    m_sounding.clear();
    m_last.reset();
    emit activeChanged(active);
}

void ListenMode::ReadRule()
{
    if (m_ruleRead)
        return;
    m_ruleRead = true;
    const Preferences preferences;
    m_rule.hold = preferences.value(settings::kListenHold, m_rule.hold).toBool();
    m_rule.pauseSeconds = preferences.value(settings::kListenPauseSeconds, m_rule.pauseSeconds).toDouble();
}

music::ListenRule ListenMode::Rule()
{
    ReadRule();
    return m_rule;
}

void ListenMode::SetHold(bool hold)
{
    ReadRule();
    m_rule.hold = hold;
    Preferences().setValue(settings::kListenHold, hold);
    emit ruleChanged();
}

void ListenMode::SetPauseSeconds(double seconds)
{
    ReadRule();
    m_rule.pauseSeconds = seconds;
    Preferences().setValue(settings::kListenPauseSeconds, seconds);
    emit ruleChanged();
}

double ListenMode::SecondsSinceLast() const
{
    if (!m_sounding.empty())
        return 0;
    if (!m_last)
        return std::numeric_limits<double>::infinity();
    return std::chrono::duration<double>(m_now() - *m_last).count();
}

void ListenMode::NoteHeard(int pitch)
{
    if (!m_active)
        return;
    const music::NoteSet before = m_document.Selection();
    const music::NoteSet after =
        music::SelectionAfterHearing(before, music::NoteOfPitch(pitch), SecondsSinceLast(), Rule());
    m_sounding.insert(pitch);
    m_last = m_now();
    if (after == before)
        return;
    // Through the toggles, as a user would: a toggle flips its note, so only the notes not yet
    // selected are pressed, after the board's Clear when a note must go.
    app::frmMain& form = m_document.Form();
    m_document.Batch([&] {
        if (!before.IsSubsetOf(after))
            m_document.Press(form.cmdClear);
        const music::NoteSet now = m_document.Selection();
        for (int note = 0; note < music::kNoteCount; ++note)
            if (after.Contains(note) && !now.Contains(note))
                m_document.Press(form.NoteToggle(note));
    });
}

void ListenMode::NoteEnded(int pitch)
{
    if (const auto it = m_sounding.find(pitch); it != m_sounding.end())
        m_sounding.erase(it);
    if (m_active)
        m_last = m_now();
}

void ListenMode::ClearHeard()
{
    m_document.Press(m_document.Form().cmdClear);
    m_last.reset();
}

}  // namespace fretloom::gui
