#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/controls.h"
#include "app/selection.h"
#include "music/boardview.h"
#include "music/catalogue.h"
#include "music/colouring.h"
#include "music/diagram.h"
#include "music/instruments.h"
#include "music/noteset.h"

// What the board shows, as values: the one thing features read. The board document reads it off
// the designed form once after each change, so no feature reaches for a list, a button or a marker
// of the form, and the designed handlers stay the only code that writes them.
namespace fretloom::app {

// A box of the design in twips, before any view turns it.
struct Box {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Box&) const = default;
};

// A text the board draws: a fret number or a marker's name.
struct PlacedText {
    Box box;
    std::string caption;
    Color colour = 0;
    Align alignment = Align::Left;
    std::optional<Font> font;
    bool operator==(const PlacedText&) const = default;
};

// A picture the board draws: the headstock or a fret wire.
struct PlacedPicture {
    std::string picture;
    Box box;
    bool operator==(const PlacedPicture&) const = default;
};

// A note marker that stands on the board: inside the client area, on one of the instrument's strings.
struct PlacedMarker {
    music::NoteIndex note = 0;
    int slot = 0;    // its index in the note's marker array
    int string = 0;  // 1 (the highest) .. the instrument's strings
    int fret = 0;    // 0 .. 24
    PlacedText text;  // its box, its name as the form writes it (flats or sharps), its colour
    music::Mark Mark() const;
    bool operator==(const PlacedMarker&) const = default;
};

struct BoardState {
    // ---- The board's instrument and tuning.
    const music::Instrument* instrument = &music::DesignedGuitar();
    int strings = music::kStringCount;
    // Each string's tuning list entry, string 1 first: a note, or -1 while a list shows none.
    std::vector<int> tuning;
    // The open notes and pitches; none while a string's list shows no note.
    std::optional<OpenStrings> open;
    int preset = -1;  // the tuning presets list's entry

    // ---- The lists under the board, as their entries: -1 while a list shows nothing.
    int key = -1;
    int scale = music::kCustomScale;
    int tonic = -1;
    // The named scale shown with a key; none while notes are chosen by hand.
    std::optional<music::ShownScale> shown;

    // ---- Names and colours.
    bool sharp = false;  // the five notes between the naturals named with sharps
    music::NoteSet selection;
    music::NoteMarks marks{};  // every note's mark, as its markers show it
    std::string detected;      // the caption under the tonic list; empty when none
    bool resultsShown = false;  // the results window of a detection is open

    // ---- How the board is read: labels, names, turns, the fret window, the chord laid over it.
    music::BoardView view;

    // ---- What stands where on the board, in twips of the design (the view turns it when drawn).
    std::vector<PlacedPicture> pictures;  // the headstock, then the wires
    std::vector<PlacedText> fretNumbers;
    std::vector<PlacedMarker> markers;  // note by note, slot by slot
    std::vector<Box> stringLists;       // string s's tuning list at s - 1

    // The tonic list's note, if it shows one.
    std::optional<music::NoteIndex> Tonic() const;
    // The facts an export or print caption tells besides the board.
    // Its texts are viewed in place, so the facts live no longer than this state.
    music::DiagramFacts Facts() const;
};

class frmMain;

// The board a loaded form shows under view.
BoardState ReadBoardState(const frmMain& form, const music::BoardView& view);

}  // namespace fretloom::app
