#include "music/chords.h"

#include <algorithm>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "music/boardview.h"
#include "music/names.h"
#include "music/notes.h"

namespace fretloom::music {

namespace {

struct IntervalName {
    std::string_view name;
    int semitones;
};

// The interval names formulas use. Compound intervals name the tones stacked above the seventh.
constexpr std::array<IntervalName, 21> kIntervals = {{
    {"R", 0}, {"m2", 1}, {"M2", 2}, {"m3", 3}, {"M3", 4}, {"P4", 5}, {"d5", 6}, {"P5", 7}, {"A5", 8},
    {"m6", 8}, {"M6", 9}, {"d7", 9}, {"m7", 10}, {"M7", 11},
    {"m9", 1}, {"M9", 2}, {"A9", 3}, {"P11", 5}, {"A11", 6}, {"m13", 8}, {"M13", 9},
}};

constexpr int Semitones(std::string_view name)
{
    for (const IntervalName& i : kIntervals)
        if (i.name == name)
            return i.semitones;
    return -1;
}

// Calls f for each space-separated word of text.
template <typename F>
constexpr void ForEachWord(std::string_view text, F f)
{
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos)
            end = text.size();
        if (end > start)
            f(text.substr(start, end - start));
        start = end + 1;
    }
}

constexpr NoteSet SetOf(std::string_view names)
{
    NoteSet set;
    ForEachWord(names, [&set](std::string_view name) { set = set.With(Semitones(name)); });
    return set;
}

constexpr int WordCount(std::string_view names)
{
    int n = 0;
    ForEachWord(names, [&n](std::string_view) { ++n; });
    return n;
}

constexpr ChordType Type(std::string_view suffix, std::string_view name, ChordFamily family, std::string_view formula,
                         std::string_view leftOut = {})
{
    return {suffix, name, family, formula, leftOut, SetOf(formula), SetOf(leftOut)};
}

using enum ChordFamily;

// Suffix, name, family, formula, the tones that may be left out. Simplest first: the order breaks
// ties between readings of the same notes. The fifth may be left out of chords with a seventh and of
// 6/9, never where it is altered; a thirteenth may leave out its eleventh. A 9, 11 or 13 that is an
// extension needs the seventh and the ninth below it; without them the tone is an add.
constexpr std::array<ChordType, kChordTypeCount> kChords = {{
    Type("5", "power chord", Power, "R P5"),
    Type("", "major", Triad, "R M3 P5"),
    Type("m", "minor", Triad, "R m3 P5"),
    Type("dim", "diminished", Triad, "R m3 d5"),
    Type("aug", "augmented", Triad, "R M3 A5"),
    Type("sus2", "suspended second", Triad, "R M2 P5"),
    Type("sus4", "suspended fourth", Triad, "R P4 P5"),
    Type("6", "sixth", Sixth, "R M3 P5 M6"),
    Type("m6", "minor sixth", Sixth, "R m3 P5 M6"),
    Type("7", "dominant seventh", Seventh, "R M3 P5 m7", "P5"),
    Type("maj7", "major seventh", Seventh, "R M3 P5 M7", "P5"),
    Type("m7", "minor seventh", Seventh, "R m3 P5 m7", "P5"),
    Type("m(maj7)", "minor major seventh", Seventh, "R m3 P5 M7", "P5"),
    Type("m7b5", "half-diminished seventh", Seventh, "R m3 d5 m7"),
    Type("dim7", "diminished seventh", Seventh, "R m3 d5 d7"),
    Type("7sus4", "seventh suspended fourth", Seventh, "R P4 P5 m7", "P5"),
    Type("7#5", "augmented seventh", Seventh, "R M3 A5 m7"),
    Type("7b5", "seventh flat five", Seventh, "R M3 d5 m7"),
    Type("maj7#5", "augmented major seventh", Seventh, "R M3 A5 M7"),
    Type("add9", "added ninth", Added, "R M3 P5 M9"),
    Type("m(add9)", "minor added ninth", Added, "R m3 P5 M9"),
    Type("add11", "added eleventh", Added, "R M3 P5 P11"),
    Type("add#11", "added sharp eleventh", Added, "R M3 P5 A11"),
    Type("6/9", "sixth added ninth", Added, "R M3 P5 M6 M9", "P5"),
    Type("9", "dominant ninth", Extended, "R M3 P5 m7 M9", "P5"),
    Type("maj9", "major ninth", Extended, "R M3 P5 M7 M9", "P5"),
    Type("m9", "minor ninth", Extended, "R m3 P5 m7 M9", "P5"),
    Type("7b9", "seventh flat nine", Altered, "R M3 P5 m7 m9", "P5"),
    Type("7#9", "seventh sharp nine", Altered, "R M3 P5 m7 A9", "P5"),
    Type("7#11", "seventh sharp eleven", Altered, "R M3 P5 m7 A11", "P5"),
    Type("7b13", "seventh flat thirteen", Altered, "R M3 P5 m7 m13", "P5"),
    Type("11", "dominant eleventh", Extended, "R M3 P5 m7 M9 P11", "P5"),
    Type("m11", "minor eleventh", Extended, "R m3 P5 m7 M9 P11", "P5"),
    Type("13", "dominant thirteenth", Extended, "R M3 P5 m7 M9 P11 M13", "P5 P11"),
    Type("maj13", "major thirteenth", Extended, "R M3 P5 M7 M9 P11 M13", "P5 P11"),
    Type("m13", "minor thirteenth", Extended, "R m3 P5 m7 M9 P11 M13", "P5 P11"),
}};

