#pragma once

#include <array>
#include <string_view>
#include <vector>

// The twelve pitch classes, numbered from A flat, and the arithmetic on them.
namespace fretloom::music {

// 0 = Ab, 1 = A, ... 11 = G; one semitone apart, wrapping after G.
using NoteIndex = int;

inline constexpr int kNoteCount = 12;
inline constexpr int kLastFret = 24;

// Non-negative remainder: Mod12(-1) is 11, not -1.
constexpr int Mod12(int x) { return ((x % kNoteCount) + kNoteCount) % kNoteCount; }

// The note d semitones above n.
constexpr NoteIndex NoteAbove(NoteIndex n, int d) { return Mod12(n + d); }

// The note that fret f sounds on a string whose open note is n.
constexpr NoteIndex NoteAtFret(NoteIndex open, int fret) { return Mod12(open + fret); }

// Ascending frets (0..24) at which note m sounds on a string whose open note is n.
std::vector<int> FretsOfNote(NoteIndex open, NoteIndex m);

// The flat name ("Ab") shown in every note list and on the markers at start.
std::string_view FlatName(NoteIndex n);

// The caption of n: its sharp name ("G#") when sharp is set and n has one, else its flat name.
std::string_view NoteName(NoteIndex n, bool sharp);

// True for the five notes between the natural notes (0, 2, 5, 7, 10).
bool HasSharpName(NoteIndex n);

}  // namespace fretloom::music
