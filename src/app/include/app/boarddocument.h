#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/frmmain.h"
#include "music/boardview.h"
#include "music/noteset.h"
#include "music/session.h"

namespace fretloom::app {

// What one notification reports: the form's controls changed, the view changed, or both.
struct BoardChange {
    bool form = false;
    bool view = false;
};

// The board that every window and feature shows: the main window's form, the view it is read in,
// and a revision. Whatever changes either, a user event on the form, a new view or a restored file,
// is announced once to every listener, so that features follow the board without knowing one
// another or the window that holds them.
class BoardDocument {
public:
    using Listener = std::function<void(const BoardChange&)>;

    // Unsubscribes when it goes; keep it as long as the listener may be called.
    class Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&& other) noexcept;
        Subscription& operator=(Subscription&& other) noexcept;
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription();

    private:
        friend class BoardDocument;
        Subscription(const BoardDocument* document, std::uint64_t id) : m_document(document), m_id(id) {}
        const BoardDocument* m_document = nullptr;
        std::uint64_t m_id = 0;
    };

    // A form as designed, not yet loaded; the designed view.
    BoardDocument();
    BoardDocument(const BoardDocument&) = delete;
    BoardDocument& operator=(const BoardDocument&) = delete;
    ~BoardDocument();

    frmMain& Form() { return m_form; }
    const frmMain& Form() const { return m_form; }
    const music::BoardView& View() const { return m_view; }
    // Grows by one with every notification.
    std::uint64_t Revision() const { return m_revision; }

    // Listeners are called in the order they subscribed, once per user event or batch.
    [[nodiscard]] Subscription Subscribe(Listener listener) const;

    // ---- Changes. Each notifies once when something changed, or once at the end of a batch.

    // Runs the form's own user events: the same as calling them on Form().
    void Load() { m_form.Load(); }
    void Choose(ComboBox& list, int index) { m_form.Choose(list, index); }
    void Press(CommandButton& button) { m_form.Press(button); }
    // Shows instrument's board in its first tuning, the selection kept; a chord's shape, which
    // belongs to other strings, is let go.
    void ChooseInstrument(const music::Instrument& instrument);
    // A view with an invalid fret window or chord overlay (IsChordOverlay) is refused and changes
    // nothing; returns whether it was taken.
    bool SetView(const music::BoardView& view);
    // Several changes with one notification at the end; batches nest.
    void Batch(const std::function<void()>& changes);

    // ---- Reading.

    // The notes selected on the board, as the markers of the detection slot show them.
    music::NoteSet Selection() const;
    // The board with its view, as a board file keeps it.
    music::Session Snapshot() const;
    // Shows s through the form's own events, and its view where it has one; one notification.
    // Returns why no events show s, having changed nothing, or an empty text on success.
    std::string Restore(const music::Session& s);

private:
    void FormChanged();
    void Changed(BoardChange change);
    void Unsubscribe(std::uint64_t id) const;

    frmMain m_form;
    music::BoardView m_view;
    std::uint64_t m_revision = 0;
    int m_batchDepth = 0;
    int m_notifying = 0;
    BoardChange m_pending;
    struct Entry {
        std::uint64_t id;
        Listener listener;
    };
    // Listening changes nothing of the board, so a reader of a const document may listen.
    mutable std::vector<Entry> m_listeners;
    mutable std::uint64_t m_nextId = 1;
};

}  // namespace fretloom::app
