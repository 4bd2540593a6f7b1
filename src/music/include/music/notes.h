#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "music/noteset.h"

// Note names, and where a note sounds on a string.
namespace fretloom::music {

inline constexpr int kLastFret = 24;

// The five notes between the natural notes: the only ones with a sharp name of their own.
inline constexpr NoteSet kNotesWithSharpNames{0, 2, 5, 7, 10};

// The note that fret f sounds on a string whose open note is n.
constexpr NoteIndex NoteAtFret(NoteIndex open, int fret) { return Mod12(open + fret); }

// Ascending frets (0..24) at which note m sounds on a string whose open note is n.
std::vector<int> FretsOfNote(NoteIndex open, NoteIndex m);

// The flat name ("Ab") shown in every note list and on the markers at start.
std::string_view FlatName(NoteIndex n);

// The caption of n: its sharp name ("G#") when sharp is set and n has one, else its flat name.
std::string_view NoteName(NoteIndex n, bool sharp);

constexpr bool HasSharpName(NoteIndex n) { return kNotesWithSharpNames.Contains(n); }

// How notes are named where the user reads them: by letter as designed, the German way (H for B,
// B for Bb, Cis and Des), or as fixed-do solfege (Do for C, with the signs ♯ and ♭ in UTF-8).
enum class NameSystem : std::uint8_t { Letters, German, Solfege };

// The name of n in system, its sharp spelling where sharp asks and n has one. Letters give exactly
// NoteName(n, sharp).
std::string_view NoteName(NoteIndex n, bool sharp, NameSystem system);

// A designed name ("Ab", "G#", "B") as system spells the same note the same way ("As", "Gis", "H";
// "La♭", "Sol♯", "Si"): how a caption or a list entry of the window reads in system. Any other text,
// and every text under Letters, comes back as it is.
std::string_view SpelledIn(std::string_view designed, NameSystem system);

// The names of notes, space-separated, in ascending order starting from the note from
// ("A C D E G" for from = A).
std::string NamesOf(NoteSet notes, bool sharp, NoteIndex from = 0, NameSystem system = NameSystem::Letters);

}  // namespace fretloom::music