// Every formula is well formed: known interval names on distinct notes, the root first, and only
// named tones, never the root, left out. No two types share a suffix or their notes, so a root and
// a set of notes name at most one type.
static_assert([] {
    for (std::size_t i = 0; i < kChords.size(); ++i) {
        const ChordType& t = kChords[i];
        bool known = true;
        ForEachWord(t.formula, [&known](std::string_view w) { known = known && Semitones(w) >= 0; });
        ForEachWord(t.leftOut, [&known](std::string_view w) { known = known && Semitones(w) >= 0; });
        if (!known || t.formula.substr(0, 2) != "R " || WordCount(t.formula) != t.tones.Count())
            return false;
        if (!t.optional.IsSubsetOf(t.tones) || t.optional.Contains(0) || WordCount(t.leftOut) != t.optional.Count())
            return false;
        for (std::size_t j = 0; j < i; ++j)
            if (kChords[j].suffix == t.suffix || kChords[j].tones == t.tones)
                return false;
    }
    return true;
}());

// Other spellings people use for the catalogue's suffixes.
constexpr std::array<std::pair<std::string_view, std::string_view>, 22> kSuffixSpellings = {{
    {"maj", ""}, {"M", ""}, {"min", "m"}, {"-", "m"}, {"M7", "maj7"}, {"\u0394", "maj7"}, {"\u03947", "maj7"},
    {"min7", "m7"}, {"-7", "m7"}, {"\u00f8", "m7b5"}, {"\u00f87", "m7b5"}, {"m7(b5)", "m7b5"}, {"\u00b0", "dim"},
    {"\u00b07", "dim7"}, {"+", "aug"}, {"+7", "7#5"}, {"sus", "sus4"}, {"7sus", "7sus4"}, {"69", "6/9"},
    {"mM7", "m(maj7)"}, {"mmaj7", "m(maj7)"}, {"madd9", "m(add9)"},
}};

// The formula's words, each with its semitones.
std::vector<IntervalName> Words(std::string_view formula)
{
    std::vector<IntervalName> words;
    ForEachWord(formula, [&words](std::string_view w) { words.push_back({w, Semitones(w)}); });
    return words;
}

// The type with exactly notes on root, if any.
std::optional<ChordTypeIndex> ExactType(NoteSet notes, NoteIndex root)
{
    const NoteSet intervals = notes.Transposed(-root);
    for (ChordTypeIndex t = 0; t < kChordTypeCount; ++t)
        if (kChords[static_cast<std::size_t>(t)].tones == intervals)
            return t;
    return std::nullopt;
}

