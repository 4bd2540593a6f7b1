#include "music/notes.h"

namespace fretloom::music {

namespace {

constexpr std::array<std::string_view, kNoteCount> kFlatNames = {
    "Ab", "A", "Bb", "B", "C", "Db", "D", "Eb", "E", "F", "Gb", "G"};

// Empty where the note is natural and so has one name only.
constexpr std::array<std::string_view, kNoteCount> kSharpNames = {
    "G#", "", "A#", "", "", "C#", "", "D#", "", "", "F#", ""};

}  // namespace

std::vector<int> FretsOfNote(NoteIndex open, NoteIndex m)
{
    std::vector<int> frets;
    for (int f = Mod12(m - open); f <= kLastFret; f += kNoteCount)
        frets.push_back(f);
    return frets;
}

std::string_view FlatName(NoteIndex n) { return kFlatNames[Mod12(n)]; }

bool HasSharpName(NoteIndex n) { return !kSharpNames[Mod12(n)].empty(); }

std::string_view NoteName(NoteIndex n, bool sharp)
{
    return sharp && HasSharpName(n) ? kSharpNames[Mod12(n)] : kFlatNames[Mod12(n)];
}

}  // namespace fretloom::music
