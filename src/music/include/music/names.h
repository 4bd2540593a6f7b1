#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "music/catalogue.h"
#include "music/noteset.h"
#include "music/tunings.h"

// Notes, scales and tuning presets looked up by the names people type.
namespace fretloom::music {

// The note of a flat or sharp name in any case ("ab", "G#", "bB"); nothing for any other text.
std::optional<NoteIndex> ParseNoteName(std::string_view text);

// Every spelling ParseNoteName accepts, one space apart: "Ab A A# Bb B C C# Db D D# Eb E F F# Gb G G#".
std::string AcceptedNoteNames();

// The catalogue entry whose list name or report name is text, ignoring case; the first such entry.
std::optional<ScaleIndex> FindScale(std::string_view text);

// The tuning preset named text, ignoring case.
std::optional<int> FindTuningPreset(std::string_view text);

}  // namespace fretloom::music
