#include "music/notes.h"

#include <array>

namespace fretloom::music {

namespace {

constexpr std::array<std::string_view, kNoteCount> kFlatNames = {
    "Ab", "A", "Bb", "B", "C", "Db", "D", "Eb", "E", "F", "Gb", "G"};

// Empty where the note is natural and so has one name only.
constexpr std::array<std::string_view, kNoteCount> kSharpNames = {
    "G#", "", "A#", "", "", "C#", "", "D#", "", "", "F#", ""};

// German: B is the note a semitone below H; every other note takes -is for a sharp and -es for a
// flat, shortened to As and Es after a vowel.
constexpr std::array<std::string_view, kNoteCount> kGermanFlatNames = {
    "As", "A", "B", "H", "C", "Des", "D", "Es", "E", "F", "Ges", "G"};
constexpr std::array<std::string_view, kNoteCount> kGermanSharpNames = {
    "Gis", "A", "Ais", "H", "C", "Cis", "D", "Dis", "E", "F", "Fis", "G"};

// Fixed do: the syllable stays with its letter whatever the key.
constexpr std::array<std::string_view, kNoteCount> kSolfegeFlatNames = {
    "La♭", "La", "Si♭", "Si", "Do", "Re♭", "Re", "Mi♭", "Mi", "Fa", "Sol♭", "Sol"};
constexpr std::array<std::string_view, kNoteCount> kSolfegeSharpNames = {
    "Sol♯", "La", "La♯", "Si", "Do", "Do♯", "Re", "Re♯", "Mi", "Fa", "Fa♯", "Sol"};

static_assert([] {
    for (int n = 0; n < kNoteCount; ++n)
        if (kSharpNames[static_cast<std::size_t>(n)].empty() == HasSharpName(n))
            return false;
    return true;
}());

// A natural note has one name in each system, whichever way the switch stands.
static_assert([] {
    for (int n = 0; n < kNoteCount; ++n) {
        const auto i = static_cast<std::size_t>(n);
        if (!HasSharpName(n) && (kGermanFlatNames[i] != kGermanSharpNames[i] || kSolfegeFlatNames[i] != kSolfegeSharpNames[i]))
            return false;
    }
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

std::string_view NoteName(NoteIndex n, bool sharp, NameSystem system)
{
    const auto i = static_cast<std::size_t>(Mod12(n));
    switch (system) {
    case NameSystem::German:
        return sharp ? kGermanSharpNames[i] : kGermanFlatNames[i];
    case NameSystem::Solfege:
        return sharp ? kSolfegeSharpNames[i] : kSolfegeFlatNames[i];
    case NameSystem::Letters:
        break;
    }
    return NoteName(n, sharp);
}

std::string_view SpelledIn(std::string_view designed, NameSystem system)
{
    if (system == NameSystem::Letters)
        return designed;
    for (NoteIndex n = 0; n < kNoteCount; ++n) {
        const auto i = static_cast<std::size_t>(n);
        if (designed == kFlatNames[i])
            return NoteName(n, false, system);
        if (designed == kSharpNames[i] && !designed.empty())
            return NoteName(n, true, system);
    }
    return designed;
}

std::string NamesOf(NoteSet notes, bool sharp, NoteIndex from, NameSystem system)
{
    std::string names;
    for (int d = 0; d < kNoteCount; ++d) {
        const NoteIndex n = NoteAbove(from, d);
        if (!notes.Contains(n))
            continue;
        if (!names.empty())
            names += ' ';
        names += NoteName(n, sharp, system);
    }
    return names;
}

}  // namespace fretloom::music
