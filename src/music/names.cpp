#include "music/names.h"

#include <algorithm>
#include <cctype>

#include "music/notes.h"

namespace fretloom::music {

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

std::optional<NoteIndex> ParseNoteName(std::string_view text)
{
    for (NoteIndex n = 0; n < kNoteCount; ++n)
        if (SameIgnoringCase(text, FlatName(n)) || (HasSharpName(n) && SameIgnoringCase(text, NoteName(n, true))))
            return n;
    return std::nullopt;
}

std::string AcceptedNoteNames()
{
    // In the order of the letters, each natural note followed by the notes a semitone either side
    // that are spelt from it: A A# Bb B C ...
    std::string names;
    const auto add = [&names](std::string_view name) {
        names += names.empty() ? "" : " ";
        names += name;
    };
    for (NoteIndex n = 0; n < kNoteCount; ++n) {
        if (HasSharpName(n))
            continue;
        const NoteIndex below = NoteAbove(n, -1);
        if (HasSharpName(below))
            add(FlatName(below));
        add(FlatName(n));
        if (HasSharpName(NoteAbove(n, 1)))
            add(NoteName(NoteAbove(n, 1), true));
    }
    return names;
}

std::optional<ScaleIndex> FindScale(std::string_view text)
{
    for (ScaleIndex i = 0; i < kScaleCount; ++i)
        if (SameIgnoringCase(text, Scale(i).listName) || SameIgnoringCase(text, Scale(i).reportName))
            return i;
    return std::nullopt;
}

std::optional<int> FindTuningPreset(std::string_view text)
{
    const auto& names = TuningPresetNames();
    for (int p = 0; p < kPresetCount; ++p)
        if (SameIgnoringCase(text, names[static_cast<std::size_t>(p)]))
            return p;
    return std::nullopt;
}

}  // namespace fretloom::music
