#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "music/boardview.h"
#include "music/catalogue.h"
#include "music/colouring.h"
#include "music/tunings.h"

// A board as a file keeps it, and the main window's own events that bring it back.
namespace fretloom::music {

// What the main window shows, less the results window's report. The defaults are the board that
// start-up shows.
struct Session {
    std::string instrument{"guitar6"};   // its id (instruments.h); a file from before instruments has none
    int preset = kDownOneStep;            // position in the tuning preset list
    std::vector<NoteIndex> strings{6, 1, 9, 4, 11, 6};  // string 1 first, one per string of the instrument
    NoteIndex key = 8;                    // "E"
    ScaleIndex scale = kCustomScale;
    NoteIndex tonic = 8;                  // the tonic list's entry, whatever the board shows
    NoteMarks marks{};                    // every note's colour, by note
    bool sharp = false;                   // sharp names on the five notes that have them
    std::string detected;                 // the caption under the tonic list; empty when none
    // How the board is read; none for a file from before view options, which leaves the view as it is.
    std::optional<BoardView> view;
    bool operator==(const Session&) const = default;
};

// One user event of the main window.
struct BoardStep {
    enum class Kind : std::uint8_t { Clear, ChooseKey, ChooseScale, ChooseTonic, Toggle, Detect, CloseResults };
    Kind kind = Kind::Clear;
    int value = 0;  // the entry chosen or the note toggled; unused otherwise
    bool operator==(const BoardStep&) const = default;
};

struct BoardPlan {
    std::vector<BoardStep> steps;
    std::string error;  // why no events show the board; empty when steps do
};

// The events that take a loaded main window, whatever it shows, to s's key, scale, tonic, colours
// and caption; the tuning and the names are set apart. Fails for a board no events can show.
BoardPlan PlanBoard(const Session& s);

// The events that make the selection exactly wanted, from a board whose selection is now, with
// fewest presses: nothing when they agree; "Clear" when wanted is empty; while a named scale is
// shown (namedScale), a toggle for each wanted note, since the first toggle returns the scale list to
// "Custom Scale" and so starts a new selection; otherwise a toggle for each note that is to come or
// go, in note order. Notes left as they were keep their colour (a detected tonic stays light blue).
std::vector<BoardStep> PlanSelection(NoteSet now, bool namedScale, NoteSet wanted);

// Offsets from a tonic whose detection names caption under the tonic list: a scale's report name
// (the last of those sharing its notes) or "No Perfect Match". Nothing for any other text.
std::optional<NoteSet> SelectionWithCaption(std::string_view caption);

}  // namespace fretloom::music
