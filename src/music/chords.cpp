#include "music/chords.h"

#include <cstdint>
#include <algorithm>
#include <bit>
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
    int letters;  // how many letters above the root it is written: a third two, a ninth one
};

// The interval names formulas use. Compound intervals name the tones stacked above the seventh.
constexpr std::array<IntervalName, 21> kIntervals = {{
    {"R", 0, 0},   {"m2", 1, 1},   {"M2", 2, 1},  {"m3", 3, 2},  {"M3", 4, 2},   {"P4", 5, 3},   {"d5", 6, 4},
    {"P5", 7, 4},  {"A5", 8, 4},   {"m6", 8, 5},  {"M6", 9, 5},  {"d7", 9, 6},   {"m7", 10, 6},  {"M7", 11, 6},
    {"m9", 1, 1},  {"M9", 2, 1},   {"A9", 3, 1},  {"P11", 5, 3}, {"A11", 6, 3},  {"m13", 8, 5},  {"M13", 9, 5},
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

constexpr bool HasWord(std::string_view text, std::string_view word)
{
    bool found = false;
    ForEachWord(text, [&](std::string_view w) { found = found || w == word; });
    return found;
}

constexpr ChordType Type(std::string_view suffix, std::string_view name, ChordFamily family, std::string_view formula,
                         std::string_view leftOut = {})
{
    return {suffix, name, family, formula, leftOut, SetOf(formula), SetOf(leftOut)};
}

using enum ChordFamily;

// Suffix, name, family, formula, the tones that may be left out (see chords.h for the rules and
// their costs). Simplest first: the order breaks ties between readings of the same notes. A 9, 11
// or 13 that is an extension stands on a seventh; without one the tone is an add.
constexpr std::array<ChordType, kChordTypeCount> kChords = {{
    Type("5", "power chord", Power, "R P5"),
    Type("", "major", Triad, "R M3 P5"),
    Type("m", "minor", Triad, "R m3 P5"),
    Type("dim", "diminished", Triad, "R m3 d5"),
    Type("aug", "augmented", Triad, "R M3 A5"),
    Type("sus2", "suspended second", Triad, "R M2 P5"),
    Type("sus4", "suspended fourth", Triad, "R P4 P5"),
    Type("(b5)", "major flat five", Triad, "R M3 d5"),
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
    Type("maj7sus4", "major seventh suspended fourth", Seventh, "R P4 P5 M7", "P5"),
    Type("add9", "added ninth", Added, "R M3 P5 M9"),
    Type("m(add9)", "minor added ninth", Added, "R m3 P5 M9"),
    Type("add11", "added eleventh", Added, "R M3 P5 P11"),
    Type("m(add11)", "minor added eleventh", Added, "R m3 P5 P11"),
    Type("add#11", "added sharp eleventh", Added, "R M3 P5 A11"),
    Type("sus2sus4", "suspended second and fourth", Added, "R M2 P4 P5"),
    Type("aug(add9)", "augmented added ninth", Added, "R M3 A5 M9"),
    Type("6/9", "sixth added ninth", Added, "R M3 P5 M6 M9", "P5"),
    Type("m6/9", "minor sixth added ninth", Added, "R m3 P5 M6 M9", "P5"),
    Type("6/9#11", "sixth added ninth and sharp eleventh", Added, "R M3 P5 M6 M9 A11", "P5"),
    Type("9", "dominant ninth", Extended, "R M3 P5 m7 M9", "P5"),
    Type("maj9", "major ninth", Extended, "R M3 P5 M7 M9", "P5"),
    Type("m9", "minor ninth", Extended, "R m3 P5 m7 M9", "P5"),
    Type("m(maj9)", "minor major ninth", Extended, "R m3 P5 M7 M9", "P5"),
    Type("9sus4", "ninth suspended fourth", Extended, "R P4 P5 m7 M9", "P5"),
    Type("11", "dominant eleventh", Extended, "R M3 P5 m7 M9 P11", "M3 P5"),
    Type("m11", "minor eleventh", Extended, "R m3 P5 m7 M9 P11", "P5 M9"),
    Type("13", "dominant thirteenth", Extended, "R M3 P5 m7 M9 M13", "P5 M9"),
    Type("maj13", "major thirteenth", Extended, "R M3 P5 M7 M9 M13", "P5 M9"),
    Type("m13", "minor thirteenth", Extended, "R m3 P5 m7 M9 P11 M13", "P5 M9 P11"),
    Type("13sus4", "thirteenth suspended fourth", Extended, "R P4 P5 m7 M9 M13", "P5 M9"),
    Type("7b9", "seventh flat nine", Altered, "R M3 P5 m7 m9", "P5"),
    Type("7#9", "seventh sharp nine", Altered, "R M3 P5 m7 A9", "P5"),
    Type("7#11", "seventh sharp eleven", Altered, "R M3 P5 m7 A11", "P5"),
    Type("7b13", "seventh flat thirteen", Altered, "R M3 P5 m7 m13", "P5"),
    Type("9#5", "ninth sharp five", Altered, "R M3 A5 m7 M9"),
    Type("9b5", "ninth flat five", Altered, "R M3 d5 m7 M9"),
    Type("m9b5", "half-diminished ninth", Altered, "R m3 d5 m7 M9"),
    Type("9#11", "ninth sharp eleven", Altered, "R M3 P5 m7 M9 A11", "P5"),
    Type("maj7#11", "major seventh sharp eleven", Altered, "R M3 P5 M7 A11", "P5"),
    Type("maj9#11", "major ninth sharp eleven", Altered, "R M3 P5 M7 M9 A11", "P5"),
    Type("7b9#9", "seventh flat and sharp nine", Altered, "R M3 P5 m7 m9 A9", "P5"),
    Type("7#5b9", "seventh sharp five flat nine", Altered, "R M3 A5 m7 m9"),
    Type("7#5#9", "seventh sharp five sharp nine", Altered, "R M3 A5 m7 A9"),
    Type("7b5b9", "seventh flat five flat nine", Altered, "R M3 d5 m7 m9"),
    Type("7b5#9", "seventh flat five sharp nine", Altered, "R M3 d5 m7 A9"),
    Type("13b9", "thirteenth flat nine", Altered, "R M3 P5 m7 m9 M13", "P5"),
    Type("13#9", "thirteenth sharp nine", Altered, "R M3 P5 m7 A9 M13", "P5"),
    Type("13#11", "thirteenth sharp eleven", Altered, "R M3 P5 m7 M9 A11 M13", "P5 M9"),
    Type("maj13#11", "major thirteenth sharp eleven", Altered, "R M3 P5 M7 M9 A11 M13", "P5 M9"),
}};

// The costs of chords.h, in one place.
constexpr int kSlashCost = 3;
constexpr int kFifthCost = 2;
constexpr int kNinthCost = 2;
constexpr int kEleventhCost = 1;  // the 11th under a 13th
constexpr int kThirdOfEleventhCost = 1;
constexpr int kClashCost = 1;  // a natural 11th sounding over a major third, in an 11th
constexpr int kRootlessCost = 6;

constexpr bool HasSeventh(const ChordType& t)
{
    return HasWord(t.formula, "m7") || HasWord(t.formula, "M7") || HasWord(t.formula, "d7");
}
constexpr bool HasNinth(const ChordType& t)
{
    return HasWord(t.formula, "m9") || HasWord(t.formula, "M9") || HasWord(t.formula, "A9");
}
constexpr bool HasEleventhOrThirteenth(const ChordType& t)
{
    return HasWord(t.formula, "P11") || HasWord(t.formula, "A11") || HasWord(t.formula, "M13");
}

// What leaving out the tone `semitones` above the root costs in t, by the rules of chords.h; -1 where
// no rule lets it go. The catalogue lists only tones that a rule lets go (checked below).
constexpr int OmissionCost(const ChordType& t, int semitones)
{
    switch (semitones) {
    case 7:  // the perfect fifth, beside a sixth, a seventh or more
        return HasWord(t.formula, "P5") && t.tones.Count() >= 4 && t.family != Sixth ? kFifthCost : -1;
    case 5:  // the 11th under a 13th
        return HasWord(t.formula, "P11") && HasWord(t.formula, "M13") ? kEleventhCost : -1;
    case 2:  // the ninth under an 11th or a 13th
        return HasWord(t.formula, "M9") && HasSeventh(t) && HasEleventhOrThirteenth(t) ? kNinthCost : -1;
    case 4:  // the third of the dominant 11th
        return HasWord(t.formula, "M3") && HasWord(t.formula, "P11") && t.family == Extended ? kThirdOfEleventhCost : -1;
    default:
        return -1;
    }
}

constexpr bool Clashes(const ChordType& t)
{
    return t.family == Extended && HasWord(t.formula, "M3") && HasWord(t.formula, "P11");
}

// The third, the seventh and the ninths of a type that may go rootless, as semitones; empty sets for
// any other type.
struct RootlessTones {
    NoteSet third, seventh, ninths;
};
constexpr RootlessTones RootlessOf(const ChordType& t)
{
    RootlessTones r;
    const NoteSet kept = t.tones - t.optional;
    const auto take = [&](NoteSet& into, std::string_view word) {
        if (HasWord(t.formula, word) && kept.Contains(Semitones(word)))
            into = into.With(Semitones(word));
    };
    take(r.third, "m3");
    take(r.third, "M3");
    for (std::string_view w : {"m7", "M7", "d7"})
        take(r.seventh, w);
    for (std::string_view w : {"m9", "M9", "A9"})
        take(r.ninths, w);
    if (r.third.Empty() || r.seventh.Empty() || r.ninths.Empty())
        return {};
    return r;
}

// Every formula is well formed: known interval names on distinct notes, the root first, and only
// tones that a rule lets go, never the root, left out. No two types share a suffix or their notes,
// so a root and a set of notes name at most one type.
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
        for (int s = 0; s < kNoteCount; ++s)
            if (t.optional.Contains(s) && OmissionCost(t, s) < 0)
                return false;
        for (std::size_t j = 0; j < i; ++j)
            if (kChords[j].suffix == t.suffix || kChords[j].tones == t.tones)
                return false;
    }
    return true;
}());

