#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "music/noteset.h"

// What a note's markers show about it: not selected, selected, or selected as the key or tonic.
namespace fretloom::music {

enum class Mark : std::uint8_t { Plain, Selected, Tonic };

using NoteMarks = std::array<Mark, kNoteCount>;  // by NoteIndex

// A scale preset's colouring: the key's note tonic when offset 0 is in offsets, the notes of the
// other offsets above the key selected, the rest plain. Without a key every note is plain.
NoteMarks PresetMarks(std::optional<NoteIndex> key, NoteSet offsets);

}  // namespace fretloom::music
