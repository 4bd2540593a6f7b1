/*
 * Lays a scale out as fingered positions on the neck in one of three systems: a fixed count of
 * notes per string, CAGED boxes built round the key's chord shapes, or every window of a set
 * number of frets. The first two systems build Patterns of cells that may run off the board.
 * Placed shifts each pattern an octave at a time and numbers them, and MakePosition clips the
 * cells to the board, sorts them and assigns fingers through Finger and StringFingers.
 * ScalePositions checks the options, picks the system and orders the result by first fret, then
 * number.
 */
#include "music/positions.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <set>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "music/chords.h"
#include "music/instruments.h"
#include "music/pitch.h"
#include "music/shapes.h"

namespace fretloom::music {

namespace {

constexpr int kHandFrets = 4;   // one finger per fret
constexpr int kWidestRun = 6;   // the hand with a stretch at each end
constexpr int kOctave = 12;

// A note of a pattern before it is placed: its fret may lie below the nut or past the last fret.
struct Cell {
    int string = 0;
    int fret = 0;
};

// One shape of the scale, placed in every octave the board shows.
struct Pattern {
    int order = 0;  // up the neck within an octave: what numbering from the lowest fret counts
    bool tonic = false;  // what numbering from the tonic counts first
    std::string name;  // without its number: empty for "Position N"
    // The CAGED letter of a box; stays 0 for notes-per-string patterns.
    char form = 0;
    std::vector<Cell> cells;
    std::optional<std::pair<int, int>> window;  // a box's frets
    std::optional<int> hand;                    // the index finger's fret, when the position has one
};

// The scale's notes from the key upwards.
std::vector<NoteIndex> DegreeNotes(NoteIndex key, NoteSet offsets)
{
    std::vector<NoteIndex> notes;
    for (int o : offsets.Members())
        notes.push_back(NoteAbove(key, o));
    return notes;
}

// Semitones from degree i to degree i + 1 of the scale, a whole octave for a one-note scale.
int StepAbove(const std::vector<NoteIndex>& degrees, std::size_t i)
{
    // The modulo wraps past the top degree: in a major scale from 0, the step from degree 6 (11)
    // to degree 0 is Mod12(0 - 11) = 1.
    const int step = Mod12(degrees[(i + 1) % degrees.size()] - degrees[i % degrees.size()]);
    return step == 0 ? kOctave : step;
}

// The widest span, in semitones, of `count` consecutive notes of the scale.
int WidestRun(const std::vector<int>& steps, int count)
{
    // count notes span count - 1 steps. Major-scale steps 2 2 1 2 2 2 1 give a widest span of 4
    // for count 3 and 6 for count 4.
    int widest = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        int span = 0;
        for (int k = 0; k + 1 < count; ++k)
            span += steps[(i + static_cast<std::size_t>(k)) % steps.size()];
        widest = std::max(widest, span);
    }
    return widest;
}

// The fingers of one string's fretted notes (frets 1 and up, ascending): see the header's rule.
std::vector<int> StringFingers(const std::vector<int>& frets, std::optional<int> hand)
{
    std::vector<int> best;
    std::tuple<int, int, int, int, int> bestKey{};
    // Tries every index-finger fret b that keeps all the frets between b - 1 and b + 4; for frets
    // {5, 7, 9}, b is 5 or 6. The range is empty, and the throw below fires, when a string's frets
    // span more than six frets.
    for (int b = std::max(1, frets.back() - kHandFrets); b <= frets.front() + 1; ++b) {
        std::vector<int> fingers;
        int stretched = 0, littleStretched = 0, shared = 0;
        for (int f : frets) {
            // The clamp gives a stretched note the first or the little finger: with b = 6, fret 5
            // gets finger 1 and fret 9 gets finger 4.
            fingers.push_back(std::clamp(f - b + 1, 1, kHandFrets));
            stretched += (f == b - 1 || f == b + kHandFrets) ? 1 : 0;
            littleStretched += f == b + kHandFrets ? 1 : 0;
            if (fingers.size() > 1 && fingers.back() == fingers[fingers.size() - 2])
                ++shared;
        }
        // Keys compare in order: fewest stretches, fewest neighbouring frets sharing a finger,
        // fewest little-finger stretches, nearest the hand, then the higher b. For {5, 7, 9}, b =
        // 5 stretches the little finger to 9, while b = 6 stretches the index back to 5. So b = 6
        // wins, with fingers 1, 2, 4.
        const std::tuple<int, int, int, int, int> key{stretched, shared, littleStretched,
                                                      hand ? std::abs(b - *hand) : 0, -b};
        if (best.empty() || key < bestKey) {
            best = std::move(fingers);
            bestKey = key;
        }
    }
    if (best.empty())
        throw std::logic_error("a string's notes span more frets than a hand reaches");
    return best;
}

// Fingers for every note of a position whose notes are sorted by string, then fret.
void Finger(std::vector<PositionNote>& notes, std::optional<int> hand)
{
    // Handles one string's run at a time, which needs the notes grouped by string as SortNotes
    // leaves them.
    for (std::size_t i = 0; i < notes.size();) {
        std::size_t end = i;
        std::vector<int> frets;
        for (; end < notes.size() && notes[end].string == notes[i].string; ++end)
            if (notes[end].fret > 0)
                frets.push_back(notes[end].fret);
        // A string with only open notes keeps the fingers its notes came with. Open notes beside
        // fretted ones get finger 0, and k walks the fingers in the same order frets was filled.
        if (!frets.empty()) {
            const std::vector<int> fingers = StringFingers(frets, hand);
            std::size_t k = 0;
            for (std::size_t j = i; j < end; ++j)
                notes[j].finger = notes[j].fret > 0 ? fingers[k++] : 0;
        }
        i = end;
    }
}

// The lowest string first, then each string's frets upwards.
void SortNotes(std::vector<PositionNote>& notes)
{
    // Swapping a and b on the string field sorts string numbers downward, so string 6 precedes
    // string 5, while frets on one string still run upward.
    std::sort(notes.begin(), notes.end(), [](const PositionNote& a, const PositionNote& b) {
        return std::tie(b.string, a.fret) < std::tie(a.string, b.fret);
    });
}

// Builds one pattern per degree, each starting that degree on the highest-numbered string at its
// lowest fret (0 to 11), which becomes the pattern's order. Each string then takes perString
// consecutive degrees, and the count carries on from string to string.
std::vector<Pattern> NotesPerStringPatterns(const std::vector<NoteIndex>& degrees, int perString,
                                            std::span<const int> pitches)
{
    const int strings = static_cast<int>(pitches.size());
    std::vector<Pattern> patterns;
    for (std::size_t k = 0; k < degrees.size(); ++k) {
        Pattern p;
        p.tonic = k == 0;
        std::size_t degree = k;
        int previousFirst = 0;
        for (int s = strings; s >= 1; --s) {
            const NoteIndex open = NoteOfPitch(pitches[static_cast<std::size_t>(s - 1)]);
            int fret = Mod12(degrees[degree % degrees.size()] - open);
            if (s == strings) {
                p.order = fret;
            } else {
                // The next string's first note is the copy of its note within six frets below or
                // five above the previous string's first note. Previous 3 and fret 10 give up 7,
                // so the fret becomes -2, below the nut; MakePosition's octave shifts later bring
                // such cells onto the board or drop them.
                const int up = Mod12(fret - previousFirst);
                fret = previousFirst + (up < kOctave / 2 ? up : up - kOctave);
            }
            previousFirst = fret;
            for (int n = 0; n < perString; ++n) {
                p.cells.push_back({s, fret});
                // Frets may pass 11 here; only placement bounds them.
                fret += StepAbove(degrees, degree);
                ++degree;
            }
        }
        patterns.push_back(std::move(p));
    }
    return patterns;
}

// The chord a CAGED box is built round: see the header.
Chord ChordOfKey(NoteIndex key, NoteSet offsets)
{
    // For a seven-note scale, picks the triad stacked in thirds on the key (offsets 0, steps[2]
    // and steps[4]) when the catalogue has that type; the major scale gives {0, 4, 7}.
    const std::vector<int> steps = offsets.Members();
    const auto& catalogue = ChordCatalogue();
    const auto typeWith = [&](NoteSet tones) -> std::optional<ChordTypeIndex> {
        for (ChordTypeIndex t = 0; t < kChordTypeCount; ++t)
            if (catalogue[static_cast<std::size_t>(t)].tones == tones)
                return t;
        return std::nullopt;
    };
    if (steps.size() == 7)
        if (const auto t = typeWith(NoteSet{0, steps[2], steps[4]}))
            return {key, *t, key};
    // Otherwise picks the first triad in catalogue order whose tones all lie in the scale, and
    // failing that the type with the empty suffix.
    for (ChordTypeIndex t = 0; t < kChordTypeCount; ++t) {
        const ChordType& type = catalogue[static_cast<std::size_t>(t)];
        if (type.family == ChordFamily::Triad && type.tones.IsSubsetOf(offsets))
            return {key, t, key};
    }
    return {key, *FindChordType(""), key};
}

// Every scale note within frets [low, high] on strings of these pitches.
std::vector<Cell> WindowCells(int low, int high, const std::vector<NoteIndex>& degrees, std::span<const int> pitches)
{
    // Strings run from the highest number down and frets run upward, so the cells come out in the
    // order SortNotes gives.
    NoteSet scale;
    for (NoteIndex n : degrees)
        scale = scale.With(n);
    std::vector<Cell> cells;
    for (int s = static_cast<int>(pitches.size()); s >= 1; --s)
        for (int f = low; f <= high; ++f)
            if (scale.Contains(NoteOfPitch(pitches[static_cast<std::size_t>(s - 1)] + f)))
                cells.push_back({s, f});
    return cells;
}

std::vector<Pattern> CagedPatterns(NoteIndex key, NoteSet offsets, int transposition)
{
    // Worked out in standard tuning: a fret that sounds n in the transposed tuning sounds
    // n - transposition in standard tuning.
    const std::span<const int> standard = DesignedGuitar().Standard().pitches;
    // Tuned a whole step down, the transposition is -2, so key 5 is worked out as key 7 in
    // standard tuning. The frets carry over unchanged because every string moved by the same
    // amount.
    const NoteIndex standardKey = Mod12(key - transposition);
    const std::vector<NoteIndex> degrees = DegreeNotes(standardKey, offsets);
    NoteSet scale;
    for (NoteIndex n : degrees)
        scale = scale.With(n);
    const Chord chord = ChordOfKey(standardKey, offsets);
    const ShapeSearch search = ChordShapes(chord, standard);

    std::vector<Pattern> patterns;
    for (char form : {'C', 'A', 'G', 'E', 'D'}) {
        // The form's first fret and width give the slot that each box must cover.
        const FormStretch stretch = *CagedForm(form, chord.root);
        // The form: the first shape of its group at its place in the first octave, or an octave up;
        // with the group's own stretch, so that the boxes meet.
        const int slotLow = stretch.first, slotHigh = stretch.first + stretch.frets - 1;
        int low = slotLow, high = slotHigh;
        // Only a shape group starting exactly at the slot, or an octave above it, counts. When
        // neither exists, low and high stay the slot.
        for (int octave : {0, kOctave}) {
            const auto group = std::find_if(search.groups.begin(), search.groups.end(), [&](const ShapeGroup& g) {
                return g.form == form && g.first == stretch.first + octave && !g.shapes.empty();
            });
            if (group == search.groups.end())
                continue;
            // Open strings count only in open position: elsewhere they ring apart from the hand.
            const ChordShape& shape = group->shapes.front();
            low = kLastFret, high = 0;
            // A shape an octave up is brought down by 12 so that its frets compare with the
            // slot's.
            for (int f : shape.frets)
                if (f > 0 || (f == 0 && shape.position == 0)) {
                    low = std::min(low, f - octave);
                    high = std::max(high, f - octave);
                }
            // Six frets at most: a shape reaching further than that beside its slot would need a
            // wider window than any tried below.
            if (std::max(high, slotHigh) - std::min(low, slotLow) + 1 <= kWidestRun) {
                low = std::min(low, slotLow);
                high = std::max(high, slotHigh);
            } else {
                low = slotLow, high = slotHigh;  // a shape far from its stretch: the stretch alone
            }
            break;
        }
        // The window: every scale pitch from its lowest note to its highest, then the fewest
        // pitches twice, the narrowest, the most notes, the lower.
        std::optional<std::tuple<int, int, int, int>> bestKey;
        std::pair<int, int> best;
        std::vector<Cell> bestCells;
        // Each window is 4 to 6 frets wide and starts where it still covers low to high. When low
        // to high is wider than the window, no start qualifies at that width.
        for (int width = kHandFrets; width <= kWidestRun; ++width)
            for (int a = high - width + 1; a <= low; ++a) {
                std::vector<Cell> cells = WindowCells(a, a + width - 1, degrees, standard);
                std::multiset<int> sounding;
                for (const Cell& c : cells)
                    sounding.insert(standard[static_cast<std::size_t>(c.string - 1)] + c.fret);
                if (sounding.empty())
                    continue;
                // Gapless means that every scale pitch between the lowest and highest sounding
                // pitch is present, so the box plays as one unbroken run.
                bool gapless = true;
                for (int pitch = *sounding.begin(); pitch <= *sounding.rbegin(); ++pitch)
                    gapless = gapless && (!scale.Contains(NoteOfPitch(pitch)) || sounding.count(pitch) > 0);
                if (!gapless)
                    continue;
                // Counts repeated pitches: {40, 45, 45, 50} gives 4 - 3 = 1.
                const int twice = static_cast<int>(sounding.size() - std::set<int>(sounding.begin(), sounding.end()).size());
                const std::tuple<int, int, int, int> key{twice, width, -static_cast<int>(cells.size()), a};
                if (!bestKey || key < *bestKey) {
                    bestKey = key;
                    best = {a, a + width - 1};
                    bestCells = std::move(cells);
                }
            }
        if (!bestKey) {  // not reached: five frets of standard tuning run through every pitch
            best = {low, high};
            bestCells = WindowCells(low, high, degrees, standard);
        }
        Pattern p;
        // The order comes from the span covered before the window search, so boxes sort by where
        // their chord shape sits.
        p.order = Mod12(low);
        // Numbering from the tonic starts at the E shape.
        p.tonic = form == 'E';
        p.name = std::string(1, form) + " shape";
        p.form = form;
        p.cells = std::move(bestCells);
        p.window = best;
        // A six-fret window has a stretch at each end, so the index finger sits one fret in:
        // window 5 to 10 puts the hand at 6.
        p.hand = best.first + (best.second - best.first + 1 == kWidestRun ? 1 : 0);
        patterns.push_back(std::move(p));
    }
    return patterns;
}

// Moves every cell by shift frets. A cell that lands below fret 0 or past lastFret is dropped and
// marks the placement as not whole.
Position MakePosition(const Pattern& p, int shift, int lastFret)
{
    Position position;
    position.name = p.name;
    position.form = p.form;
    for (const Cell& c : p.cells) {
        const int fret = c.fret + shift;
        if (fret < 0 || fret > lastFret)
            position.whole = false;
        else
            position.notes.push_back({c.string, fret, 0});
    }
    SortNotes(position.notes);
    if (p.window) {
        // A box reports its window clipped to the board; other patterns report the lowest and
        // highest notes kept.
        position.first = std::max(p.window->first + shift, 0);
        position.last = std::min(p.window->second + shift, lastFret);
    } else if (!position.notes.empty()) {
        const auto [lo, hi] = std::minmax_element(position.notes.begin(), position.notes.end(),
                                                  [](const PositionNote& a, const PositionNote& b) { return a.fret < b.fret; });
        position.first = lo->fret;
        position.last = hi->fret;
    }
    // Without a hand of its own, the hand rests at the position's lowest fretted fret.
    std::optional<int> hand = p.hand ? std::optional<int>(*p.hand + shift) : std::nullopt;
    // Acts only when the pattern has no hand, and leaves hand empty when every kept note is open.
    for (const PositionNote& n : position.notes)
        if (!p.hand && n.fret > 0)
            hand = std::min(hand.value_or(n.fret), n.fret);
    Finger(position.notes, hand);
    return position;
}

// Every placement of the patterns an octave apart that shows a note, numbered.
std::vector<Position> Placed(std::vector<Pattern> patterns, PositionNumbering numbering, int lastFret)
{
    // Numbers: up the neck from the first pattern the numbering names.
    std::vector<std::size_t> byOrder(patterns.size());
    for (std::size_t i = 0; i < byOrder.size(); ++i)
        byOrder[i] = i;
    // The stable sort keeps patterns with equal order in their built order.
    std::stable_sort(byOrder.begin(), byOrder.end(),
                     [&](std::size_t a, std::size_t b) { return patterns[a].order < patterns[b].order; });
    std::size_t start = 0;
    // The loop has no break, so with several tonic patterns the last in order wins. Numbering from
    // the lowest fret keeps start at 0, the pattern of lowest order.
    if (numbering == PositionNumbering::FromTonic)
        for (std::size_t i = 0; i < byOrder.size(); ++i)
            if (patterns[byOrder[i]].tonic)
                start = i;
    std::vector<int> numbers(patterns.size());
    // Numbers count from start and wrap. With five patterns and the tonic at sorted index 3, that
    // pattern is 1, index 4 is 2, index 0 is 3, and so on.
    for (std::size_t i = 0; i < byOrder.size(); ++i)
        numbers[byOrder[(start + i) % byOrder.size()]] = static_cast<int>(i) + 1;

    std::vector<Position> whole, cut;
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        Pattern& p = patterns[i];
        // Only unnamed patterns, the notes-per-string ones, take the numbered name; CAGED boxes
        // keep their shape name.
        if (p.name.empty())
            p.name = "Position " + std::to_string(numbers[i]);
        // Octave shifts run from -24 to past the last fret, so cells from far below the nut to
        // beyond the board are tried; shifts that leave no note are skipped.
        for (int shift = -2 * kOctave; shift <= lastFret + kOctave; shift += kOctave) {
            Position position = MakePosition(p, shift, lastFret);
            if (position.notes.empty())
                continue;
            position.number = numbers[i];
            (position.whole ? whole : cut).push_back(std::move(position));
        }
    }
    // Cut placements with the most notes first, each kept only for a note nothing kept holds.
    std::stable_sort(cut.begin(), cut.end(),
                     [](const Position& a, const Position& b) { return a.notes.size() > b.notes.size(); });
    // Every whole placement stays, and held starts with their notes. A cut placement is added only
    // when one of its notes is still missing, after which its notes count as held too.
    std::set<std::pair<int, int>> held;
    for (const Position& w : whole)
        for (const PositionNote& n : w.notes)
            held.insert({n.string, n.fret});
    for (Position& c : cut) {
        if (std::all_of(c.notes.begin(), c.notes.end(),
                        [&](const PositionNote& n) { return held.count({n.string, n.fret}) > 0; }))
            continue;
        for (const PositionNote& n : c.notes)
            held.insert({n.string, n.fret});
        whole.push_back(std::move(c));
    }
    return whole;
}

