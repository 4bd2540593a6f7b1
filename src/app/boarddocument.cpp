/*
 * Holds the board's form and its view options behind one point of change notification. Edits go to
 * the form as presses and choices, and the form reports back through its onChanged hook into
 * FormChanged, while view edits go through SetView. Changed either folds a change into the pending
 * flags while a Batch is open, or bumps the revision and calls each listener. State is read from
 * the form and view only when asked for, and is cached until either changes.
 */
#include "app/boarddocument.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "app/selection.h"
#include "app/sessionstate.h"

namespace fretloom::app {

// The moved-from handle is left without a document, so its destructor does not unsubscribe the id
// now held here.
BoardDocument::Subscription::Subscription(Subscription&& other) noexcept
    : m_document(std::exchange(other.m_document, nullptr)), m_id(other.m_id)
{
}

BoardDocument::Subscription& BoardDocument::Subscription::operator=(Subscription&& other) noexcept
{
    if (this != &other) {
        // The id this handle held before is released first, or its listener would go on being
        // called with no handle left to release it.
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

// Cleared so the form's hook no longer points at this document while its members are torn down.
BoardDocument::~BoardDocument() { m_form.onChanged = nullptr; }

BoardDocument::Subscription BoardDocument::Subscribe(Listener listener) const
{
    // Ids only grow, so an id is not reused for a later listener even after its entry is erased.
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
    // Each check refuses the whole view and leaves the document untouched; the chord is checked
    // against the current string count and the scale now shown.
    if (view.fretWindow && !music::IsFretWindow(*view.fretWindow))
        return false;
    if (view.chord && !music::IsChordOverlay(*view.chord, m_form.Strings()))
        return false;
    if (view.chord && !music::KeepsChord(*view.chord, State().shown))
        return false;
    if (view == m_view)
        return true;
    m_view = view;
    m_state.reset();
    Changed({false, true});
    return true;
}

bool BoardDocument::SetChord(std::optional<music::ChordOverlay> chord)
{
    // Going through SetView keeps its checks: passing no chord clears it, and a chord the shown
    // scale does not keep returns false.
    music::BoardView view = m_view;
    view.chord = std::move(chord);
    return SetView(view);
}

const BoardState& BoardDocument::State() const
{
    // Built on the first read after a change, since FormChanged and SetView reset the cache.
    if (!m_state)
        m_state = ReadBoardState(m_form, m_view);
    return *m_state;
}

void BoardDocument::Run(const std::vector<music::BoardStep>& steps)
{
    Batch([&] { RunSteps(m_form, steps); });
}

void BoardDocument::ToggleNote(music::NoteIndex note) { m_form.Press(m_form.NoteToggle(note)); }

void BoardDocument::SetSelection(music::NoteSet notes)
{
    const BoardState& now = State();
    Run(music::PlanSelection(now.selection, now.shown.has_value(), notes));
}

void BoardDocument::ClearSelection() { m_form.Press(m_form.cmdClear); }

void BoardDocument::ChooseKey(music::NoteIndex key) { m_form.Choose(m_form.cboKey, key); }

void BoardDocument::ChooseScale(music::ScaleIndex scale) { m_form.Choose(m_form.cboScales, scale); }

void BoardDocument::ShowScale(music::NoteIndex key, music::ScaleIndex scale)
{
    // Batched so that the key and the scale reach listeners as one change, not as two.
    Batch([&] {
        ChooseKey(key);
        ChooseScale(scale);
    });
}

void BoardDocument::ChooseTonic(music::NoteIndex tonic) { m_form.Choose(m_form.cboTonic, tonic); }

void BoardDocument::DetectScale() { m_form.Press(m_form.cmdDetectScale); }

void BoardDocument::SetSharpNames(bool sharp)
{
    // The enharmonics button flips the naming, so it is pressed only when the wanted naming
    // differs; asking for the current naming does nothing.
    if (m_form.SharpNames != sharp)
        m_form.Press(m_form.cmdEnharmonics);
}

void BoardDocument::ChoosePreset(int entry) { m_form.Choose(m_form.cboPresets, entry); }

void BoardDocument::TuneString(int string, music::NoteIndex note)
{
    // A string outside 1 to the string count is ignored.
    if (string >= 1 && string <= m_form.Strings())
        m_form.Choose(m_form.StringList(string), note);
}

bool BoardDocument::Retune(const std::vector<music::NoteIndex>& notes)
{
    // Needs exactly one valid note per string, for example six notes on a six-string board;
    // otherwise it returns false and nothing changes.
    if (static_cast<int>(notes.size()) != m_form.Strings() ||
        !std::all_of(notes.begin(), notes.end(), [](int n) { return music::IsNote(n); }))
        return false;
    // String 1 first, as the presets list retunes them.
    Batch([&] {
        for (int s = 1; s <= m_form.Strings(); ++s)
            m_form.Choose(m_form.StringList(s), notes[static_cast<std::size_t>(s - 1)]);
    });
    return true;
}

void BoardDocument::CloseResults()
{
    if (m_form.ResultsIfCreated())
        m_form.Press(m_form.Results().cmdClose);
}

void BoardDocument::Exit() { m_form.Press(m_form.cmdLeave); }

void BoardDocument::ChooseInstrument(const music::Instrument& instrument)
{
    Batch([&] {
        // Taken before the switch, since afterwards the form's instrument is already the new one.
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
    // Depth counts nested batches; only the outermost one sends the gathered change, with the form
    // and view flags of every change inside it combined.
    ++m_batchDepth;
    try {
        changes();
    } catch (...) {
        // The depth is restored before the exception leaves.
        --m_batchDepth;
        throw;
    }
    // The pending flags are cleared before notifying, so changes a listener makes start a fresh
    // set.
    if (--m_batchDepth == 0 && (m_pending.form || m_pending.view))
        Changed(std::exchange(m_pending, {}));
}

music::Session BoardDocument::Snapshot() const
{
    music::Session s = CaptureSession(m_form);
    s.view = m_view;
    return s;
}

std::string BoardDocument::Restore(const music::Session& s)
{
    // Everything is checked before the form is touched: a non-empty string is the reason for
    // refusing, and an empty one means the session was restored.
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

void BoardDocument::FormChanged()
{
    // The cache goes first so that State below reads the new form, and again after a chord is
    // dropped, since the view changed too.
    m_state.reset();
    BoardChange change{true, false};
    // A chord of the key goes with the key and scale it came from.
    if (m_view.chord && !music::KeepsChord(*m_view.chord, State().shown)) {
        m_view.chord.reset();
        m_state.reset();
        change.view = true;
    }
    Changed(change);
}

void BoardDocument::Changed(BoardChange change)
{
    // Inside a batch the flags only accumulate: a form change then a view change leave both
    // pending flags true.
    if (m_batchDepth > 0) {
        m_pending.form |= change.form;
        m_pending.view |= change.view;
        return;
    }
    ++m_revision;
    // Counts nested notifications, since a listener may cause another Changed.
    ++m_notifying;
    // By index and by copy: a listener may subscribe or unsubscribe others while this runs.
    for (std::size_t i = 0; i < m_listeners.size(); ++i)
        if (m_listeners[i].listener) {
            const Listener listener = m_listeners[i].listener;
            listener(change);
        }
    // Emptied entries are erased only when the outermost notification ends, so the indexes stay
    // valid while any loop over the listeners runs.
    if (--m_notifying == 0)
        std::erase_if(m_listeners, [](const Entry& entry) { return !entry.listener; });
}

}  // namespace fretloom::app
