#pragma once

#include <optional>
#include <span>
#include <string>

#include "music/boardview.h"
#include "music/colouring.h"
#include "music/finder.h"
#include "music/notes.h"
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

}  // namespace fretloom::music
