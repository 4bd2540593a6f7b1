#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "music/catalogue.h"
#include "music/notes.h"
#include "music/noteset.h"
#include "music/tunings.h"

// Notes, scales and tuning presets looked up by the names people type.
namespace fretloom::music {

// The note of a flat or sharp name in any case ("ab", "G#", "bB"); nothing for any other text.
std::optional<NoteIndex> ParseNoteName(std::string_view text);

// Every spelling ParseNoteName accepts, one space apart: "Ab A A# Bb B C C# Db D D# Eb E F F# Gb G G#".
std::string AcceptedNoteNames();

// The note of a name in system, any case: as ParseNoteName for letters; "H", "B", "Cis", "Es" for
// German; "Do", "Re♭", "Fa♯" for solfege, where "b" and "#" may stand for the signs a keyboard lacks.
std::optional<NoteIndex> ParseNoteName(std::string_view text, NameSystem system);

// Every name of system, one space apart, each natural note between its flat and sharp neighbours
// that are spelt from it: "As A Ais B H C Cis ..." for German.
std::string AcceptedNoteNames(NameSystem system);

// The word for system on the command line: "letters", "german", "solfege".
std::string_view NameSystemName(NameSystem system);
// The system a word of NameSystemName stands for, in any case; none for any other word.
std::optional<NameSystem> ParseNameSystem(std::string_view text);

// The catalogue entry whose list name or report name is text, ignoring case; the first such entry.
std::optional<ScaleIndex> FindScale(std::string_view text);

// The tuning preset named text, ignoring case.
std::optional<int> FindTuningPreset(std::string_view text);

}  // namespace fretloom::music