std::optional<Chord> ParseWithoutBass(std::string_view text)
{
    for (std::size_t rootLength : {std::size_t{2}, std::size_t{1}}) {
        if (text.size() < rootLength)
            continue;
        const auto root = ParseNoteName(text.substr(0, rootLength));
        if (!root)
            continue;
        std::string_view suffix = text.substr(rootLength);
        for (const auto& [spelling, canonical] : kSuffixSpellings)
            if (suffix == spelling)
                suffix = canonical;
        if (const auto type = FindChordType(suffix))
            return Chord{*root, *type, *root};
    }
    return std::nullopt;
}

constexpr std::array<std::string_view, 7> kNumerals = {"I", "II", "III", "IV", "V", "VI", "VII"};

// What follows a Roman numeral for a chord of a type: nothing for a plain major or minor triad.
std::string_view NumeralSuffix(const std::optional<ChordTypeIndex>& type)
{
    if (!type)
        return "?";
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 11> kMarks = {{
        {"", ""}, {"m", ""}, {"dim", "\u00b0"}, {"aug", "+"}, {"m6", "6"}, {"m7", "7"}, {"m7b5", "\u00f87"},
        {"dim7", "\u00b07"}, {"m(maj7)", "maj7"}, {"7#5", "+7"}, {"maj7#5", "+maj7"},
    }};
    const std::string_view suffix = ChordTypeAt(*type).suffix;
    for (const auto& [s, mark] : kMarks)
        if (s == suffix)
            return mark;
    return suffix;
}

// The numeral of the chord on step i of a scale: upper case with a major third, lower case with a
// minor one and none, then the type's mark.
std::string Numeral(int step, NoteSet intervals, const std::optional<ChordTypeIndex>& type)
{
    std::string numeral(kNumerals[static_cast<std::size_t>(step)]);
    if (!intervals.Contains(4) && intervals.Contains(3))
        for (char& c : numeral)
            c = static_cast<char>(c - 'A' + 'a');
    return numeral + std::string(NumeralSuffix(type));
}

}  // namespace

const std::array<ChordType, kChordTypeCount>& ChordCatalogue() { return kChords; }

const ChordType& ChordTypeAt(ChordTypeIndex i)
{
    if (i < 0 || i >= kChordTypeCount)
        throw std::out_of_range("no such chord type");
    return kChords[static_cast<std::size_t>(i)];
}

std::optional<ChordTypeIndex> FindChordType(std::string_view suffix)
{
    for (ChordTypeIndex t = 0; t < kChordTypeCount; ++t)
        if (kChords[static_cast<std::size_t>(t)].suffix == suffix)
            return t;
    return std::nullopt;
}

std::optional<int> IntervalSemitones(std::string_view name)
{
    const int s = Semitones(name);
    return s < 0 ? std::nullopt : std::optional<int>(s);
}

NoteSet ChordNotes(const Chord& chord) { return ChordTypeAt(chord.type).tones.Transposed(chord.root).With(chord.bass); }

NoteSet RequiredNotes(const Chord& chord)
{
    const ChordType& t = ChordTypeAt(chord.type);
    return (t.tones - t.optional).Transposed(chord.root).With(chord.bass);
}

bool RanksBefore(const ChordReading& a, const ChordReading& b)
{
    const auto key = [](const ChordReading& r) {
        return std::make_tuple(r.leftOut.Count(), r.chord.Slash(), r.chord.type, r.chord.root);
    };
    return key(a) < key(b);
}

std::vector<ChordReading> NameChord(NoteSet notes, std::optional<NoteIndex> bass)
{
    if (bass)
        notes = notes.With(*bass);
    std::vector<ChordReading> readings;
    for (NoteIndex root = 0; root < kNoteCount; ++root) {
        if (!notes.Contains(root))
            continue;  // the root is never left out
        const NoteSet intervals = notes.Transposed(-root);
        for (ChordTypeIndex t = 0; t < kChordTypeCount; ++t) {
            const ChordType& type = kChords[static_cast<std::size_t>(t)];
            if (intervals.IsSubsetOf(type.tones) && (type.tones - type.optional).IsSubsetOf(intervals))
                readings.push_back({{root, t, bass.value_or(root)}, type.tones - intervals});
        }
    }
    std::sort(readings.begin(), readings.end(), RanksBefore);
    return readings;
}

