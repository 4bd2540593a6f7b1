/*
 * Reads typed note names, naming systems, scale names and tuning preset names, all without regard
 * to case, and builds the list of note names a user may type. A note name is parsed by comparing
 * the text with each of the twelve notes' flat and sharp names from NoteName in the chosen system.
 * Any name NoteName can give is therefore accepted, after solfege text has had its typed signs
 * turned into ♯ and ♭. AcceptedNoteNames lists the same names, so what the list shows and what the
 * parser accepts stay the same.
 */
#include "music/names.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace fretloom::music {

namespace {

// Both the lengths and every byte must match. Each char goes through unsigned char because
// std::tolower needs a non-negative value.
bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// NameSystemName indexes kSystemNames by the enum's value, so its entries must stand in the enum's
// order, as kSystems does.
constexpr std::array<NameSystem, 3> kSystems = {NameSystem::Letters, NameSystem::German, NameSystem::Solfege};
constexpr std::array<std::string_view, 3> kSystemNames = {"letters", "german", "solfege"};

// A solfege name typed without the signs: a final "#" or "b" becomes ♯ or ♭. No syllable ends in b.
std::string WithSigns(std::string_view text)
{
    std::string spelt(text);
    // "Do#" becomes "Do♯", and "Sib" or "SiB" becomes "Si♭". The multi-byte sign is put in place
    // of the single typed character.
    if (!spelt.empty() && spelt.back() == '#')
        spelt.replace(spelt.size() - 1, 1, "♯");
    else if (!spelt.empty() && (spelt.back() == 'b' || spelt.back() == 'B'))
        spelt.replace(spelt.size() - 1, 1, "♭");
    return spelt;
}

}  // namespace

std::optional<NoteIndex> ParseNoteName(std::string_view text)
{
    return ParseNoteName(text, NameSystem::Letters);
}

std::optional<NoteIndex> ParseNoteName(std::string_view text, NameSystem system)
{
    // Letters and German are compared as typed, since their names use only plain characters.
    const std::string typed = system == NameSystem::Solfege ? WithSigns(text) : std::string(text);
    // The flat name is tried first. A natural note has the same name both ways, so it matches in
    // whichever pass comes first.
    for (NoteIndex n = 0; n < kNoteCount; ++n)
        for (bool sharp : {false, true})
            if (SameIgnoringCase(typed, NoteName(n, sharp, system)))
                return n;
    return std::nullopt;
}

std::string AcceptedNoteNames() { return AcceptedNoteNames(NameSystem::Letters); }

std::string AcceptedNoteNames(NameSystem system)
{
    // In the order of the letters, each natural note followed by the notes a semitone either side
    // that are spelt from it: A A# Bb B C ...
    std::string names;
    const auto add = [&names](std::string_view name) {
        names += names.empty() ? "" : " ";
        names += name;
    };
    for (NoteIndex n = 0; n < kNoteCount; ++n) {
        // Only natural notes anchor the list. Each black key therefore appears twice: once by its
        // flat name before the natural above it, and once by its sharp name after the natural
        // below it, as "C C# Db D".
        if (HasSharpName(n))
            continue;
        const NoteIndex below = NoteAbove(n, -1);
        if (HasSharpName(below))
            add(NoteName(below, false, system));
        add(NoteName(n, false, system));
        if (HasSharpName(NoteAbove(n, 1)))
            add(NoteName(NoteAbove(n, 1), true, system));
    }
    return names;
}

std::string_view NameSystemName(NameSystem system) { return kSystemNames[static_cast<std::size_t>(system)]; }

std::optional<NameSystem> ParseNameSystem(std::string_view text)
{
    for (NameSystem system : kSystems)
        if (SameIgnoringCase(text, NameSystemName(system)))
            return system;
    return std::nullopt;
}

std::optional<ScaleIndex> FindScale(std::string_view text)
{
    // A scale matches by either its list name or its report name, and the lowest index that
    // matches is returned.
    for (ScaleIndex i = 0; i < kScaleCount; ++i)
        if (SameIgnoringCase(text, Scale(i).listName) || SameIgnoringCase(text, Scale(i).reportName))
            return i;
    return std::nullopt;
}

std::optional<int> FindTuningPreset(std::string_view text)
{
    const auto& names = TuningPresetNames();
    // Position 0, "Custom Tuning", is searched too, so typing it returns 0.
    for (int p = 0; p < kPresetCount; ++p)
        if (SameIgnoringCase(text, names[static_cast<std::size_t>(p)]))
            return p;
    return std::nullopt;
}

}  // namespace fretloom::music