// For naming: each type's sets and costs, worked out once.
struct TypeRule {
    NoteSet tones;
    NoteSet required;  // with the root
    std::array<std::int8_t, kNoteCount> cost{};
    bool clashes = false;
    RootlessTones rootless;
};
constexpr std::array<TypeRule, kChordTypeCount> kRules = [] {
    std::array<TypeRule, kChordTypeCount> rules{};
    for (std::size_t i = 0; i < kChords.size(); ++i) {
        const ChordType& t = kChords[i];
        TypeRule& r = rules[i];
        r.tones = t.tones;
        r.required = t.tones - t.optional;
        for (int s = 0; s < kNoteCount; ++s)
            r.cost[static_cast<std::size_t>(s)] = static_cast<std::int8_t>(t.optional.Contains(s) ? OmissionCost(t, s) : 0);
        r.clashes = Clashes(t);
        r.rootless = RootlessOf(t);
    }
    return rules;
}();

// Other spellings people use for the catalogue's suffixes, compared after Normal() below, so that
// "7(b9)", "69" and "m(add9)" need no entry of their own.
constexpr std::pair<std::string_view, std::string_view> kSuffixSpellings[] = {
    {"maj", ""},          {"M", ""},            {"min", "m"},          {"mi", "m"},          {"-", "m"},
    {"M7", "maj7"},       {"Maj7", "maj7"},     {"\u0394", "maj7"},    {"\u03947", "maj7"},   {"min7", "m7"},
    {"mi7", "m7"},        {"-7", "m7"},         {"\u00f8", "m7b5"},    {"\u00f87", "m7b5"},   {"-7b5", "m7b5"},
    {"min7b5", "m7b5"},   {"\u00b0", "dim"},    {"o", "dim"},          {"\u00b07", "dim7"},   {"o7", "dim7"},
    {"+", "aug"},         {"+7", "7#5"},        {"aug7", "7#5"},       {"+maj7", "maj7#5"},  {"augmaj7", "maj7#5"},
    {"sus", "sus4"},      {"7sus", "7sus4"},    {"9sus", "9sus4"},     {"13sus", "13sus4"},  {"mM7", "m(maj7)"},
    {"-maj7", "m(maj7)"}, {"minmaj7", "m(maj7)"}, {"-6", "m6"},        {"min6", "m6"},       {"-9", "m9"},
    {"min9", "m9"},       {"-11", "m11"},       {"min11", "m11"},      {"-13", "m13"},       {"min13", "m13"},
    {"M9", "maj9"},       {"\u03949", "maj9"},   {"M13", "maj13"},      {"\u039413", "maj13"}, {"add2", "add9"},
    {"madd2", "m(add9)"}, {"add4", "add11"},    {"madd4", "m(add11)"}, {"sus24", "sus2sus4"}, {"sus4sus2", "sus2sus4"},
    {"+add9", "aug(add9)"}, {"M7sus4", "maj7sus4"}, {"maj7sus", "maj7sus4"}, {"mM9", "m(maj9)"}, {"-6/9", "m6/9"},
    {"6add9", "6/9"},     {"m6add9", "m6/9"},   {"7#9b9", "7b9#9"},    {"+7#9", "7#5#9"},    {"7#9#5", "7#5#9"},
    {"7b9b5", "7b5b9"},   {"+9", "9#5"},        {"aug9", "9#5"},       {"\u00f89", "m9b5"},   {"M7#11", "maj7#11"},
    {"M9#11", "maj9#11"}, {"M13#11", "maj13#11"},
};