// Makes one position for every window of 4 + stretch frets that starts at fret 1 or above and ends
// by lastFret, numbered and named by its start fret. Stretch 1 on a 24-fret board gives 20
// windows, starting at frets 1 to 20.
std::vector<Position> Spans(const std::vector<NoteIndex>& degrees, std::span<const int> pitches, int stretch,
                            int lastFret)
{
    const int width = kHandFrets + stretch;
    std::vector<Position> positions;
    for (int fret = 1; fret + width - 1 <= lastFret; ++fret) {
        Position p;
        p.number = fret;
        p.name = "Position " + std::to_string(fret);
        // The window at fret 1 also takes in the open strings.
        p.first = fret == 1 ? 0 : fret;
        p.last = fret + width - 1;
        for (const Cell& c : WindowCells(p.first, p.last, degrees, pitches))
            p.notes.push_back({c.string, c.fret, 0});
        SortNotes(p.notes);
        // Same hand rule as the CAGED boxes: a six-fret window puts the index finger one fret in.
        Finger(p.notes, fret + (width == kWidestRun ? 1 : 0));
        positions.push_back(std::move(p));
    }
    return positions;
}

}  // namespace

// Starts the per-string count at 3 for seven notes, 2 for five, and otherwise half the notes
// rounded up, capped at 4. The count then drops while some run of that many scale notes would span
// more than six frets. The major scale keeps 3, since its widest three-note run is 4 semitones,
// five frets. An empty scale gives 0.
int NotesPerString(NoteSet offsets)
{
    const int count = offsets.Count();
    if (count == 0)
        return 0;
    const std::vector<NoteIndex> degrees = DegreeNotes(0, offsets);
    std::vector<int> steps;
    for (std::size_t i = 0; i < degrees.size(); ++i)
        steps.push_back(StepAbove(degrees, i));
    int perString = count == 7 ? 3 : count == 5 ? 2 : std::min(kHandFrets, (count + 1) / 2);
    while (perString > 1 && WidestRun(steps, perString) + 1 > kWidestRun)
        --perString;
    return perString;
}

