#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/boardstate.h"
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

    // ---- Reading. Features read the state, never the form's controls.

    // What the board shows now, read off the form once after each change.
    const BoardState& State() const;
    const music::BoardView& View() const { return m_view; }
    // The notes selected on the board, as the markers of the detection slot show them.
    music::NoteSet Selection() const { return State().selection; }
    // Grows by one with every notification.
    std::uint64_t Revision() const { return m_revision; }
    // The board with its view, as a board file keeps it.
    music::Session Snapshot() const;

    // Listeners are called in the order they subscribed, once per user event or batch.
    [[nodiscard]] Subscription Subscribe(Listener listener) const;

    // ---- Operations. Each runs the designed window's own events for it, so that the designed
    // handlers do the work, and notifies once when something changed (or once at the end of a batch).

    // Start-up: the form's load handler.
    void Load() { m_form.Load(); }
    // A note's toggle, as its button or one of its markers does it.
    void ToggleNote(music::NoteIndex note);
    // Makes the selection exactly notes with the fewest toggles (music::PlanSelection), "Clear"
    // for none; a named scale shown gives way to the notes picked.
    void SetSelection(music::NoteSet notes);
    // "Clear" under the board.
    void ClearSelection();
    // Shows a key, a scale of the list, or both; a named scale colours the board in it.
    void ChooseKey(music::NoteIndex key);
    void ChooseScale(music::ScaleIndex scale);
    void ShowScale(music::NoteIndex key, music::ScaleIndex scale);
    // The tonic that detection counts from.
    void ChooseTonic(music::NoteIndex tonic);
    // "Detect Scale".
    void DetectScale();
    // "Enharmonics" when needed: sharp names for the five notes that have them, or flat ones.
    void SetSharpNames(bool sharp);
    // An entry of the tuning presets list.
    void ChoosePreset(int entry);
    // One string's tuning list (string 1 .. the instrument's strings); others are ignored.
    void TuneString(int string, music::NoteIndex note);
    // Every string at once, string 1 first; false, changing nothing, unless there is a note for
    // each of the instrument's strings.
    bool Retune(const std::vector<music::NoteIndex>& notes);
    // Shows instrument's board in its first tuning, the selection kept; a chord's shape, which
    // belongs to other strings, is let go.
    void ChooseInstrument(const music::Instrument& instrument);
    // "Close" on the results window, when it exists.
    void CloseResults();
    // "Exit": the program ends unless the exit guard keeps it.
    void Exit();
    // Asked before the program ends ("Exit", Esc, the window's close button); false keeps it
    // running. One guard at a time; empty for none.
    void SetExitGuard(std::function<bool()> guard) { m_form.confirmExit = std::move(guard); }
    // A view with an invalid fret window or chord overlay (IsChordOverlay), or with a chord of a key
    // and scale the board does not show, is refused and changes nothing; returns whether it was taken.
    bool SetView(const music::BoardView& view);
    // Lays chord over the board, or takes the one there away; false, changing nothing, for one
    // SetView refuses.
    bool SetChord(std::optional<music::ChordOverlay> chord);
    // Several changes with one notification at the end; batches nest.
    void Batch(const std::function<void()>& changes);
    // Shows s through the form's own events, and its view where it has one; one notification.
    // Returns why no events show s, having changed nothing, or an empty text on success.
    std::string Restore(const music::Session& s);

    // ---- The designed windows' controls, for the main window and the results window that mirror
    // them and forward what the user does to them, and for tests that drive the design. Features
    // read State() and use the operations above instead.
    frmMain& DesignedForm() { return m_form; }
    // The designed results window's model, once the first detection made it; null before.
    const frmResults* Results() const { return m_form.ResultsIfCreated(); }
    const frmMain& DesignedForm() const { return m_form; }
    void Choose(ComboBox& list, int index) { m_form.Choose(list, index); }
    void Press(CommandButton& button) { m_form.Press(button); }

private:
    void FormChanged();
    // Runs steps as the form's own user events, in one batch.
    void Run(const std::vector<music::BoardStep>& steps);
    void Changed(BoardChange change);
    void Unsubscribe(std::uint64_t id) const;

    frmMain m_form;
    music::BoardView m_view;
    std::uint64_t m_revision = 0;
    int m_batchDepth = 0;
    int m_notifying = 0;
    BoardChange m_pending;
    mutable std::optional<BoardState> m_state;  // read on demand after each change
    struct Entry {
        std::uint64_t id;
        Listener listener;
    };
    // Listening changes nothing of the board, so a reader of a const document may listen.
    mutable std::vector<Entry> m_listeners;
    mutable std::uint64_t m_nextId = 1;
};

}  // namespace fretloom::app
