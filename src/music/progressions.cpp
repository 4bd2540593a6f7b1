/*
 * Reads chord progressions written as Roman numerals in a key and scale, then turns the chords
 * into fretboard shapes and the shapes into a song. ParseProgression splits the text into tokens
 * and hands each to ReadNumeral, which takes accidentals, a numeral, a quality mark and a suffix.
 * After a "/" it counts the root from another numeral's root through TargetRoot. VoiceProgression
 * picks one shape per chord, each close to the one before, and ProgressionSong sounds each shape
 * for a fixed number of beats.
 */
#include "music/progressions.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <map>
#include <optional>
#include <tuple>


namespace fretloom::music {

namespace {

// Semitones of each major-scale degree above the root, used whenever a numeral is not read from
// the key's own scale.
constexpr std::array<int, 7> kMajorSteps = {0, 2, 4, 5, 7, 9, 11};
constexpr ScaleIndex kMajorScale = 42;  // "Major (Ionian)"
// Longest first, so that "IV" is not read as "I" and "V".
constexpr std::array<std::pair<std::string_view, int>, 7> kNumerals = {
    {{"VII", 6}, {"III", 2}, {"VI", 5}, {"IV", 3}, {"II", 1}, {"V", 4}, {"I", 0}}};

constexpr std::string_view kDegreeSign = "\u00b0";
constexpr std::string_view kHalfDiminished = "\u00f8";
constexpr std::string_view kFlat = "\u266d";
constexpr std::string_view kSharp = "\u266f";

std::string Quoted(std::string_view text) { return "\u201c" + std::string(text) + "\u201d"; }

bool Take(std::string_view& text, std::string_view prefix)
{
    if (text.substr(0, prefix.size()) != prefix)
        return false;
    text.remove_prefix(prefix.size());
    return true;
}

// Accidentals before a numeral, in semitones.
int TakeAccidentals(std::string_view& text)
{
    // Any run of flats and sharps adds up, so "bbVII" shifts by -2; callers tell "no accidental"
    // from a net shift of 0 by whether text got shorter.
    int shift = 0;
    for (;;) {
        if (Take(text, "b") || Take(text, kFlat))
            --shift;
        else if (Take(text, "#") || Take(text, kSharp))
            ++shift;
        else
            return shift;
    }
}

struct Numeral {
    int degree = 0;
    bool upper = true;
};

// Tries each numeral in upper and then in lower case; mixed case such as "Iv" matches only "I" and
// leaves "v" behind.
std::optional<Numeral> TakeNumeral(std::string_view& text)
{
    for (const auto& [upper, degree] : kNumerals) {
        std::string lower(upper);
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (Take(text, upper))
            return Numeral{degree, true};
        if (Take(text, lower))
            return Numeral{degree, false};
    }
    return std::nullopt;
}

const std::string kNotANumeral =
    " is not a Roman numeral; write I to VII (lower case for minor), e.g. ii7, bVII, vii\u00b0, Imaj7 or V/V";

// The root of a numeral: the degree of the key's seven-note scale it names, or with an accidental,
// or in a scale of another size, the major scale's degree moved by the accidental.
NoteIndex RootOf(NoteIndex from, ScaleIndex scale, int degree, int shift, bool accidental)
{
    const NoteSet offsets = Scale(scale).offsets;
    // With no accidental and a seven-note scale the degree indexes the scale's own offsets;
    // otherwise "bIII" is 4 - 1 = 3 semitones above from, and "III" in a five-note scale is 4.
    if (!accidental && offsets.Count() == 7)
        return NoteAbove(from, offsets.Members()[static_cast<std::size_t>(degree)]);
    return NoteAbove(from, kMajorSteps[static_cast<std::size_t>(degree)] + shift);
}

// The root that "b", "#" and a numeral name, with any "/Y" after them counted from Y's root in
// Y's major scale.
std::optional<NoteIndex> TargetRoot(std::string_view text, NoteIndex key, ScaleIndex scale)
{
    // Chained targets recurse: "V/V" first finds V in the key's scale, then the major-scale V
    // above that root, and "V/V/V" goes one step further. Nothing may follow the last numeral, so
    // a target such as "V7" fails.
    const std::size_t length = text.size();
    const int shift = TakeAccidentals(text);
    const bool accidental = text.size() != length;
    const auto numeral = TakeNumeral(text);
    if (!numeral)
        return std::nullopt;
    if (text.empty())
        return RootOf(key, scale, numeral->degree, shift, accidental);
    if (!Take(text, "/"))
        return std::nullopt;
    const auto target = TargetRoot(text, key, scale);
    if (!target)
        return std::nullopt;
    // Counting from a target always uses major steps, whatever the key's scale.
    return RootOf(*target, kMajorScale, numeral->degree, shift, true);
}

std::optional<ChordTypeIndex> TypeWith(NoteSet tones)
{
    for (ChordTypeIndex t = 0; t < kChordTypeCount; ++t)
        if (ChordTypeAt(t).tones == tones)
            return t;
    return std::nullopt;
}

// The chord of the scale on root that agrees with what the numeral writes, if any.
std::optional<Chord> ScaleChord(NoteIndex key, ScaleIndex scale, NoteIndex root, int third,
                                std::optional<int> fifth, std::optional<int> seventh)
{
    if (scale == kCustomScale)
        return std::nullopt;
    for (const DegreeChords& d : ChordsOfScale(key, scale)) {
        if (d.root != root)
            continue;
        for (const KeyChord& c : seventh ? d.sevenths : d.triads) {
            if (!c.type)
                continue;
            const NoteSet tones = ChordTypeAt(*c.type).tones;
            // A chord agrees when it has the written third but not the other one (3 and 4 exclude
            // each other), and the fifth and seventh when those are written. An unmarked numeral
            // thus takes whatever fifth the scale's own chord on that root has.
            if (tones.Contains(third) && !tones.Contains(7 - third) && (!fifth || tones.Contains(*fifth)) &&
                (!seventh || tones.Contains(*seventh)))
                return Chord{root, *c.type, root};
        }
    }
    return std::nullopt;
}

// One numeral as a chord, or why it is not one.
std::optional<Chord> ReadNumeral(std::string_view token, NoteIndex key, ScaleIndex scale, std::string& error)
{
    std::string_view text = token;
    std::string_view target;
    // Splits at the first slash: for "V7/V" text is "V7" and target "V".
    if (const std::size_t slash = text.find('/'); slash != std::string_view::npos) {
        target = text.substr(slash + 1);
        text = text.substr(0, slash);
    }
    std::optional<NoteIndex> from;
    if (token.find('/') != std::string_view::npos) {
        from = TargetRoot(target, key, scale);
        if (!from) {
            error = Quoted(token) + " needs a Roman numeral after /, e.g. V/V or vii\u00b07/ii";
            return std::nullopt;
        }
    }
    const std::size_t length = text.size();
    const int shift = TakeAccidentals(text);
    const bool accidental = text.size() != length;
    const auto numeral = TakeNumeral(text);
    // A numeral runs on in I, V and X: "ix", "VIII" and "IIV" are no numerals of a seven-note scale.
    if (!numeral || (!text.empty() && std::string_view("IVXivx").find(text.front()) != std::string_view::npos)) {
        error = Quoted(token) + kNotANumeral;
        return std::nullopt;
    }
    // With a target the numeral counts in major steps from the target's root; without one it
    // counts from the key in its scale.
    const NoteIndex root = from ? RootOf(*from, kMajorScale, numeral->degree, shift, true)
                                : RootOf(key, scale, numeral->degree, shift, accidental);

    char mark = 0;
    if (Take(text, kDegreeSign) || Take(text, "o"))
        mark = 'o';
    else if (Take(text, kHalfDiminished))
        mark = 'h';
    else if (Take(text, "+"))
        mark = '+';
    if (mark == '+' && !numeral->upper) {
        error = Quoted(token) + " is lower case, a minor third, and an augmented chord (+) has a major one; write it "
                                "in upper case";
        return std::nullopt;
    }

    const std::string_view suffix = text;
    std::optional<int> seventh;
    // These suffixes are built here from the numeral and mark; any other goes to the chord symbol
    // parser.
    const bool plain = suffix.empty() || suffix == "7" || suffix == "maj7" || suffix == "M7" || suffix == "\u0394" ||
                       suffix == "\u03947";
    if (!plain) {
        // Any other suffix of the catalogue, after the root and, in lower case, "m".
        const std::string name(NoteName(root, false));
        std::optional<Chord> chord;
        if (mark == 0) {
            // Lower case first tries the root's name with "m" before the suffix, then the suffix
            // alone, kept only if it has a minor third and no major one. A mark together with such
            // a suffix always fails.
            if (!numeral->upper)
                chord = ParseChordSymbol(name + "m" + std::string(suffix));
            if (!chord) {
                chord = ParseChordSymbol(name + std::string(suffix));
                // Lower case keeps its minor third.
                if (chord && !numeral->upper &&
                    !(ChordTypeAt(chord->type).tones.Contains(3) && !ChordTypeAt(chord->type).tones.Contains(4)))
                    chord.reset();
            }
        }
        if (!chord) {
            error = Quoted(token) + " ends in " + Quoted(suffix) +
                    ", which is not a chord suffix; after the numeral write \u00b0, \u00f8 or +, then 7, maj7 or a "
                    "suffix such as 6, 9 or sus4";
            return std::nullopt;
        }
        return chord;
    }
    // "7" adds a diminished seventh (9 semitones) after ° and a minor one (10) otherwise; maj7,
    // M7, Δ and Δ7 add a major seventh (11). ø always means the minor seventh, so "iiø" and "iiø7"
    // read alike.
    if (suffix == "7")
        seventh = mark == 'o' ? 9 : 10;
    else if (!suffix.empty())
        seventh = 11;
    if (mark == 'h')
        seventh = 10;
    // ° and ø give a minor third and flat fifth (3, 6), + a raised fifth (8), and an unmarked
    // numeral leaves the fifth open; the tones asked for by "vii°7" are 3, 6 and 9 above the root.
    const int third = mark == 'o' || mark == 'h' ? 3 : numeral->upper ? 4 : 3;
    const std::optional<int> fifth = mark == 'o' || mark == 'h' ? std::optional<int>(6)
                                     : mark == '+'              ? std::optional<int>(8)
                                                                : std::nullopt;
    // Only a numeral without a target is matched against the scale; if none agrees, or with a
    // target, the tones are built with a perfect fifth by default.
    if (target.empty())
        if (const auto chord = ScaleChord(key, scale, root, third, fifth, seventh))
            return chord;
    NoteSet tones{0, third, fifth.value_or(7)};
    if (seventh)
        tones = tones.With(*seventh);
    const auto type = TypeWith(tones);
    if (!type) {
        error = Quoted(token) + " makes no chord that Fretloom knows";
        return std::nullopt;
    }
    return Chord{root, *type, root};
}

// An en dash also separates; ParseProgression handles it because it takes three bytes in UTF-8.
bool Separator(char c) { return c == ' ' || c == '\t' || c == '\n' || c == ',' || c == '-' || c == '|'; }

// The last field is set on the three entries written from a lower-case i.
constexpr std::array<CommonProgression, 13> kCommon = {{
    {"pop", "Pop", "I V vi IV", false},
    {"fifties", "Fifties", "I vi IV V", false},
    {"three-chord", "Three chords", "I IV V I", false},
    {"jazz", "Jazz ii V I", "ii7 V7 Imaj7", false},
    {"turnaround", "Turnaround", "Imaj7 vi7 ii7 V7", false},
    {"blues", "Twelve-bar blues", "I7 I7 I7 I7 IV7 IV7 I7 I7 V7 IV7 I7 V7", false},
    {"canon", "Canon", "I V vi iii IV I IV V", false},
    {"minor-pop", "Pop from its minor chord", "vi IV I V", false},
    {"mixolydian", "Mixolydian vamp", "I bVII IV I", false},
    {"secondary", "With a secondary dominant", "I V/V V I", false},
    {"minor-jazz", "Minor ii V i", "ii\u00f87 V7 i", true},
    {"andalusian", "Andalusian cadence", "i bVII bVI V", true},
    {"aeolian", "Aeolian", "i bVI bIII bVII", true},
}};

}  // namespace

ParsedProgression ParseProgression(std::string_view text, NoteIndex key, ScaleIndex scale)
{
    ParsedProgression parsed;
    NoteSet scaleNotes = Scale(scale).offsets.Transposed(key);
    std::size_t at = 0;
    while (at < text.size()) {
        if (Separator(text[at]) || text.substr(at, 3) == "\u2013") {
            at += Separator(text[at]) ? 1 : 3;
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && !Separator(text[end]) && text.substr(end, 3) != "\u2013")
            ++end;
        const std::string_view token = text.substr(at, end - at);
        at = end;
        std::string error;
        const auto chord = ReadNumeral(token, key, scale, error);
        // The first bad token ends parsing with its message and no chords.
        if (!chord) {
            parsed.chords.clear();
            parsed.error = error;
            return parsed;
        }
        // Each chord keeps its token and whether all its notes lie in the key's scale.
        parsed.chords.push_back({std::string(token), *chord, ChordNotes(*chord).IsSubsetOf(scaleNotes)});
    }
    if (parsed.chords.empty())
        parsed.error = "there are no numerals; write them apart, e.g. \"ii V I\"";
    return parsed;
}

std::span<const CommonProgression> CommonProgressions() { return kCommon; }

const CommonProgression* FindCommonProgression(std::string_view text)
{
    for (const CommonProgression& p : kCommon)
        if (std::equal(text.begin(), text.end(), p.id.begin(), p.id.end(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == b;
            }))
            return &p;
    return nullptr;
}

int ShapeMovement(std::span<const int> from, std::span<const int> to)
{
    int movement = 0;
    // Negative frets count as 0 and only the strings both shapes have are compared: {-1, 3, 2, 0,
    // 1, 0} to {-1, 0, 2, 2, 1, 0} moves 3 + 2 = 5.
    for (std::size_t s = 0; s < std::min(from.size(), to.size()); ++s)
        movement += std::abs(std::max(from[s], 0) - std::max(to[s], 0));
    return movement;
}

Voicing VoiceProgression(std::span<const Chord> chords, std::span<const int> openPitches, const VoicingOptions& options)
{
    Voicing voicing;
    // A progression comes back to its chords: each is searched once.
    std::map<std::tuple<NoteIndex, ChordTypeIndex, NoteIndex>, std::pair<std::vector<ChordShape>, std::string>> found;
    for (std::size_t i = 0; i < chords.size(); ++i) {
        const Chord& chord = chords[i];
        auto [entry, isNew] = found.try_emplace({chord.root, chord.type, chord.bass});
        if (isNew) {
            const ShapeSearch search = ChordShapes(chord, openPitches, options.shapes);
            for (const ShapeGroup& g : search.groups)
                entry->second.first.insert(entry->second.first.end(), g.shapes.begin(), g.shapes.end());
            entry->second.second = search.reason;
        }
        const std::vector<ChordShape>& shapes = entry->second.first;
        // A chord with no shapes ends the voicing: no chords come back, failed holds its index and
        // reason the search's explanation.
        if (shapes.empty()) {
            voicing.chords.clear();
            voicing.failed = i;
            voicing.reason = entry->second.second;
            return voicing;
        }
        const ChordShape* best = nullptr;
        int bestCost = 0;
        // Each choice looks only at the shape just chosen: the first by the distance of its
        // position from startFret, the rest by ShapeMovement, with ties going to the earlier shape
        // in search order.
        for (const ChordShape& shape : shapes) {
            const int cost = i == 0 ? std::abs(shape.position - options.startFret)
                                    : ShapeMovement(voicing.chords.back().shape.frets, shape.frets);
            if (!best || cost < bestCost) {
                best = &shape;
                bestCost = cost;
            }
        }
        voicing.chords.push_back({*best, i == 0 ? 0 : bestCost});
    }
    return voicing;
}

Song ProgressionSong(const Voicing& voicing, std::span<const int> openPitches, const SongOptions& options)
{
    Song song;
    song.beatsPerMinute = options.beatsPerMinute;
    song.program = options.program;
    // Each chord starts length ticks after the one before: with 4 beats per chord the third chord
    // (i = 2) starts 8 beats in.
    const int length = options.beatsPerChord * song.ticksPerBeat;
    for (std::size_t i = 0; i < voicing.chords.size(); ++i) {
        std::vector<int> pitches = StrumPitches(voicing.chords[i].shape.frets, openPitches);
        std::sort(pitches.begin(), pitches.end());
        // All notes of a shape start together, lowest first, with the same length and velocity.
        for (int pitch : pitches)
            song.notes.push_back({pitch, static_cast<int>(i) * length, length, options.velocity});
    }
    return song;
}

}  // namespace fretloom::music
