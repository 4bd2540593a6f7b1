/*
 * Spells pitch classes as a letter and an accidental, so that the notes of a key fall on the
 * letters their degrees call for. A SpelledNote's letter indexes kLetters and may be any integer,
 * wrapped by Letter; its accidental counts sharps when positive and flats when negative.
 * SpelledAbove is the core step: it fixes a target letter and finds the accidental that reaches
 * the target note, and ScaleSpelling, SpellInKey and ConventionalKey build on it.
 */
#include "music/spelling.h"

#include <array>
#include <cstdlib>

#include "music/notes.h"

namespace fretloom::music {

namespace {

constexpr std::string_view kLetters = "CDEFGAB";

// The note of each letter without accidentals, in the program's numbering (Ab = 0).
constexpr std::array<NoteIndex, 7> kNatural = {4, 6, 8, 9, 11, 1, 3};

// The letters above the tonic that each degree label stands on: b2 and 2 on the second letter, b3
// and 3 on the third, b5 and 5 on the fifth, and so on.
constexpr std::array<int, kNoteCount> kDegreeLetters = {0, 1, 1, 2, 2, 3, 4, 4, 5, 5, 6, 6};

// Wraps negative letters too: Letter(-1) is 6, B.
constexpr int Letter(int letter) { return ((letter % 7) + 7) % 7; }

// The accidental that puts letter on note n, between -6 and 5.
constexpr int AccidentalFor(int letter, NoteIndex n)
{
    // Distances of 6 or more semitones above the natural are read as flats: letter D (natural 6)
    // on C (4) gives Mod12(-2) = 10, so -2, D double flat.
    const int up = Mod12(n - kNatural[static_cast<std::size_t>(Letter(letter))]);
    return up >= 6 ? up - 12 : up;
}

// -1 when no letter has n as its natural.
int LetterOfNatural(NoteIndex n)
{
    for (int l = 0; l < 7; ++l)
        if (kNatural[static_cast<std::size_t>(l)] == Mod12(n))
            return l;
    return -1;
}

}  // namespace

NoteIndex SpelledNote::Note() const { return Mod12(kNatural[static_cast<std::size_t>(Letter(letter))] + accidental); }

// Double sharps are written as two # signs, never as x.
std::string SpelledName(SpelledNote note)
{
    std::string name(1, kLetters[static_cast<std::size_t>(Letter(note.letter))]);
    name.append(static_cast<std::size_t>(std::abs(note.accidental)), note.accidental > 0 ? '#' : 'b');
    return name;
}

// The letter may be in either case, and only the exact accidental spellings in the table are
// accepted, so trailing spaces or a mix such as "C#b" fail. A lowercase first b is the letter, so
// "bb" is B flat and "bbb" is B double flat.
std::optional<SpelledNote> ParseSpelledNote(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    const char first = static_cast<char>(text[0] >= 'a' && text[0] <= 'z' ? text[0] - 'a' + 'A' : text[0]);
    const std::size_t letter = kLetters.find(first);
    if (letter == std::string_view::npos)
        return std::nullopt;
    const std::string_view rest = text.substr(1);
    static constexpr std::array<std::pair<std::string_view, int>, 11> kAccidentals = {{
        {"", 0}, {"#", 1}, {"\u266f", 1}, {"b", -1}, {"B", -1}, {"\u266d", -1}, {"##", 2}, {"x", 2}, {"X", 2},
        {"bb", -2}, {"\u266d\u266d", -2},
    }};
    for (const auto& [written, accidental] : kAccidentals)
        if (rest == written)
            return SpelledNote{static_cast<int>(letter), accidental};
    // A double flat in any case: "BB", "bB".
    if (rest.size() == 2 && (rest[0] == 'b' || rest[0] == 'B') && (rest[1] == 'b' || rest[1] == 'B'))
        return SpelledNote{static_cast<int>(letter), -2};
    return std::nullopt;
}

// A note HasSharpName accepts is named from its lower neighbour with a sharp or from its upper
// neighbour with a flat; any other note takes its natural letter.
SpelledNote PlainSpelling(NoteIndex n, bool sharp)
{
    n = Mod12(n);
    if (!HasSharpName(n))
        return {LetterOfNatural(n), 0};
    return sharp ? SpelledNote{LetterOfNatural(n - 1), 1} : SpelledNote{LetterOfNatural(n + 1), -1};
}

// The letter count fixes the letter and the target fixes the accidental. From A#, one letter and 4
// semitones up would be B triple sharp, so the loop moves on to C and gives C double sharp.
SpelledNote SpelledAbove(SpelledNote from, int letters, int semitones)
{
    const NoteIndex target = NoteAbove(from.Note(), semitones);
    int letter = Letter(from.letter + letters);
    int accidental = AccidentalFor(letter, target);
    // Three or more: the letter a step nearer the note, until two at most remain.
    while (std::abs(accidental) > 2) {
        letter = Letter(letter + (accidental > 0 ? 1 : -1));
        accidental = AccidentalFor(letter, target);
    }
    return {letter, accidental};
}

SpelledNote SpelledDegree(SpelledNote tonic, int semitones)
{
    return SpelledAbove(tonic, kDegreeLetters[static_cast<std::size_t>(Mod12(semitones))], semitones);
}

// Seven-note scales put degree i on the i-th letter above the tonic, so each letter appears once;
// other scales spell each offset by its degree label, which may repeat or skip letters.
std::vector<SpelledNote> ScaleSpelling(const SpelledKey& key)
{
    const std::vector<int> offsets = Scale(key.scale).offsets.Members();
    std::vector<SpelledNote> notes;
    for (std::size_t i = 0; i < offsets.size(); ++i)
        notes.push_back(offsets.size() == 7 ? SpelledAbove(key.tonic, static_cast<int>(i), offsets[i])
                                            : SpelledDegree(key.tonic, offsets[i]));
    return notes;
}

// For a note of a seven-note scale, counting the scale offsets below the note gives its degree
// letter, matching ScaleSpelling. Notes outside the scale, and every note of other scales, take
// the degree label's letter.
SpelledNote SpellInKey(NoteIndex n, const SpelledKey& key)
{
    const int above = Mod12(n - key.tonic.Note());
    const NoteSet offsets = Scale(key.scale).offsets;
    if (offsets.Contains(above) && offsets.Count() == 7) {
        int degree = 0;
        for (int o = 0; o < above; ++o)
            degree += offsets.Contains(o) ? 1 : 0;
        return SpelledAbove(key.tonic, degree, above);
    }
    return SpelledDegree(key.tonic, above);
}

// A natural key note has one spelling. Otherwise the spelling whose scale has fewer accidentals in
// total wins, double ones counting two, and sharp only breaks ties. With major-scale offsets, Bb
// major (two flats) wins over A# major (ten).
SpelledKey ConventionalKey(NoteIndex key, ScaleIndex scale, bool sharp)
{
    const SpelledKey flat{PlainSpelling(key, false), scale};
    const SpelledKey sharpened{PlainSpelling(key, true), scale};
    if (flat == sharpened)
        return flat;
    const int flats = AccidentalCount(ScaleSpelling(flat));
    const int sharps = AccidentalCount(ScaleSpelling(sharpened));
    if (flats != sharps)
        return flats < sharps ? flat : sharpened;
    return sharp ? sharpened : flat;
}

// Sums the magnitudes, so a double flat counts two.
int AccidentalCount(std::span<const SpelledNote> notes)
{
    int count = 0;
    for (const SpelledNote& n : notes)
        count += std::abs(n.accidental);
    return count;
}

std::string SpelledNames(std::span<const SpelledNote> notes)
{
    std::string names;
    for (const SpelledNote& n : notes)
        names += (names.empty() ? "" : " ") + SpelledName(n);
    return names;
}

}  // namespace fretloom::music
