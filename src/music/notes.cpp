#include "music/notes.h"

#include <array>

namespace fretloom::music {

namespace {

constexpr std::array<std::string_view, kNoteCount> kFlatNames = {
    "Ab", "A", "Bb", "B", "C", "Db", "D", "Eb", "E", "F", "Gb", "G"};

// Empty where the note is natural and so has one name only.
constexpr std::array<std::string_view, kNoteCount> kSharpNames = {
    "G#", "", "A#", "", "", "C#", "", "D#", "", "", "F#", ""};

static_assert([] {
    for (int n = 0; n < kNoteCount; ++n)
        if (kSharpNames[static_cast<std::size_t>(n)].empty() == HasSharpName(n))
            return false;
    return true;
}());

}  // namespace

std::vector<int> FretsOfNote(NoteIndex open, NoteIndex m)
{
    std::vector<int> frets;
    for (int f = Mod12(m - open); f <= kLastFret; f += kNoteCount)
        frets.push_back(f);
    return frets;
}

std::string_view FlatName(NoteIndex n) { return kFlatNames[static_cast<std::size_t>(Mod12(n))]; }

std::string_view NoteName(NoteIndex n, bool sharp)
{
    const auto i = static_cast<std::size_t>(Mod12(n));
    return sharp && HasSharpName(n) ? kSharpNames[i] : kFlatNames[i];
}

std::string NamesOf(NoteSet notes, bool sharp, NoteIndex from)
{
    std::string names;
    for (int d = 0; d < kNoteCount; ++d) {
        const NoteIndex n = NoteAbove(from, d);
        if (!notes.Contains(n))
            continue;
        if (!names.empty())
            names += ' ';
        names += NoteName(n, sharp);
    }
    return names;
}

}  // namespace fretloom::music