// Returns the shift that moves every standard open pitch onto these, when it is the same on every
// string: each string a semitone lower gives -1. A different string count, or strings moved by
// different amounts, gives no value.
std::optional<int> StandardTransposition(std::span<const int> openPitches)
{
    const std::span<const int> standard = DesignedGuitar().Standard().pitches;
    if (openPitches.size() != standard.size())
        return std::nullopt;
    const int shift = openPitches[0] - standard[0];
    for (std::size_t s = 1; s < standard.size(); ++s)
        if (openPitches[s] - standard[s] != shift)
            return std::nullopt;
    return shift;
}

PositionSearch ScalePositions(NoteIndex key, NoteSet offsets, std::span<const int> openPitches,
                              const PositionOptions& options)
{
    // Range checks throw before any search, whereas an empty scale comes back with a reason and no
    // positions.
    if (options.stretch < 0 || options.stretch > kMostStretch)
        throw std::invalid_argument("a stretch is 0 to 2 frets");
    if (options.lastFret < kOctave || options.lastFret > kLastFret)
        throw std::invalid_argument("the last fret is 12 to 24");
    PositionSearch search;
    if (offsets.Empty()) {
        search.reason = "the scale has no notes";
        return search;
    }
    const std::vector<NoteIndex> degrees = DegreeNotes(key, offsets);
    switch (options.system) {
    case PositionSystem::NotesPerString:
        search.notesPerString = NotesPerString(offsets);
        search.positions = Placed(NotesPerStringPatterns(degrees, search.notesPerString, openPitches),
                                  options.numbering, options.lastFret);
        // patterns counts shapes before octave placement, so it can differ from the number of
        // positions.
        search.patterns = static_cast<int>(degrees.size());
        break;
    case PositionSystem::Caged: {
        const auto transposition = StandardTransposition(openPitches);
        if (!transposition) {
            // Only a tuning that is standard tuning moved as a whole can borrow the
            // standard-tuning chord forms; the reason names which condition failed.
            search.reason = openPitches.size() != kStringCount
                                ? "CAGED boxes follow the six-string guitar's chord forms, and these are " +
                                      std::to_string(openPitches.size()) + " strings"
                                : "CAGED boxes follow the guitar's chord forms in standard tuning, and this tuning "
                                  "is not standard tuning moved up or down";
            return search;
        }
        search.positions = Placed(CagedPatterns(key, offsets, *transposition), options.numbering, options.lastFret);
        search.patterns = 5;
        break;
    }
    case PositionSystem::Span:
        search.positions = Spans(degrees, openPitches, options.stretch, options.lastFret);
        search.patterns = static_cast<int>(search.positions.size());
        break;
    }
    // The sort is stable, so positions with the same first fret and number keep the order Placed
    // or Spans gave them.
    std::stable_sort(search.positions.begin(), search.positions.end(), [](const Position& a, const Position& b) {
        return std::tie(a.first, a.number) < std::tie(b.first, b.number);
    });
    return search;
}