// A suffix without the marks that only group it: "7(b9)" and "7b9", "6/9" and "69" read alike.
std::string Normal(std::string_view suffix)
{
    std::string normal;
    for (char c : suffix)
        if (c != '(' && c != ')' && c != ',' && c != '/')
            normal += c;
    return normal;
}

// The formula's words, each with its semitones.
std::vector<IntervalName> Words(std::string_view formula)
{
    std::vector<IntervalName> words;
    ForEachWord(formula, [&words](std::string_view w) {
        for (const IntervalName& i : kIntervals)
            if (i.name == w)
                words.push_back(i);
    });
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

std::optional<ChordTypeIndex> SuffixType(std::string_view suffix)
{
    if (const auto type = FindChordType(suffix))
        return type;
    // The marks group what lies between them, never stand at an end or hold nothing.
    if (suffix.starts_with('/') || suffix.ends_with('/') || suffix.ends_with(',') ||
        suffix.find("()") != std::string_view::npos)
        return std::nullopt;
    const std::string normal = Normal(suffix);
    for (ChordTypeIndex t = 0; t < kChordTypeCount; ++t)
        if (Normal(kChords[static_cast<std::size_t>(t)].suffix) == normal)
            return t;
    for (const auto& [spelling, canonical] : kSuffixSpellings)
        if (Normal(spelling) == normal)
            return FindChordType(canonical);
    return std::nullopt;
}

std::optional<WrittenChord> ParseWithoutBass(std::string_view text)
{
    // The longest root first: "Bbb" before "Bb" before "B".
    for (std::size_t rootLength = std::min<std::size_t>(text.size(), 7); rootLength > 0; --rootLength) {
        const auto root = ParseSpelledNote(text.substr(0, rootLength));
        if (!root)
            continue;
        if (const auto type = SuffixType(text.substr(rootLength)))
            return WrittenChord{{root->Note(), *type, root->Note()}, *root};
    }
    return std::nullopt;
}

// True when type explains exactly these intervals above a root: each is a tone of the type, and every
// tone it may not leave out sounds; the root itself only where a rootless voicing may go without it,
// its third, seventh and a ninth sounding.
bool Explains(const TypeRule& rule, NoteSet intervals)
{
    if (!intervals.IsSubsetOf(rule.tones))
        return false;
    if (intervals.Contains(0))
        return rule.required.IsSubsetOf(intervals);
    const RootlessTones& r = rule.rootless;
    return !r.third.Empty() && (rule.required - NoteSet{0}).IsSubsetOf(intervals) && !(r.ninths & intervals).Empty();
}

// For every set of intervals above a root (bit 0: the root sounds), the types that explain it, a bit
// each: worked out once, so that naming looks twelve sets up instead of trying every type on every
// root.
static_assert(kChordTypeCount <= 64);
const std::array<std::uint64_t, 1u << kNoteCount>& Explaining()
{
    static const auto table = [] {
        std::array<std::uint64_t, 1u << kNoteCount> types{};
        for (unsigned bits = 0; bits < types.size(); ++bits)
            for (std::size_t t = 0; t < kRules.size(); ++t)
                if (Explains(kRules[t], NoteSet::FromBits(bits)))
                    types[bits] |= std::uint64_t{1} << t;
        return types;
    }();
    return table;
}

// The reading's cost and the rest of its rank, as a tuple that compares in rank order.
auto RankKey(const ChordReading& r)
{
    return std::make_tuple(ReadingCost(r), r.leftOut.Count(), r.chord.Slash(), r.chord.type, r.chord.root);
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

bool AllowsRootless(ChordTypeIndex type)
{
    ChordTypeAt(type);
    return !kRules[static_cast<std::size_t>(type)].rootless.third.Empty();
}

int ReadingCost(const ChordReading& reading)
{
    ChordTypeAt(reading.chord.type);  // throws outside the catalogue
    const TypeRule& rule = kRules[static_cast<std::size_t>(reading.chord.type)];
    int cost = reading.chord.Slash() ? kSlashCost : 0;
    for (int s = 0; s < kNoteCount; ++s)
        if (reading.leftOut.Contains(s))
            cost += s == 0 ? kRootlessCost : rule.cost[static_cast<std::size_t>(s)];
    if (rule.clashes && !reading.leftOut.Contains(4))
        cost += kClashCost;
    return cost;
}

bool RanksBefore(const ChordReading& a, const ChordReading& b) { return RankKey(a) < RankKey(b); }

std::vector<ChordReading> NameChord(NoteSet notes, std::optional<NoteIndex> bass)
{
    if (bass)
        notes = notes.With(*bass);
    std::vector<std::pair<decltype(RankKey(ChordReading{})), ChordReading>> ranked;
    for (NoteIndex root = 0; root < kNoteCount; ++root) {
        const NoteSet intervals = notes.Transposed(-root);
        if (!intervals.Contains(0) && bass)
            continue;  // a bass that is not the root makes a slash chord, which sounds its root
        for (std::uint64_t types = Explaining()[intervals.Bits()]; types != 0; types &= types - 1) {
            const auto t = static_cast<ChordTypeIndex>(std::countr_zero(types));
            const ChordReading reading{{root, t, bass.value_or(root)}, kRules[static_cast<std::size_t>(t)].tones - intervals};
            ranked.emplace_back(RankKey(reading), reading);
        }
    }
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<ChordReading> readings;
    readings.reserve(ranked.size());
    for (const auto& [key, reading] : ranked)
        readings.push_back(reading);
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

std::optional<WrittenChord> ParseWrittenChord(std::string_view text)
{
    // A slash before a note name marks the bass; any other slash belongs to the suffix (6/9).
    for (std::size_t slash = text.rfind('/'); slash != std::string_view::npos && slash > 0;
         slash = text.rfind('/', slash - 1)) {
        const auto bass = ParseSpelledNote(text.substr(slash + 1));
        if (!bass)
            continue;
        if (auto written = ParseWithoutBass(text.substr(0, slash))) {
            written->chord.bass = bass->Note();
            return written;
        }
    }
    return ParseWithoutBass(text);
}

std::optional<Chord> ParseChordSymbol(std::string_view text)
{
    const auto written = ParseWrittenChord(text);
    return written ? std::optional<Chord>(written->chord) : std::nullopt;
}

// ---- Spelling

namespace {

// The notes of a reading from a root written `root`, in ChordNoteNames' order.
std::vector<SpelledNote> SpelledFrom(const ChordReading& reading, SpelledNote root, const ChordSpelling& spelling)
{
    const Chord& c = reading.chord;
    const ChordType& type = ChordTypeAt(c.type);
    std::vector<SpelledNote> notes;
    if (!type.tones.Contains(c.bass - c.root))
        notes.push_back(spelling.key ? SpellInKey(c.bass, *spelling.key) : SpelledDegree(root, c.bass - c.root));
    for (const IntervalName& w : Words(type.formula))
        if (!reading.leftOut.Contains(w.semitones))
            notes.push_back(SpelledAbove(root, w.letters, w.semitones));
    return notes;
}

}  // namespace

SpelledNote RootSpelling(const Chord& chord, const ChordSpelling& spelling)
{
    if (spelling.root)
        return *spelling.root;
    if (spelling.key)
        return SpellInKey(chord.root, *spelling.key);
    const SpelledNote flat = PlainSpelling(chord.root, false);
    const SpelledNote sharp = PlainSpelling(chord.root, true);
    if (flat == sharp || spelling.sharp)
        return sharp;
    // The name that writes the whole chord, its bass included, with fewer sharps and flats.
    const ChordReading whole{chord, {}};
    const int flats = AccidentalCount(SpelledFrom(whole, flat, spelling));
    const int sharps = AccidentalCount(SpelledFrom(whole, sharp, spelling));
    return sharps < flats ? sharp : flat;
}

std::vector<SpelledNote> SpelledChordNotes(const ChordReading& reading, const ChordSpelling& spelling)
{
    return SpelledFrom(reading, RootSpelling(reading.chord, spelling), spelling);
}

SpelledNote BassSpelling(const Chord& chord, const ChordSpelling& spelling)
{
    const std::vector<SpelledNote> notes = SpelledFrom({chord, {}}, RootSpelling(chord, spelling), spelling);
    for (const SpelledNote& n : notes)
        if (n.Note() == Mod12(chord.bass))
            return n;
    return notes.front();
}

std::string ChordSymbol(const Chord& chord, const ChordSpelling& spelling)
{
    const SpelledNote root = RootSpelling(chord, spelling);
    std::string symbol = SpelledName(root) + std::string(ChordTypeAt(chord.type).suffix);
    if (chord.Slash()) {
        ChordSpelling fixed = spelling;
        fixed.root = root;
        symbol += "/" + SpelledName(BassSpelling(chord, fixed));
    }
    return symbol;
}

std::string ChordNoteNames(const ChordReading& reading, const ChordSpelling& spelling)
{
    return SpelledNames(SpelledChordNotes(reading, spelling));
}

ReadingText FormatReading(const ChordReading& reading, const ChordSpelling& spelling)
{
    const ChordType& type = ChordTypeAt(reading.chord.type);
    ChordSpelling fixed = spelling;
    fixed.root = RootSpelling(reading.chord, spelling);
    return {ChordSymbol(reading.chord, fixed), std::string(type.name), std::string(type.formula), LeftOutText(reading),
            ChordNoteNames(reading, fixed)};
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
