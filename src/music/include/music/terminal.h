#pragma once

#include <optional>
#include <span>
#include <string>

#include "music/boardview.h"
#include "music/colouring.h"
#include "music/finder.h"
#include "music/notes.h"
#include "music/positions.h"
#include "music/tunings.h"

// What the command line prints: the fretboard drawn as text, and a detection's report.
namespace fretloom::music {

// A detection of selected from tonic as the results window shows it, without its blank lines: the
// caption, then one report line each. Every line ends in a newline.
std::string DetectionText(NoteSet selected, NoteIndex tonic);

// The Scale Finder's rows for selection from tonic, in its columns (Group, Root, Scale, Notes,
// Missing, Outside, Match %, Same notes as) under a heading line, aligned with spaces; every line
// ends in a newline. Nothing but the heading for an empty selection. Notes are named in system.
std::string FinderText(NoteSet selection, NoteIndex tonic, bool sharp, NameSystem system = NameSystem::Letters);

// A row of fret numbers 0..24, then one row per string, string 1 first, each fret showing the
// name of its note: selected notes as [A], the tonic or key as <A>. With colour, those are also
// red and light blue, as on the window's board. Every line ends in a newline. strings holds each
// string's open note, string 1 first, for any number of strings.
// A view turns the board as the window does: labels counted from reference in place of the names,
// under a first line that names it ("Intervals from A"); frets from 24 down to 0 with the nut and
// the string numbers on the right when left-handed; the last string on top when flipped; and, with
// colour, faint cells where the view dims them (Dimmed). Labels need a reference; without one the names stay.
// Names are those of system; the cells widen to its longest name, and stay four wide for letters.
std::string BoardText(std::span<const NoteIndex> strings, const NoteMarks& marks, bool sharp, bool colour,
                      const BoardView& view = {}, std::optional<NoteIndex> reference = std::nullopt,
                      NameSystem system = NameSystem::Letters);

// One position as a slice of the board from its first fret to its last, under a line that names it
// ("Position 1: E shape, frets 7-10", "Position 2, frets 7-10"; a placement the nut or the last fret
// cuts says so): string 1 on top as on the board, each note of the position named in the board's
// cells, the key as <A> and the other notes as [C] (red and light blue with colour), and beside it
// the same frets with each note's finger, 0 for an open string. strings holds each string's open
// note, string 1 first. Every line ends in a newline.
std::string PositionText(std::span<const NoteIndex> strings, NoteIndex key, const Position& position, bool sharp,
                         bool colour);

// Every position of a search up the neck, a blank line before each, under a line that says how
// they were made: "Two notes per string, 5 patterns numbered from the tonic", "CAGED boxes, 5 patterns
// numbered from the lowest fret", "Spans of 5 frets, numbered by the index finger's fret".
std::string PositionsText(std::span<const NoteIndex> strings, NoteIndex key, const PositionSearch& search,
                          const PositionOptions& options, bool sharp, bool colour);

}  // namespace fretloom::music
