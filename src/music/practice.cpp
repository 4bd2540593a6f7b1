/*
 * Runs fretboard drills and ear training: finding and naming notes on the neck, and hearing
 * intervals, chord qualities and scale degrees. An Item names one thing to ask, and levels pick
 * the items and the Scope of strings and frets they use; ItemKey and ParseItemKey store items as
 * short text keys that must round-trip exactly. MakeQuestion turns an item into a Question,
 * drawing every random choice from a generator built from its seed. ParseAnswer reads typed text
 * into an Answer, GradeAnswer judges it and picks what to show and replay, and FeedbackText words
 * the result.
 */
#include "music/practice.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <stdexcept>

#include "music/boardview.h"
#include "music/names.h"
#include "music/shapes.h"

namespace fretloom::music {

namespace {

// word is the lowercase token ParseExercise matches, and title is the shown heading. The array is
// indexed by the Exercise value, so its order must follow the enumeration.
struct ExerciseNames {
    std::string_view word;
    std::string_view title;
};
constexpr std::array<ExerciseNames, kExerciseCount> kExerciseNames = {{
    {"find", "Find the note"},
    {"name", "Name the note"},
    {"intervals", "Intervals by ear"},
    {"chords", "Chords by ear"},
    {"degrees", "Scale degrees"},
}};

// Indexed by semitones, 0 to 12. Entry 0 is empty, and every lookup loop starts at 1.
constexpr std::array<std::string_view, 13> kIntervalNames = {"", "m2", "M2", "m3", "M3", "P4", "TT",
                                                             "P5", "m6", "M6", "m7", "M7", "P8"};
constexpr std::array<std::string_view, 13> kIntervalWords = {
    "",            "minor second",  "major second", "minor third",   "major third",   "perfect fourth", "tritone",
    "perfect fifth", "minor sixth", "major sixth",  "minor seventh", "major seventh", "octave"};
// Indexed by the Direction value. These words go into item keys, so a key written with a changed
// word would no longer parse.
constexpr std::array<std::string_view, 3> kDirectionWords = {"up", "down", "together"};
constexpr std::array<std::string_view, 3> kDirectionAdjectives = {"ascending", "descending", "together"};

// Ear training's levels, each adding to the one before.
constexpr int kNoteLevels = 6;
// Level 1's interval sizes in semitones: minor and major third, fourth, fifth and octave.
constexpr std::array<int, 5> kFirstIntervals = {3, 4, 5, 7, 12};
// The chord qualities each level adds, by suffix.
constexpr std::string_view kChordQualities[] = {"", "m", "dim", "aug", "7", "maj7", "m7", "m7b5", "dim7",
                                                "sus2", "sus4", "7sus4", "add9"};
// How many of kChordQualities each level uses, counted from the front: level 1 takes the first
// two, and level 4 takes all thirteen.
constexpr std::array<int, 4> kChordLevelEnds = {2, 4, 9, 13};
constexpr int kChordLevels = static_cast<int>(kChordLevelEnds.size());
constexpr int kIntervalLevels = 4;
constexpr int kDegreeLevels = 3;
// Semitones above the tonic for the major scale's seven degrees.
constexpr NoteSet kMajorDegrees{0, 2, 4, 5, 7, 9, 11};

// Ear training sounds in the middle of the neck, whatever the level.
constexpr int kEarLastFret = 12;

// How long the notes of a question last, in milliseconds.
constexpr int kMelodicLength = 900;
// The second melodic note starts 1000 ms in, leaving 100 ms of silence after the 900 ms first
// note.
constexpr int kMelodicGap = 1000;
constexpr int kHarmonicLength = 1600;
// Each strummed string starts 60 ms after the one before, and all end together at 2000 ms.
constexpr int kStrumStep = 60;
constexpr int kStrumLength = 2000;
// Four cadence chords start 700 ms apart and each lasts 650 ms. The last ends at 2750 ms, a
// quarter second before the tested tone at 3000 ms.
constexpr int kCadenceStep = 700;
constexpr int kCadenceLength = 650;
constexpr int kToneStart = 3000;
constexpr int kToneLength = 1200;
// Spacing between the resolution's steps; the final step lasts kToneLength instead.
constexpr int kResolveStep = 450;

std::string Number(int n) { return std::to_string(n); }

std::string NameOf(NoteIndex n, bool sharp, NameSystem system) { return std::string(NoteName(n, sharp, system)); }

// Lowers ASCII letters only; other bytes, such as the UTF-8 of a sign character, pass through
// unchanged.
std::string Lower(std::string_view text)
{
    std::string s(text);
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Text made only of spaces, tabs and line breaks comes back empty.
std::string_view Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Accepts plain decimal digits only, at most four, so the value stays below 10000 and cannot
// overflow. Signs, spaces and empty text give no value, while leading zeros are accepted: 007
// gives 7.
std::optional<int> NumberIn(std::string_view text)
{
    if (text.empty() || text.size() > 4)
        return std::nullopt;
    int n = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

// "strings 6 and 5", "string 3", "strings 6, 5 and 4": highest number first, as players count.
std::string StringsText(std::vector<int> strings)
{
    // Sorts the caller's copy downward; a single string takes the singular word.
    std::sort(strings.rbegin(), strings.rend());
    if (strings.size() == 1)
        return "string " + Number(strings.front());
    std::string text = "strings ";
    for (std::size_t i = 0; i < strings.size(); ++i) {
        if (i > 0)
            text += i + 1 == strings.size() ? " and " : ", ";
        text += Number(strings[i]);
    }
    return text;
}

// "fret 3", "frets 3 and 15", "frets 0, 12 and 24".
std::string FretsText(const std::vector<Place>& places)
{
    // Frets are written in the places' own order, unsorted; only the fret of each place appears.
    if (places.size() == 1)
        return "fret " + Number(places.front().fret);
    std::string text = "frets ";
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (i > 0)
            text += i + 1 == places.size() ? " and " : ", ";
        text += Number(places[i].fret);
    }
    return text;
}

// An empty suffix becomes maj, so a chord key is never empty; ParseQualityKey maps maj back.
std::string_view SuffixKey(ChordTypeIndex quality)
{
    const std::string_view suffix = ChordTypeAt(quality).suffix;
    return suffix.empty() ? std::string_view("maj") : suffix;
}

// Throws when a suffix in the practice tables is not in the chord catalogue.
ChordTypeIndex QualityOf(std::string_view suffix)
{
    const auto type = FindChordType(suffix);
    if (!type)
        throw std::logic_error("a practice chord quality is not in the catalogue");
    return *type;
}

// Empty text is refused rather than looked up, so only maj reaches the type with the empty suffix.
std::optional<ChordTypeIndex> ParseQualityKey(std::string_view key)
{
    if (key == "maj")
        return QualityOf("");
    if (key.empty())
        return std::nullopt;
    return FindChordType(key);
}

// Tries the canonical labels of degrees 0 to 11 first, so their spelling wins. The aliases then
// add ASCII # forms and the Unicode flat and sharp characters; #4 and its Unicode twin both give
// 6.
std::optional<int> ParseDegree(std::string_view text)
{
    for (int d = 0; d < kNoteCount; ++d)
        if (DegreeLabel(d) == text)
            return d;
    // Sharp spellings of the same degrees, and the signs themselves.
    struct Alias { std::string_view text; int semitones; };
    constexpr Alias kAliases[] = {{"#1", 1}, {"#2", 3}, {"#4", 6}, {"#5", 8}, {"#6", 10},
                                  {"\u266d2", 1}, {"\u266d3", 3}, {"\u266d5", 6}, {"\u266d6", 8}, {"\u266d7", 10},
                                  {"\u266f1", 1}, {"\u266f2", 3}, {"\u266f4", 6}, {"\u266f5", 8}, {"\u266f6", 10}};
    for (const Alias& a : kAliases)
        if (a.text == text)
            return a.semitones;
    return std::nullopt;
}

std::optional<int> ParseInterval(std::string_view text)
{
    // Lookup order: exact short names (case matters, m3 against M3), then full names in any case,
    // then the aliases, then the three-letter prefixes.
    for (int s = 1; s <= 12; ++s)
        if (kIntervalNames[static_cast<std::size_t>(s)] == text)
            return s;
    const std::string lower = Lower(text);
    for (int s = 1; s <= 12; ++s)
        if (kIntervalWords[static_cast<std::size_t>(s)] == lower)
            return s;
    struct Alias { std::string_view text; int semitones; };
    constexpr Alias kAliases[] = {{"A4", 6}, {"d5", 6}, {"b5", 6}, {"#4", 6}, {"8", 12}, {"8ve", 12}, {"m9", 13}};
    // The size check drops any alias over an octave, so the result is always 1 to 12.
    for (const Alias& a : kAliases)
        if (a.text == text && a.semitones <= 12)
            return a.semitones;
    // "min3", "maj6", "perf5" as some books write them.
    if (lower.size() == 4 && lower[3] >= '2' && lower[3] <= '8') {
        // maj6 becomes M6 and so 9, and per5 becomes P5 and so 7. The rebuilt two-letter text
        // cannot recurse again, because it is not four characters long.
        const std::string_view kind = std::string_view(lower).substr(0, 3);
        const char digit = lower[3];
        // letter stays 0 for any other prefix, and the text is then refused.
        const char letter = kind == "min" ? 'm' : kind == "maj" ? 'M' : kind == "per" ? 'P' : 0;
        if (letter)
            return ParseInterval(std::string{letter, digit});
    }
    return std::nullopt;
}

std::optional<ChordTypeIndex> ParseQuality(std::string_view text)
{
    const std::string lower = Lower(text);
    // M is tested on the raw text, since lowering it would lose the difference from m.
    if (lower == "maj" || lower == "major" || text == "M")
        return QualityOf("");
    for (ChordTypeIndex i = 0; i < kChordTypeCount; ++i)
        if (Lower(ChordTypeAt(i).name) == lower)
            return i;
    // The spellings a chord symbol takes after its root: "m7", "min7", "-7", "°", "+", "ø".
    const auto chord = ParseChordSymbol("C" + std::string(text));
    if (chord && chord->root == 4 && !chord->Slash())
        return chord->type;
    return std::nullopt;
}

// Every position on the neck that sounds pitch, lowest string number first.
std::vector<Place> PositionsOfPitch(const Neck& neck, int pitch)
{
    // Gives at most one place per string: the single fret that sounds pitch, when that fret lies
    // from 0 to lastFret.
    std::vector<Place> out;
    for (int s = 1; s <= neck.Strings(); ++s) {
        const int fret = pitch - neck.OpenPitch(s);
        if (fret >= 0 && fret <= neck.lastFret)
            out.push_back({s, fret});
    }
    return out;
}

// Both need at least one open string; HighestPitch is the last fret of the highest open string.
int LowestPitch(const Neck& neck) { return *std::min_element(neck.openPitches.begin(), neck.openPitches.end()); }
int HighestPitch(const Neck& neck) { return *std::max_element(neck.openPitches.begin(), neck.openPitches.end()) + neck.lastFret; }

// The pitch of note n in [low, low + 11].
int PitchFrom(int low, NoteIndex n) { return low + Mod12(n - NoteOfPitch(low)); }

// Picks, by an index from Below, among the natural notes or all twelve.
NoteIndex RandomRoot(SeededRandom& random, bool naturalsOnly)
{
    const std::vector<int> notes = (naturalsOnly ? kNaturalNotes : NoteSet::All()).Members();
    return notes[static_cast<std::size_t>(random.Below(static_cast<int>(notes.size())))];
}

ScaleIndex MajorScale()
{
    static const ScaleIndex major = *FindScale("Major (Ionian)");
    return major;
}

void MakeInterval(Question& q, const Neck& neck, const Scope& scope, SeededRandom& random)
{
    // A descending interval becomes a negative rise, so IntervalShape searches toward
    // higher-numbered strings.
    const int rise = q.item.direction == Direction::Descending ? -q.item.semitones : q.item.semitones;
    // Roots whose interval has a shape, within the scope where any has one.
    struct Candidate { Place root; Place second; };
    auto candidates = [&](const Scope& where) {
        std::vector<Candidate> found;
        for (Place root : PositionsInScope(where, neck))
            if (const auto second = IntervalShape(neck, root, rise))
                found.push_back({root, *second});
        return found;
    };
    // Roots in the scope come first, and the whole neck is the fallback; the function throws only
    // when no root anywhere has the shape.
    std::vector<Candidate> found = candidates(scope);
    if (found.empty())
        found = candidates(WholeNeck(neck));
    if (found.empty())
        throw std::invalid_argument("no interval of that size fits on the neck");
    const Candidate c = found[static_cast<std::size_t>(random.Below(static_cast<int>(found.size())))];
    q.places = {c.root, c.second};
    q.firstPitch = neck.Pitch(c.root);
    q.secondPitch = neck.Pitch(c.second);
    // Together: both notes start at 0 and last 1600 ms. Otherwise the second note follows the
    // first.
    if (q.item.direction == Direction::Together)
        q.tones = {{q.firstPitch, 0, kHarmonicLength}, {q.secondPitch, 0, kHarmonicLength}};
    else
        q.tones = {{q.firstPitch, 0, kMelodicLength}, {q.secondPitch, kMelodicGap, kMelodicLength}};
}

std::vector<Tone> Strum(const std::vector<int>& pitches)
{
    std::vector<Tone> tones;
    for (std::size_t i = 0; i < pitches.size(); ++i) {
        // Six pitches start at 0, 60, ..., 300 ms and last 2000, 1940, ..., 1700 ms.
        const int start = static_cast<int>(i) * kStrumStep;
        tones.push_back({pitches[i], start, kStrumLength - start});
    }
    return tones;
}

void MakeChord(Question& q, const Neck& neck, const Scope& scope, SeededRandom& random)
{
    // The key is drawn before the shape, so both come from the same seeded sequence.
    q.key = RandomRoot(random, scope.naturalsOnly);
    const Chord chord{q.key, q.item.quality, q.key};
    // A shape within the scope's frets where the tuning has one, any shape otherwise.
    std::vector<ChordShape> inScope;
    std::vector<ChordShape> all;
    const ShapeSearch search = ChordShapes(chord, neck.openPitches);
    for (const ShapeGroup& group : search.groups)
        for (const ChordShape& shape : group.shapes) {
            all.push_back(shape);
            // highest is the shape's top fret entry. A shape is in scope when it starts at or
            // above firstFret and reaches no higher than lastFret.
            const int highest = *std::max_element(shape.frets.begin(), shape.frets.end());
            if (shape.position >= scope.firstFret && highest <= scope.lastFret)
                inScope.push_back(shape);
        }
    // Falls back to every shape found, and only then to the stacked tones below.
    const std::vector<ChordShape>& pick = inScope.empty() ? all : inScope;
    if (!pick.empty()) {
        q.shape = pick[static_cast<std::size_t>(random.Below(static_cast<int>(pick.size())))].frets;
        q.tones = Strum(StrumPitches(q.shape, neck.openPitches));
        return;
    }
    // No hand holds it in this tuning: its tones stacked from the root above the lowest string.
    std::vector<int> pitches;
    // With no shape at all, the root sits in the octave from the lowest open pitch and the
    // quality's tones stack above it. q.shape stays empty, so grading then shows no positions.
    const int root = PitchFrom(LowestPitch(neck), q.key);
    for (int t : ChordTypeAt(q.item.quality).tones.Members())
        pitches.push_back(root + t);
    q.tones = Strum(pitches);
}

// A triad of the key voiced as a guitarist's cadence: its root low, its three notes close together
// around the tonic, so that the chords move by small steps.
std::vector<int> CadenceChord(NoteSet notes, NoteIndex root, int tonic, int lowest)
{
    // The bass is the root's pitch from max(tonic - 17, lowest) upward, and each triad note is its
    // pitch from tonic - 5 to tonic + 6, sorted above the bass. With tonic 60 and a lowest pitch
    // at or below 43, the bass lies in 43 to 54 and the rest in 55 to 66.
    std::vector<int> pitches = {PitchFrom(std::max(tonic - 17, lowest), root)};
    for (int n : notes.Members())
        pitches.push_back(PitchFrom(tonic - 5, n));
    std::sort(pitches.begin() + 1, pitches.end());
    return pitches;
}

void MakeDegree(Question& q, const Neck& neck, const Scope& scope, SeededRandom& random)
{
    q.key = RandomRoot(random, scope.naturalsOnly);
    // High enough that the cadence's bass has an octave and more below the tonic; on a neck of a
    // narrow range (a re-entrant ukulele) an octave lower, so that every tone is on the neck.
    const int lowest = LowestPitch(neck);
    // Takes the tonic's pitch from lowest + 17 upward, and moves it down an octave when the top
    // degree, 11 semitones up, would pass the highest playable pitch.
    q.firstPitch = PitchFrom(lowest + 17, q.key);
    if (q.firstPitch + 11 > HighestPitch(neck))
        q.firstPitch -= 12;
    q.secondPitch = q.firstPitch + q.item.semitones;
    // Plays the chords at positions 0, 3, 4 and 0 of ChordsOfScale's list, each voiced from its
    // first triad, starting 0, 700, 1400 and 2100 ms in.
    const std::vector<DegreeChords> chords = ChordsOfScale(q.key, MajorScale());
    int start = 0;
    for (int degree : {0, 3, 4, 0}) {
        const DegreeChords& on = chords[static_cast<std::size_t>(degree)];
        for (int pitch : CadenceChord(on.triads.front().notes, on.root, q.firstPitch, lowest))
            q.tones.push_back({pitch, start, kCadenceLength});
        start += kCadenceStep;
    }
    q.tones.push_back({q.secondPitch, kToneStart, kToneLength});
}

// The tone, then the notes of the major scale from it to the nearer tonic: down from the lower half
// of the octave, up from the sixth and the seventh. A tone outside the scale steps by a semitone to
// its neighbour on the way.
std::vector<Tone> Resolution(int tone, int semitones)
{
    const int tonic = tone - semitones;
    std::vector<int> steps = {tone};
    // Semitones 8 and up resolve upward to the octave; below 8 they resolve down. A major third
    // (4) walks 4, 2, 0 above the tonic, a minor sixth (8) walks 8, 9, 11, 12, and the tonic
    // itself (0) is just the tone.
    const int direction = semitones >= 8 ? 1 : -1;
    const int target = direction > 0 ? tonic + 12 : tonic;
    int at = tonic + semitones;
    while (at != target) {
        at += direction;
        if (kMajorDegrees.Contains(at - tonic) || at == target)
            steps.push_back(at);
    }
    std::vector<Tone> tones;
    // Each step lasts 450 ms and starts as the one before ends; the last step holds for 1200 ms.
    for (std::size_t i = 0; i < steps.size(); ++i)
        tones.push_back({steps[i], static_cast<int>(i) * kResolveStep, i + 1 == steps.size() ? kToneLength : kResolveStep});
    return tones;
}

std::vector<Place> ShapePositions(const std::vector<int>& frets)
{
    std::vector<Place> out;
    // Index i of frets is string i + 1; muted strings are left out.
    for (std::size_t i = 0; i < frets.size(); ++i)
        if (frets[i] != kMuted)
            out.push_back({static_cast<int>(i) + 1, frets[i]});
    return out;
}

std::vector<Place> NotePlacesInScope(NoteIndex note, const Scope& scope, const Neck& neck)
{
    std::vector<Place> out;
    for (Place p : PositionsInScope(scope, neck))
        if (neck.Note(p) == note)
            out.push_back(p);
    return out;
}

}  // namespace

std::string_view ExerciseWord(Exercise exercise) { return kExerciseNames[static_cast<std::size_t>(exercise)].word; }
std::string_view ExerciseTitle(Exercise exercise) { return kExerciseNames[static_cast<std::size_t>(exercise)].title; }

std::optional<Exercise> ParseExercise(std::string_view word)
{
    const std::string lower = Lower(word);
    for (Exercise e : kExercises)
        if (ExerciseWord(e) == lower)
            return e;
    return std::nullopt;
}

Neck NeckOf(const Instrument& instrument, std::span<const NoteIndex> tuning)
{
    // Requires exactly one note per string before any pitch is worked out.
    if (static_cast<int>(tuning.size()) != instrument.Strings())
        throw std::invalid_argument("a neck needs a note for each string");
    Neck neck;
    for (int s = 1; s <= instrument.Strings(); ++s)
        neck.openPitches.push_back(OpenPitch(instrument, s, tuning[static_cast<std::size_t>(s - 1)]));
    return neck;
}

// Returns all strings with frets 0 to lastFret, and every other field as a Scope starts. ScopeText
// compares against this exact value.
Scope WholeNeck(const Neck& neck)
{
    Scope scope;
    for (int s = 1; s <= neck.Strings(); ++s)
        scope.strings.push_back(s);
    scope.firstFret = 0;
    scope.lastFret = neck.lastFret;
    return scope;
}

// An empty result means the scope is usable. Otherwise it is the first problem found, checked in
// this order: no strings, a string off the neck or repeated, a fret range outside the neck or
// reversed, then no place at all in the scope.
std::string CheckScope(const Scope& scope, const Neck& neck)
{
    if (scope.strings.empty())
        return "give at least one string";
    for (std::size_t i = 0; i < scope.strings.size(); ++i) {
        const int s = scope.strings[i];
        if (s < 1 || s > neck.Strings())
            return "there is no string " + Number(s) + ": the strings are 1 to " + Number(neck.Strings());
        // A string counts as repeated when it already occurs earlier in the list.
        if (std::find(scope.strings.begin(), scope.strings.begin() + static_cast<std::ptrdiff_t>(i), s) !=
            scope.strings.begin() + static_cast<std::ptrdiff_t>(i))
            return "string " + Number(s) + " is given twice";
    }
    if (scope.firstFret < 0 || scope.lastFret > neck.lastFret || scope.firstFret > scope.lastFret)
        return "frets " + Number(scope.firstFret) + " to " + Number(scope.lastFret) + " are not a stretch of frets 0 to " +
               Number(neck.lastFret);
    if (PositionsInScope(scope, neck).empty())
        return "no natural note lies in frets " + Number(scope.firstFret) + " to " + Number(scope.lastFret) + " on " +
               StringsText(scope.strings);
    return {};
}

std::string ScopeText(const Scope& scope, const Neck& neck)
{
    // Only an exact match with WholeNeck, every field included, gets the short text.
    if (scope == WholeNeck(neck))
        return "every note on the whole neck";
    std::vector<int> sorted = scope.strings;
    std::sort(sorted.begin(), sorted.end());
    const std::string notes = scope.naturalsOnly ? "natural notes on " : "all twelve notes on ";
    // The strings are compared sorted, so any listing of all the strings reads as every string.
    const std::string strings = sorted == WholeNeck(neck).strings ? "every string" : StringsText(scope.strings);
    return notes + strings + ", frets " + Number(scope.firstFret) + " to " + Number(scope.lastFret);
}

// A place must be on a listed string, within the frets and on the neck, and it must be a natural
// note when naturalsOnly is set.
bool InScope(const Scope& scope, const Neck& neck, Place p)
{
    if (std::find(scope.strings.begin(), scope.strings.end(), p.string) == scope.strings.end())
        return false;
    if (p.fret < scope.firstFret || p.fret > scope.lastFret || !neck.OnNeck(p))
        return false;
    return !scope.naturalsOnly || kNaturalNotes.Contains(neck.Note(p));
}

std::vector<Place> PositionsInScope(const Scope& scope, const Neck& neck)
{
    // Places come in the scope's string order, then by fret upward.
    std::vector<Place> out;
    for (int s : scope.strings)
        for (int f = scope.firstFret; f <= scope.lastFret; ++f)
            if (InScope(scope, neck, {s, f}))
                out.push_back({s, f});
    return out;
}

std::vector<Place> PlacesInScope(NoteIndex note, int string, const Scope& scope, const Neck& neck)
{
    std::vector<Place> out;
    for (int f = scope.firstFret; f <= scope.lastFret; ++f)
        if (InScope(scope, neck, {string, f}) && neck.Note({string, f}) == note)
            out.push_back({string, f});
    return out;
}

Item FindItem(NoteIndex note, int string)
{
    Item item;
    item.exercise = Exercise::FindNote;
    // The note is reduced mod 12 so that FlatName in ItemKey gets 0 to 11. Fret 0 is only a
    // placeholder, since the question is about the string.
    item.note = Mod12(note);
    item.position = {string, 0};
    return item;
}

Item NameItem(Place position)
{
    Item item;
    item.exercise = Exercise::NameNote;
    item.position = position;
    return item;
}

Item IntervalItem(int semitones, Direction direction)
{
    Item item;
    item.exercise = Exercise::Intervals;
    item.semitones = semitones;
    item.direction = direction;
    return item;
}

Item ChordItem(ChordTypeIndex quality)
{
    Item item;
    item.exercise = Exercise::Chords;
    item.quality = quality;
    return item;
}

Item DegreeItem(int semitones)
{
    Item item;
    item.exercise = Exercise::Degrees;
    // Mod12 folds 12 to 0 and raises negatives, so -1 becomes 11.
    item.semitones = Mod12(semitones);
    return item;
}

// at throws std::out_of_range for sizes outside 0 to 12.
std::string_view IntervalName(int semitones) { return kIntervalNames.at(static_cast<std::size_t>(semitones)); }
std::string_view IntervalWords(int semitones) { return kIntervalWords.at(static_cast<std::size_t>(semitones)); }

// Keys always use flat names and plain numbers, whatever the display settings: Ab@6, 6:5, m3 up,
// maj or a degree label. A key therefore depends only on the item.
std::string ItemKey(const Item& item)
{
    switch (item.exercise) {
    case Exercise::FindNote:
        return std::string(FlatName(item.note)) + "@" + Number(item.position.string);
    case Exercise::NameNote:
        return Number(item.position.string) + ":" + Number(item.position.fret);
    case Exercise::Intervals:
        return std::string(IntervalName(item.semitones)) + " " +
               std::string(kDirectionWords[static_cast<std::size_t>(item.direction)]);
    case Exercise::Chords:
        return std::string(SuffixKey(item.quality));
    case Exercise::Degrees:
        return std::string(DegreeLabel(item.semitones));
    }
    return {};
}

// Each branch rebuilds the item and requires ItemKey to give back the same text, so only the exact
// form ItemKey writes is accepted; 6:05 parses to the item 6:5 and is then refused.
std::optional<Item> ParseItemKey(Exercise exercise, std::string_view key)
{
    switch (exercise) {
    case Exercise::FindNote: {
        const auto at = key.find('@');
        if (at == std::string_view::npos)
            return std::nullopt;
        const auto note = ParseNoteName(key.substr(0, at));
        const auto string = NumberIn(key.substr(at + 1));
        // String numbers are checked only to be at least 1; no neck is consulted here.
        if (!note || !string || *string < 1)
            return std::nullopt;
        const Item item = FindItem(*note, *string);
        return ItemKey(item) == key ? std::optional(item) : std::nullopt;
    }
    case Exercise::NameNote: {
        const auto colon = key.find(':');
        if (colon == std::string_view::npos)
            return std::nullopt;
        const auto string = NumberIn(key.substr(0, colon));
        const auto fret = NumberIn(key.substr(colon + 1));
        if (!string || !fret || *string < 1)
            return std::nullopt;
        const Item item = NameItem({*string, *fret});
        return ItemKey(item) == key ? std::optional(item) : std::nullopt;
    }
    case Exercise::Intervals: {
        const auto space = key.find(' ');
        if (space == std::string_view::npos)
            return std::nullopt;
        // Tries all 36 name-direction pairs for an exact match.
        for (int s = 1; s <= 12; ++s)
            for (std::size_t d = 0; d < kDirectionWords.size(); ++d)
                if (key.substr(0, space) == IntervalName(s) && key.substr(space + 1) == kDirectionWords[d])
                    return IntervalItem(s, static_cast<Direction>(d));
        return std::nullopt;
    }
    case Exercise::Chords:
        if (const auto quality = ParseQualityKey(key))
            return ChordItem(*quality);
        return std::nullopt;
    case Exercise::Degrees:
        for (int d = 0; d < kNoteCount; ++d)
            if (DegreeLabel(d) == key)
                return DegreeItem(d);
        return std::nullopt;
    }
    return std::nullopt;
}

std::string ItemText(const Item& item, bool sharp, NameSystem system)
{
    switch (item.exercise) {
    case Exercise::FindNote:
        return NameOf(item.note, sharp, system) + " on string " + Number(item.position.string);
    case Exercise::NameNote:
        return "string " + Number(item.position.string) + ", fret " + Number(item.position.fret);
    case Exercise::Intervals:
        return std::string(IntervalWords(item.semitones)) + " " +
               std::string(kDirectionWords[static_cast<std::size_t>(item.direction)]);
    case Exercise::Chords:
        return std::string(ChordTypeAt(item.quality).name);
    case Exercise::Degrees:
        return "degree " + std::string(DegreeLabel(item.semitones));
    }
    return {};
}

int LevelCount(Exercise exercise)
{
    switch (exercise) {
    case Exercise::FindNote:
    case Exercise::NameNote:
        return kNoteLevels;
    case Exercise::Intervals:
        return kIntervalLevels;
    case Exercise::Chords:
        return kChordLevels;
    case Exercise::Degrees:
        return kDegreeLevels;
    }
    // Reached only by an Exercise value outside the enumerators.
    return 1;
}

// Ear training uses every string up to fret 12 at any level. The note drills widen step by step:
// level 1 uses the two highest-numbered strings at frets 0 to 5; level 2 uses three of them on
// necks of four strings or fewer and four otherwise; level 3 uses all strings; level 4 reaches
// fret 12; level 5 keeps those frets with the final flag cleared; level 6 is the whole neck.
Scope LevelScope(Exercise exercise, int level, const Neck& neck)
{
    Scope scope = WholeNeck(neck);
    level = std::clamp(level, 1, LevelCount(exercise));
    if (IsEarTraining(exercise)) {
        scope.lastFret = std::min(kEarLastFret, neck.lastFret);
        return scope;
    }
    const int n = neck.Strings();
    const auto lowest = [&](int count) {
        std::vector<int> strings;
        // lowest(2) on six strings gives strings 5 and 6; the min keeps the count within the neck.
        for (int s = n - std::min(count, n) + 1; s <= n; ++s)
            strings.push_back(s);
        return strings;
    };
    switch (level) {
    case 1:
        return {lowest(2), 0, 5, true};
    case 2:
        return {lowest(n <= 4 ? 3 : 4), 0, 5, true};
    case 3:
        return {scope.strings, 0, 5, true};
    case 4:
        return {scope.strings, 0, std::min(12, neck.lastFret), true};
    case 5:
        return {scope.strings, 0, std::min(12, neck.lastFret), false};
    default:
        return scope;
    }
}

std::string LevelText(Exercise exercise, int level, const Neck& neck)
{
    level = std::clamp(level, 1, LevelCount(exercise));
    switch (exercise) {
    case Exercise::FindNote:
    case Exercise::NameNote:
        return ScopeText(LevelScope(exercise, level, neck), neck);
    case Exercise::Intervals: {
        constexpr std::array<std::string_view, kIntervalLevels> kTexts = {
            "m3 M3 P4 P5 P8, ascending", "every interval, ascending", "every interval, ascending and descending",
            "every interval, ascending, descending and together"};
        return std::string(kTexts[static_cast<std::size_t>(level - 1)]);
    }
    case Exercise::Chords: {
        constexpr std::array<std::string_view, kChordLevels> kTexts = {
            "major and minor chords", "major, minor, diminished and augmented chords",
            "triads and seventh chords", "triads, seventh, suspended and added-tone chords"};
        return std::string(kTexts[static_cast<std::size_t>(level - 1)]);
    }
    case Exercise::Degrees: {
        constexpr std::array<std::string_view, kDegreeLevels> kTexts = {
            "degrees 1, 3 and 5", "the seven degrees of the major scale", "all twelve degrees"};
        return std::string(kTexts[static_cast<std::size_t>(level - 1)]);
    }
    }
    return {};
}

std::vector<Item> ItemsOf(Exercise exercise, const Neck& neck, const Scope& scope, int level)
{
    level = std::clamp(level, 1, LevelCount(exercise));
    std::vector<Item> items;
    switch (exercise) {
    case Exercise::FindNote:
        // Makes one item per scope string and note that has at least one place there, so a note
        // absent from a string's frets is never asked.
        for (int s : scope.strings)
            for (NoteIndex n = 0; n < kNoteCount; ++n)
                if (!PlacesInScope(n, s, scope, neck).empty())
                    items.push_back(FindItem(n, s));
        break;
    case Exercise::NameNote:
        for (Place p : PositionsInScope(scope, neck))
            items.push_back(NameItem(p));
        break;
    case Exercise::Intervals: {
        // Level 1 uses the five starter sizes and higher levels all twelve. Level 3 adds
        // descending and level 4 adds together, each direction repeating the sizes, so level 4 has
        // 36 items.
        std::vector<int> sizes(kFirstIntervals.begin(), kFirstIntervals.end());
        if (level >= 2) {
            sizes.clear();
            for (int s = 1; s <= 12; ++s)
                sizes.push_back(s);
        }
        // Casting 0, 1 and 2 relies on Direction following the order of kDirectionWords: up, down,
        // together.
        const int directions = level >= 4 ? 3 : level >= 3 ? 2 : 1;
        for (int d = 0; d < directions; ++d)
            for (int s : sizes)
                items.push_back(IntervalItem(s, static_cast<Direction>(d)));
        break;
    }
    case Exercise::Chords:
        // Takes the first kChordLevelEnds[level - 1] qualities, for example 9 at level 3.
        for (int i = 0; i < kChordLevelEnds[static_cast<std::size_t>(level - 1)]; ++i)
            items.push_back(ChordItem(QualityOf(kChordQualities[i])));
        break;
    case Exercise::Degrees: {
        // Level 1 asks degrees 1, 3 and 5 (semitones 0, 4, 7), level 2 the major scale, and level
        // 3 all twelve.
        const NoteSet degrees = level == 1 ? NoteSet{0, 4, 7} : level == 2 ? kMajorDegrees : NoteSet::All();
        for (int d : degrees.Members())
            items.push_back(DegreeItem(d));
        break;
    }
    }
    return items;
}

// Looks at the root's string and up to two strings beyond it, toward string 1 for a rise and away
// from it for a fall, for the fret that sounds the target on the neck. The cost is the fret
// distance plus the strings moved, and the <= lets a farther string win a tie. A place 5 frets up
// the same string costs 5, while the same fret on the next string costs 1, so the next string
// wins.
std::optional<Place> IntervalShape(const Neck& neck, Place root, int semitones)
{
    const int target = neck.Pitch(root) + semitones;
    // Toward the higher strings, string 1, for a rise.
    const int step = semitones >= 0 ? -1 : 1;
    std::optional<Place> best;
    int bestCost = 0;
    for (int apart = 0; apart <= 2; ++apart) {
        const Place p{root.string + step * apart, 0};
        if (p.string < 1 || p.string > neck.Strings())
            continue;
        const Place at{p.string, target - neck.OpenPitch(p.string)};
        if (!neck.OnNeck(at))
            continue;
        const int cost = std::abs(at.fret - root.fret) + apart;
        if (!best || cost <= bestCost) {
            best = at;
            bestCost = cost;
        }
    }
    return best;
}

Question MakeQuestion(const Item& item, const Neck& neck, const Scope& scope, std::uint64_t seed)
{
    // Every random choice of the question draws from this one generator built from seed.
    SeededRandom random(seed);
    Question q;
    q.item = item;
    switch (item.exercise) {
    case Exercise::FindNote:
        q.note = item.note;
        // Lists every place of the note on the item's string within the scope; grading accepts any
        // place on that string and in those frets that sounds the note.
        q.places = PlacesInScope(item.note, item.position.string, scope, neck);
        break;
    case Exercise::NameNote:
        q.note = neck.Note(item.position);
        q.places = {item.position};
        // The marker shows the place whose note is asked.
        q.markers = {item.position};
        break;
    case Exercise::Intervals:
        MakeInterval(q, neck, scope, random);
        break;
    case Exercise::Chords:
        MakeChord(q, neck, scope, random);
        break;
    case Exercise::Degrees:
        MakeDegree(q, neck, scope, random);
        break;
    }
    return q;
}

std::string QuestionText(const Question& question, bool sharp, NameSystem system)
{
    const Item& item = question.item;
    switch (item.exercise) {
    case Exercise::FindNote:
        return "Play " + NameOf(item.note, sharp, system) + " on string " + Number(item.position.string) + ".";
    case Exercise::NameNote:
        return "Name the note at fret " + Number(item.position.fret) + " on string " + Number(item.position.string) + ".";
    case Exercise::Intervals:
        return "Which interval? Two notes, " + std::string(kDirectionAdjectives[static_cast<std::size_t>(item.direction)]) + ".";
    case Exercise::Chords:
        return "Which chord?";
    case Exercise::Degrees:
        return "Which degree of " + NameOf(question.key, sharp, system) + " major?";
    }
    return {};
}

std::optional<Answer> ParseAnswer(const Question& question, std::string_view text, NameSystem system)
{
    // Trims the text first. A find answer is a fret number up to 24 on the item's own string, so
    // typed text cannot name another string.
    text = Trimmed(text);
    switch (question.item.exercise) {
    case Exercise::FindNote:
        if (const auto fret = NumberIn(text); fret && *fret <= kLastFret)
            return FretAnswer{{question.item.position.string, *fret}};
        return std::nullopt;
    case Exercise::NameNote: {
        if (const auto note = ParseNoteName(text, system))
            return NoteAnswer{*note};
        // Falls back to keyboard entry: a bare letter (Pending) counts as that natural note, and a
        // letter with a sign as the altered note.
        const NoteKeys keys = KeyboardNote(text, system);
        if (keys.state == NoteKeys::State::Pending || keys.state == NoteKeys::State::Complete)
            return NoteAnswer{keys.note};
        return std::nullopt;
    }
    case Exercise::Intervals:
        if (const auto s = ParseInterval(text))
            return IntervalAnswer{*s};
        return std::nullopt;
    case Exercise::Chords:
        if (const auto q = ParseQuality(text))
            return QualityAnswer{*q};
        return std::nullopt;
    case Exercise::Degrees:
        if (const auto d = ParseDegree(text))
            return DegreeAnswer{*d};
        return std::nullopt;
    }
    return std::nullopt;
}

// Reads a letter in either case and at most one sign. A letter alone is Pending, since a sign may
// follow, and one sign makes it Complete; anything longer or different is Invalid. c# gives C (4)
// plus one, so 5.
NoteKeys KeyboardNote(std::string_view keys, NameSystem system)
{
    if (keys.empty())
        return {};
    char letter = keys.front();
    if (letter >= 'a' && letter <= 'z')
        letter = static_cast<char>(letter - 'a' + 'A');
    // A = 1 .. G = 11 in the program's numbering.
    constexpr std::array<NoteIndex, 7> kLetters = {1, 3, 4, 6, 8, 9, 11};
    NoteIndex note = 0;
    if (letter >= 'A' && letter <= 'G')
        note = kLetters[static_cast<std::size_t>(letter - 'A')];
    else if (letter == 'H' && system == NameSystem::German)
        note = 3;
    else
        return {NoteKeys::State::Invalid, 0};
    // German B is B flat; H is B.
    if (letter == 'B' && system == NameSystem::German)
        note = 2;
    const std::string_view sign = keys.substr(1);
    // Pending still carries the letter's note, and ParseAnswer accepts it as an answer.
    if (sign.empty())
        return {NoteKeys::State::Pending, note};
    if (sign == "#" || sign == "\u266f")
        return {NoteKeys::State::Complete, Mod12(note + 1)};
    if (sign == "b" || sign == "\u266d")
        return {NoteKeys::State::Complete, Mod12(note - 1)};
    return {NoteKeys::State::Invalid, 0};
}

// Writes the short forms the keys use: flat note names, interval abbreviations, chord suffix keys
// and degree labels.
std::string AnswerText(const Answer& answer)
{
    struct Visitor {
        std::string operator()(const FretAnswer& a) const
        {
            return "string " + Number(a.position.string) + ", fret " + Number(a.position.fret);
        }
        std::string operator()(const NoteAnswer& a) const { return std::string(FlatName(a.note)); }
        std::string operator()(const IntervalAnswer& a) const { return std::string(IntervalName(a.semitones)); }
        std::string operator()(const QualityAnswer& a) const { return std::string(SuffixKey(a.quality)); }
        std::string operator()(const DegreeAnswer& a) const { return std::string(DegreeLabel(a.semitones)); }
        std::string operator()(const PitchAnswer& a) const { return "pitch " + PitchName(a.pitch); }
    };
    return std::visit(Visitor{}, answer);
}

// An answer of a kind the exercise does not grade leaves right false.
Grade GradeAnswer(const Question& question, const Answer& answer, const Neck& neck, const Scope& scope)
{
    Grade grade;
    const Item& item = question.item;
    const auto* fret = std::get_if<FretAnswer>(&answer);
    const auto* pitch = std::get_if<PitchAnswer>(&answer);
    switch (item.exercise) {
    case Exercise::FindNote: {
        const int string = item.position.string;
        std::optional<Place> at;
        // A played pitch is placed on the item's own string and may fall off the neck; grade.at
        // keeps the place only when it is on the neck.
        if (fret)
            at = fret->position;
        else if (pitch)
            at = Place{string, pitch->pitch - neck.OpenPitch(string)};
        if (at && neck.OnNeck(*at))
            grade.at = at;
        // A played pitch counts by its note alone, and a fret by the note at that place.
        const bool sounds = at && (pitch ? NoteOfPitch(pitch->pitch) == item.note : neck.OnNeck(*at) && neck.Note(*at) == item.note);
        // A right answer also needs the item's string and a fret inside the scope's range.
        grade.right = sounds && at->string == string && at->fret >= scope.firstFret && at->fret <= scope.lastFret;
        // wrongOctave marks a played pitch of the right note that missed every accepted place, so
        // FeedbackText can say it was in another octave.
        grade.wrongOctave = pitch && sounds && !grade.right;
        // Where it was, then its other places in the scope.
        grade.show = question.places;
        // Other places of the note in the scope are added only when not already shown.
        for (Place p : NotePlacesInScope(item.note, scope, neck))
            if (std::find(grade.show.begin(), grade.show.end(), p) == grade.show.end())
                grade.show.push_back(p);
        // Replays the answered place when right; otherwise the first place the note has on that
        // string, or the open string when the note has none in scope.
        const Place sounded = grade.right ? *at : question.places.empty() ? Place{string, 0} : question.places.front();
        if (neck.OnNeck(sounded))
            grade.replay = {{neck.Pitch(sounded), 0, kToneLength}};
        break;
    }
    case Exercise::NameNote: {
        const NoteIndex note = neck.Note(item.position);
        if (const auto* named = std::get_if<NoteAnswer>(&answer))
            grade.right = named->note == note;
        else if (pitch)
            grade.right = NoteOfPitch(pitch->pitch) == note;
        grade.show = {item.position};
        grade.replay = {{neck.Pitch(item.position), 0, kToneLength}};
        break;
    }
    case Exercise::Intervals:
        if (const auto* named = std::get_if<IntervalAnswer>(&answer))
            grade.right = named->semitones == item.semitones;
        else if (pitch) {
            // A played second note must be the exact pitch; the same note in another octave only
            // sets wrongOctave.
            grade.right = pitch->pitch == question.secondPitch;
            grade.wrongOctave = !grade.right && Mod12(pitch->pitch - question.secondPitch) == 0;
        }
        grade.show = question.places;
        grade.replay = question.tones;
        break;
    case Exercise::Chords:
        // Only a named quality can be right; a played pitch is never graded right here.
        if (const auto* named = std::get_if<QualityAnswer>(&answer))
            grade.right = named->quality == item.quality;
        grade.show = ShapePositions(question.shape);
        grade.replay = question.tones;
        break;
    case Exercise::Degrees:
        // A played pitch is judged by its distance from the tonic mod 12, so any octave counts.
        if (const auto* named = std::get_if<DegreeAnswer>(&answer))
            grade.right = named->semitones == item.semitones;
        else if (pitch)
            grade.right = Mod12(pitch->pitch - question.firstPitch) == item.semitones;
        grade.show = PositionsOfPitch(neck, question.secondPitch);
        // A right answer hears the tone resolve to the tonic; a wrong one hears the tone alone.
        grade.replay = grade.right ? Resolution(question.secondPitch, item.semitones)
                                   : std::vector<Tone>{{question.secondPitch, 0, kToneLength}};
        break;
    }
    return grade;
}

std::string FeedbackText(const Question& question, const Answer& answer, const Grade& grade, bool sharp,
                         NameSystem system)
{
    const Item& item = question.item;
    // Each reply starts with the verdict and the right answer, and when the answer is wrong it
    // then names what was given.
    const std::string verdict = grade.right ? "Right: " : "Wrong: ";
    switch (item.exercise) {
    case Exercise::FindNote: {
        std::string text = verdict + NameOf(item.note, sharp, system) + " is at " + FretsText(question.places) +
                           " on string " + Number(item.position.string);
        if (grade.right)
            return text + ".";
        // An octave-away pitch that landed on the neck reports its fret; otherwise the reply gives
        // its pitch name.
        if (const auto* p = std::get_if<PitchAnswer>(&answer)) {
            if (grade.wrongOctave && grade.at)
                return text + "; you played it an octave away, at fret " + Number(grade.at->fret) + ".";
            if (grade.wrongOctave)
                return text + "; you played " + PitchName(p->pitch, sharp, system) + ", in another octave.";
            return text + ", not " + PitchName(p->pitch, sharp, system) + ".";
        }
        // A fret answer on the item's string names the wrong fret; one on another string names
        // that string.
        if (grade.at && grade.at->string == item.position.string)
            return text + ", not fret " + Number(grade.at->fret) + ".";
        if (grade.at)
            return text + ", not string " + Number(grade.at->string) + ".";
        return text + ".";
    }
    case Exercise::NameNote: {
        const Place p = item.position;
        std::string text = verdict + "fret " + Number(p.fret) + " on string " + Number(p.string) + " is " +
                           NameOf(question.note, sharp, system);
        if (grade.right)
            return text + ".";
        if (const auto* named = std::get_if<NoteAnswer>(&answer))
            return text + ", not " + NameOf(named->note, sharp, system) + ".";
        if (const auto* played = std::get_if<PitchAnswer>(&answer))
            return text + ", not " + PitchName(played->pitch, sharp, system) + ".";
        return text + ".";
    }
    case Exercise::Intervals: {
        const std::string what = std::string(IntervalWords(item.semitones)) + " (" + std::string(IntervalName(item.semitones)) + ")";
        if (grade.right)
            return verdict + what + ".";
        if (const auto* named = std::get_if<IntervalAnswer>(&answer))
            return verdict + "it was a " + what + ", not a " + std::string(IntervalWords(named->semitones)) + ".";
        if (const auto* p = std::get_if<PitchAnswer>(&answer))
            return verdict + "it was a " + what + " from " + PitchName(question.firstPitch, sharp, system) + " to " +
                   PitchName(question.secondPitch, sharp, system) + ", not " + PitchName(p->pitch, sharp, system) + ".";
        return verdict + "it was a " + what + ".";
    }
    case Exercise::Chords: {
        // Built from question.key, which MakeChord drew, so the symbol names the chord that
        // sounded.
        const Chord chord{question.key, item.quality, question.key};
        const std::string what = std::string(ChordTypeAt(item.quality).name) + " (" + ChordSymbol(chord, sharp) + ")";
        if (grade.right)
            return verdict + what + ".";
        if (const auto* named = std::get_if<QualityAnswer>(&answer))
            return verdict + "it was " + what + ", not " + std::string(ChordTypeAt(named->quality).name) + ".";
        return verdict + "it was " + what + ".";
    }
    case Exercise::Degrees: {
        const std::string what = "degree " + std::string(DegreeLabel(item.semitones)) + " of " +
                                 NameOf(question.key, sharp, system) + " major, " +
                                 NameOf(NoteOfPitch(question.secondPitch), sharp, system);
        if (grade.right)
            return verdict + what + ".";
        if (const auto* named = std::get_if<DegreeAnswer>(&answer))
            return verdict + "it was " + what + ", not " + std::string(DegreeLabel(named->semitones)) + ".";
        return verdict + "it was " + what + ".";
    }
    }
    return {};
}

}  // namespace fretloom::music