// Returns the notes of a that b also holds at the same string and fret, in a's order and with a's
// fingers.
std::vector<PositionNote> SharedNotes(const Position& a, const Position& b)
{
    std::vector<PositionNote> shared;
    for (const PositionNote& n : a.notes)
        if (std::any_of(b.notes.begin(), b.notes.end(),
                        [&n](const PositionNote& m) { return m.string == n.string && m.fret == n.fret; }))
            shared.push_back(n);
    return shared;
}

namespace {
// Each word must be lowercase, since SameIgnoringCase lowers only its first argument.
constexpr std::array<std::pair<PositionSystem, std::string_view>, 3> kSystemWords = {
    {{PositionSystem::NotesPerString, "nps"}, {PositionSystem::Caged, "caged"}, {PositionSystem::Span, "span"}}};
constexpr std::array<std::pair<PositionNumbering, std::string_view>, 2> kNumberingWords = {
    {{PositionNumbering::FromTonic, "tonic"}, {PositionNumbering::FromLowestFret, "lowest"}}};

// Only x is lowered, so b must already be lowercase; the lengths must match exactly.
bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return std::tolower(static_cast<unsigned char>(x)) == y; });
}
}  // namespace

// A value missing from the table gives an empty view.
std::string_view PositionSystemWord(PositionSystem system)
{
    for (const auto& [s, word] : kSystemWords)
        if (s == system)
            return word;
    return {};
}

std::optional<PositionSystem> ParsePositionSystem(std::string_view word)
{
    for (const auto& [s, w] : kSystemWords)
        if (SameIgnoringCase(word, w))
            return s;
    return std::nullopt;
}

std::string_view NumberingWord(PositionNumbering numbering)
{
    for (const auto& [n, word] : kNumberingWords)
        if (n == numbering)
            return word;
    return {};
}

std::optional<PositionNumbering> ParseNumbering(std::string_view word)
{
    for (const auto& [n, w] : kNumberingWords)
        if (SameIgnoringCase(word, w))
            return n;
    return std::nullopt;
}

}  // namespace fretloom::music