std::string ChordSymbol(const Chord& chord, bool sharp)
{
    std::string symbol = std::string(NoteName(chord.root, sharp)) + std::string(ChordTypeAt(chord.type).suffix);
    if (chord.Slash())
        symbol += "/" + std::string(NoteName(chord.bass, sharp));
    return symbol;
}

std::string LeftOutText(const ChordReading& reading)
{
    std::string text;
    for (const IntervalName& w : Words(ChordTypeAt(reading.chord.type).formula))
        if (reading.leftOut.Contains(w.semitones))
            text += (text.empty() ? "" : " ") + std::string(w.name);
    return text;
}

std::string ChordNoteNames(const ChordReading& reading, bool sharp, NameSystem system)
{
    const Chord& c = reading.chord;
    const ChordType& type = ChordTypeAt(c.type);
    std::string names;
    if (!type.tones.Contains(c.bass - c.root))
        names = NoteName(c.bass, sharp, system);
    for (const IntervalName& w : Words(type.formula))
        if (!reading.leftOut.Contains(w.semitones))
            names += (names.empty() ? "" : " ") + std::string(NoteName(c.root + w.semitones, sharp, system));
    return names;
}

ReadingText FormatReading(const ChordReading& reading, bool sharp)
{
    const ChordType& type = ChordTypeAt(reading.chord.type);
    return {ChordSymbol(reading.chord, sharp), std::string(type.name), std::string(type.formula), LeftOutText(reading),
            ChordNoteNames(reading, sharp)};
}

std::optional<Chord> ParseChordSymbol(std::string_view text)
{
    // A slash before a note name marks the bass; any other slash belongs to the suffix (6/9).
    for (std::size_t slash = text.rfind('/'); slash != std::string_view::npos && slash > 0;
         slash = text.rfind('/', slash - 1)) {
        const auto bass = ParseNoteName(text.substr(slash + 1));
        if (!bass)
            continue;
        if (auto chord = ParseWithoutBass(text.substr(0, slash))) {
            chord->bass = *bass;
            return chord;
        }
    }
    return ParseWithoutBass(text);
}

bool StacksThirds(ScaleIndex scale) { return Scale(scale).offsets.Count() == 7; }

std::vector<DegreeChords> ChordsOfScale(NoteIndex key, ScaleIndex scale)
{
    const std::vector<int> steps = Scale(scale).offsets.Members();
    const NoteSet scaleNotes = Scale(scale).offsets.Transposed(key);
    const bool stacked = StacksThirds(scale);
    std::vector<DegreeChords> chords;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        DegreeChords d;
        d.root = NoteAbove(key, steps[i]);
        d.degree = DegreeLabel(steps[i]);
        if (stacked) {
            // Thirds of the scale: every other step, wrapping round the octave.
            const auto step = [&](std::size_t k) { return NoteAbove(key, steps[(i + k) % steps.size()]); };
            const NoteSet triad{step(0), step(2), step(4)};
            const NoteSet seventh = triad.With(step(6));
            const auto triadType = ExactType(triad, d.root);
            const auto seventhType = ExactType(seventh, d.root);
            const NoteSet thirds = triad.Transposed(-d.root);
            d.triads.push_back({d.root, triad, triadType, Numeral(static_cast<int>(i), thirds, triadType)});
            d.sevenths.push_back({d.root, seventh, seventhType, Numeral(static_cast<int>(i), thirds, seventhType)});
        } else {
            for (ChordTypeIndex t = 0; t < kChordTypeCount; ++t) {
                const ChordType& type = kChords[static_cast<std::size_t>(t)];
                const NoteSet notes = type.tones.Transposed(d.root);
                if (!notes.IsSubsetOf(scaleNotes))
                    continue;
                if (type.family == ChordFamily::Triad)
                    d.triads.push_back({d.root, notes, t, {}});
                else if (type.family == ChordFamily::Seventh)
                    d.sevenths.push_back({d.root, notes, t, {}});
            }
        }
        chords.push_back(std::move(d));
    }
    return chords;
}

}  // namespace fretloom::music
