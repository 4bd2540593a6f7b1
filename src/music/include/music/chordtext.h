#pragma once

#include <optional>
#include <string>
#include <vector>

#include "music/catalogue.h"
#include "music/chords.h"
#include "music/progressions.h"
#include "music/shapes.h"

// What the command line prints about chords. Every line ends in a newline.
namespace fretloom::music {

// "No chord name for C Db D": no catalogue chord explains these notes.
std::string NoChordNameText(NoteSet notes, bool sharp);

// NameChord's readings of notes, best first, one a line in aligned columns: the symbol, the type's
// name, its formula, the notes it sounds and the tones it leaves out ("Dm7  minor seventh  R m3 P5 m7
// D F C  leaves out P5"), symbols and notes spelled as spelling says. NoChordNameText, with the
// designed names that spelling.sharp picks, where there is none.
std::string ChordNamesText(NoteSet notes, std::optional<NoteIndex> bass, const ChordSpelling& spelling);

// ChordsOfScale for the key in columns under a heading line, every name spelled in the key: for a
// seven-note scale the numeral, symbol and notes of each triad and seventh chord ("V  E  E G# B" in
// A harmonic minor); for any other scale each note's degree with its triads and sevenths.
std::string KeyChordsText(const SpelledKey& key);

// One shape as a chord diagram, the lowest string on the left: its compact frets, a row with x over a
// muted string and o over an open one, the nut (=) or a plain line when the diagram starts higher up,
// then one row per fret with * where a finger goes, the first fret's number beside it unless it is 1.
std::vector<std::string> ShapeDiagram(const ChordShape& shape, int maxStretch = 4);

// The shapes of chord: a line that names the chord and its notes, spelled as spelling says ("D7/F#
// (dominant seventh): D F# A C, may leave out P5"), then every group of the search under a line that
// names it ("C shape, frets 0-2"), its diagrams side by side, perRow to a row; a blank line stands
// before each group and between rows.
std::string ShapesText(const Chord& chord, const ShapeSearch& search, const ChordSpelling& spelling, int perRow = 6);

// A voiced progression: a heading line, then one line per chord in columns (its numeral, symbol and
// notes, its shape's frets from the lowest string, the frets the hand moves to reach it, and "not in
// the scale" for a chord the key's scale does not hold), then the shapes as diagrams side by side,
// perRow to a row, each headed by its numeral and symbol. chords and voicing.chords match one to one.
std::string ProgressionText(std::span<const ProgressionChord> chords, const Voicing& voicing, bool sharp, int perRow = 6);

}  // namespace fretloom::music
