/*
 * Marks the twelve notes: all plain without a key, otherwise each offset's note above the key as
 * selected and the key itself as tonic.
 */
#include "music/colouring.h"

namespace fretloom::music {

NoteMarks PresetMarks(std::optional<NoteIndex> key, NoteSet offsets)
{
    NoteMarks marks{};
    marks.fill(Mark::Plain);
    if (!key)
        return marks;
    for (int d = 0; d < kNoteCount; ++d)
        if (offsets.Contains(d))
            marks[static_cast<std::size_t>(NoteAbove(*key, d))] = d == 0 ? Mark::Tonic : Mark::Selected;
    return marks;
}

}  // namespace fretloom::music
