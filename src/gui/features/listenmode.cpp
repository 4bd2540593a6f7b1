/*
 * While active, turns notes heard, or played on MIDI, into board selections. It follows a
 * hold-or-pause rule that is read from the settings on first use and saved whenever it changes.
 * The gap since the last note, worked out from the notes still sounding and when the last one
 * began or ended, decides together with the rule how a new note changes the selection.
 */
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
    const Settings& settings = Settings::Instance();
    m_rule.hold = settings.Get(settings::kListenHold);
    m_rule.pauseSeconds = settings.Get(settings::kListenPauseSeconds);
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
    Settings::Instance().Set(settings::kListenHold, hold);
    emit ruleChanged();
}

void ListenMode::SetPauseSeconds(double seconds)
{
    ReadRule();
    m_rule.pauseSeconds = seconds;
    Settings::Instance().Set(settings::kListenPauseSeconds, seconds);
    emit ruleChanged();
}

double ListenMode::SecondsSinceLast() const
{
    // While any note sounds the gap is zero; with no note heard since activation or a clear, it is
    // infinite.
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
    // The gap is measured before this note is recorded, so it is the time since the previous note.
    const music::NoteSet after =
        music::SelectionAfterHearing(before, music::NoteOfPitch(pitch), SecondsSinceLast(), Rule());
    m_sounding.insert(pitch);
    m_last = m_now();
    m_document.SetSelection(after);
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
    m_document.ClearSelection();
    m_last.reset();
}

}  // namespace fretloom::gui
