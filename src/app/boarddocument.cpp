#include "app/boarddocument.h"

#include <algorithm>
#include <utility>

#include "app/selection.h"
#include "app/sessionstate.h"

namespace fretloom::app {

BoardDocument::Subscription::Subscription(Subscription&& other) noexcept
    : m_document(std::exchange(other.m_document, nullptr)), m_id(other.m_id)
{
}

BoardDocument::Subscription& BoardDocument::Subscription::operator=(Subscription&& other) noexcept
{
    if (this != &other) {
        if (m_document)
            m_document->Unsubscribe(m_id);
        m_document = std::exchange(other.m_document, nullptr);
        m_id = other.m_id;
    }
    return *this;
}

BoardDocument::Subscription::~Subscription()
{
    if (m_document)
        m_document->Unsubscribe(m_id);
}

BoardDocument::BoardDocument()
{
    m_form.onChanged = [this] { FormChanged(); };
}

BoardDocument::~BoardDocument() { m_form.onChanged = nullptr; }

BoardDocument::Subscription BoardDocument::Subscribe(Listener listener) const
{
    const std::uint64_t id = m_nextId++;
    m_listeners.push_back({id, std::move(listener)});
    return Subscription(this, id);
}

void BoardDocument::Unsubscribe(std::uint64_t id) const
{
    // Only emptied here: a listener may go while the listeners are being called.
    for (Entry& entry : m_listeners)
        if (entry.id == id)
            entry.listener = nullptr;
}

bool BoardDocument::SetView(const music::BoardView& view)
{
    if (view.fretWindow && !music::IsFretWindow(*view.fretWindow))
        return false;
    if (view.chord && !music::IsChordOverlay(*view.chord, m_form.Strings()))
        return false;
    if (view == m_view)
        return true;
    m_view = view;
    Changed({false, true});
    return true;
}

void BoardDocument::ChooseInstrument(const music::Instrument& instrument)
{
    Batch([&] {
        const bool other = &instrument != &m_form.Instrument();
        m_form.ChooseInstrument(instrument);
        // A shape is held on the strings it was found for, which another instrument does not have
        // even with as many strings; the chord's tones stay.
        if (m_view.chord && !m_view.chord->shape.empty() &&
            (other || !music::IsChordOverlay(*m_view.chord, m_form.Strings()))) {
            music::BoardView view = m_view;
            view.chord->shape.clear();
            SetView(view);
        }
    });
}

void BoardDocument::Batch(const std::function<void()>& changes)
{
    ++m_batchDepth;
    try {
        changes();
    } catch (...) {
        --m_batchDepth;
        throw;
    }
    if (--m_batchDepth == 0 && (m_pending.form || m_pending.view))
        Changed(std::exchange(m_pending, {}));
}

music::NoteSet BoardDocument::Selection() const { return SelectedNotes(m_form); }

music::Session BoardDocument::Snapshot() const
{
    music::Session s = CaptureSession(m_form);
    s.view = m_view;
    return s;
}

std::string BoardDocument::Restore(const music::Session& s)
{
    const music::BoardPlan plan = music::PlanBoard(s);
    if (!plan.error.empty())
        return plan.error;
    if (s.view && s.view->fretWindow && !music::IsFretWindow(*s.view->fretWindow))
        return "the fret window is not 4 to 7 frets within 0 to 24";
    const music::Instrument* instrument = music::FindInstrument(s.instrument);
    if (s.view && s.view->chord && !music::IsChordOverlay(*s.view->chord, instrument->Strings()))
        return "the chord's tones leave out its root, or its shape is not a fret from 0 to 24 or a mute on each string";
    Batch([&] {
        RestoreSession(m_form, s, plan);
        // A file from before view options leaves the view as it is.
        if (s.view)
            SetView(*s.view);
    });
    return {};
}

void BoardDocument::FormChanged() { Changed({true, false}); }

void BoardDocument::Changed(BoardChange change)
{
    if (m_batchDepth > 0) {
        m_pending.form |= change.form;
        m_pending.view |= change.view;
        return;
    }
    ++m_revision;
    ++m_notifying;
    // By index and by copy: a listener may subscribe or unsubscribe others while this runs.
    for (std::size_t i = 0; i < m_listeners.size(); ++i)
        if (m_listeners[i].listener) {
            const Listener listener = m_listeners[i].listener;
            listener(change);
        }
    if (--m_notifying == 0)
        std::erase_if(m_listeners, [](const Entry& entry) { return !entry.listener; });
}

}  // namespace fretloom::app
