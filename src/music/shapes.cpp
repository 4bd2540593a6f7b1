/*
 * Finds chord voicings, a fret or a mute per string, by a depth-first search over the strings for
 * each hand position up the neck. It keeps the voicings that sound every required note with the
 * bass lowest and fit the stretch and finger limits of ShapeOptions. ChordShapes runs a Search,
 * sorts the shapes and groups them into stretches of the neck: CAGED shapes when the open pitches
 * are standard tuning, otherwise one group per position. ShapeFingers counts fingers with a barre
 * at the lowest fretted fret, and the remaining functions convert between tunings, open pitches,
 * strummed pitches and compact fret text.
 */
#include "music/shapes.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "music/pitch.h"

namespace fretloom::music {

namespace {

// The open chords whose shapes the CAGED forms move up the neck, in the order they follow each other
// upwards: each next form's root lies as many frets higher as the first form spans.
struct Form {
    std::string_view name;
    NoteIndex openRoot;  // the root of the open chord: the form sits at fret 0 for it
    int span;            // frets up to the next form
};
// From C to A: Mod12(4 - 1) = 3, the C form's span, so for any root the A form starts three frets
// above the C form.
constexpr std::array<Form, 5> kForms = {{{"C", 4, 3}, {"A", 1, 2}, {"G", 11, 3}, {"E", 8, 2}, {"D", 6, 2}}};

// Checked at compile time: each form's span must equal the distance to the next form's root,
// wrapping from D back to C, and the five spans must add up to twelve. The forms therefore tile an
// octave with no gap or overlap, which SlotOf relies on.
static_assert([] {
    int total = 0;
    for (std::size_t i = 0; i < kForms.size(); ++i) {
        const Form& next = kForms[(i + 1) % kForms.size()];
        if (Mod12(kForms[i].openRoot - next.openRoot) != kForms[i].span)
            return false;
        total += kForms[i].span;
    }
    return total == kNoteCount;
}());

// A named stretch of frets; form holds the CAGED letter, or 0 outside CAGED.
struct Slot {
    std::string name;
    char form;
    int first;
    int last;
};

// The stretch of the neck that position lies in, for a chord on root.
Slot SlotOf(int position, NoteIndex root, bool caged, int lastFret)
{
    // Outside standard tuning each position is its own one-fret slot named by its number, with
    // fret 0 called open position.
    if (!caged)
        return {position == 0 ? std::string("Open position") : "Position " + std::to_string(position), 0, position,
                position};
    for (const Form& f : kForms) {
        const int base = Mod12(root - f.openRoot);  // where this form sits in the first octave
        // into is how far position lies above the form's start within an octave, so position 12
        // falls in the same form as position 0.
        const int into = Mod12(position - base);
        // For root C (4), the C form covers frets 0-2, A 3-4, G 5-7, E 8-9 and D 10-11. A slot can
        // start below 0 or end past lastFret, so both ends are clamped.
        if (into < f.span) {
            const int first = position - into;
            return {std::string(f.name) + " shape", f.name[0], std::max(first, 0), std::min(first + f.span - 1, lastFret)};
        }
    }
    return {};  // not reached: the forms cover all twelve frets
}

// Holds the search state for one chord on one set of open pitches; construct it and call Run once,
// since Run moves its results out. It keeps references to the pitch span and the options, which
// must outlive it.
class Search {
public:
    Search(const Chord& chord, std::span<const int> pitches, const ShapeOptions& options)
        : m_pitches(pitches), m_options(options), m_allowed(ChordNotes(chord)),
          m_required(RequiredNotes(chord)), m_bass(chord.bass), m_frets(pitches.size(), kMuted),
          m_candidates(pitches.size())
    {
    }

    std::vector<ChordShape> Run()
    {
        for (int position = 0; position <= m_options.lastFret; ++position) {
            m_position = position;
            // Above position 0, some string must have a candidate on the position's own fret,
            // since Check rejects shapes without one; position 0 is always searched.
            bool reachesPosition = position == 0;
            for (std::size_t s = 0; s < m_pitches.size(); ++s) {
                std::vector<int>& c = m_candidates[s];
                c.assign({kMuted});
                for (int fret = 0; fret <= m_options.lastFret; ++fret) {
                    // A string can sound open at every position, or on frets position to position
                    // + maxStretch - 1; at position 0 only open strings and mutes are candidates.
                    // Only frets whose note belongs to the chord are kept, after kMuted, which
                    // always comes first.
                    const bool reachable = fret == 0 || (position > 0 && fret >= position &&
                                                         fret < position + m_options.maxStretch);
                    if (reachable && m_allowed.Contains(NoteOfPitch(m_pitches[s] + fret))) {
                        c.push_back(fret);
                        reachesPosition = reachesPosition || fret == position;
                    }
                }
            }
            if (reachesPosition)
                Place(0, {});
        }
        return std::move(m_found);
    }

private:
    // What the strings placed so far sound.
    struct State {
        NoteSet notes;
        int strings = 0;
        int lowest = 0;           // the lowest pitch, once a string sounds
        int above = 0;            // strings fretted above the position: each takes its own finger
        bool atPosition = false;  // a string is fretted at the position
        bool ended = false;       // a muted string followed sounding ones
        bool open = false;        // an open string sounds
        int highest = 0;          // the highest fret
    };

    void Place(std::size_t s, const State& so)
    {
        const int left = static_cast<int>(m_pitches.size() - s);
        // Once a muted string has followed sounding ones, only further mutes are allowed, unless
        // innerMutes is set.
        const bool mayAdd = !so.ended || m_options.innerMutes;
        // Each remaining string adds at most one note and one sounding string, so a branch stops
        // when the missing notes outnumber the strings left or minStrings is out of reach.
        if ((m_required - so.notes).Count() > (mayAdd ? left : 0) || so.strings + (mayAdd ? left : 0) < m_options.minStrings)
            return;  // the strings left cannot complete the chord
        if (left == 0) {
            Check(so);
            return;
        }
        for (int fret : m_candidates[s]) {
            State next = so;
            if (fret == kMuted) {
                // Mutes before the first sounding string do not end the shape.
                next.ended = so.strings > 0;
            } else {
                if (!mayAdd)
                    continue;
                const int pitch = m_pitches[s] + fret;
                // Without unisons, a string may not repeat the exact pitch of the string placed
                // just before it; strings further apart may.
                if (!m_options.unisons && s > 0 && m_frets[s - 1] != kMuted && m_pitches[s - 1] + m_frets[s - 1] == pitch)
                    continue;
                next.open = so.open || fret == 0;
                next.highest = std::max(so.highest, fret);
                next.notes = so.notes.With(NoteOfPitch(pitch));
                next.lowest = so.strings == 0 ? pitch : std::min(so.lowest, pitch);
                ++next.strings;
                next.above += fret > m_position ? 1 : 0;
                next.atPosition = so.atPosition || (fret > 0 && fret == m_position);
                // One finger is kept for the frets at the position, so at most maxFingers - 1
                // strings may be fretted above it; Check then makes the exact count with
                // ShapeFingers.
                if (next.above + 1 > m_options.maxFingers)
                    continue;
            }
            m_frets[s] = fret;
            Place(s + 1, next);
        }
        // Leaves the string muted once all its candidates are tried.
        m_frets[s] = kMuted;
    }

    void Check(const State& so)
    {
        // Above position 0 a shape must fret the position itself, and the lowest sounding pitch
        // must be the chord's bass note.
        if ((m_position > 0 && !so.atPosition) || NoteOfPitch(so.lowest) != m_bass)
            return;
        const int fingers = ShapeFingers(m_frets);
        if (fingers > m_options.maxFingers)
            return;
        // Open strings with every finger near the nut: the hand is in open position.
        const bool openPosition = so.open && so.highest <= m_options.maxStretch;
        // A shape with an open string and no fret past maxStretch is recorded at position 0
        // instead of the position that found it.
        m_found.push_back({m_frets, openPosition ? 0 : m_position, so.strings, fingers});
    }

    // Open pitch of each string, in search order; not owned.
    std::span<const int> m_pitches;
    const ShapeOptions& m_options;
    NoteSet m_allowed;
    NoteSet m_required;
    NoteIndex m_bass;
    // The position Run is searching; Place and Check read it.
    int m_position = 0;
    // The fret or kMuted chosen for each string on the current branch; Check copies it into each
    // found shape.
    std::vector<int> m_frets;
    // Per string, the frets the current position allows, rebuilt by Run for each position.
    std::vector<std::vector<int>> m_candidates;
    std::vector<ChordShape> m_found;
};

}  // namespace

// Gives the fret where the form with that letter starts in the first octave for root, with its
// span; nullopt for a letter not among C, A, G, E and D.
std::optional<FormStretch> CagedForm(char form, NoteIndex root)
{
    for (const Form& f : kForms)
        if (f.name[0] == form)
            return FormStretch{Mod12(root - f.openRoot), f.span};
    return std::nullopt;
}

// String 1 goes to index 0, so the per-string vectors here run from string 1 up.
std::vector<int> OpenPitches(const Tuning& tuning)
{
    std::vector<int> pitches;
    for (int string = 1; string <= kStringCount; ++string)
        pitches.push_back(OpenPitch(string, tuning[static_cast<std::size_t>(string - 1)]));
    return pitches;
}

// Compares each string with StandardOpenPitch; a different string count is never standard.
bool IsStandardTuning(std::span<const int> openPitches)
{
    if (openPitches.size() != kStringCount)
        return false;
    for (int string = 1; string <= kStringCount; ++string)
        if (openPitches[static_cast<std::size_t>(string - 1)] != StandardOpenPitch(string))
            return false;
    return true;
}

// Counts one finger for a barre across the lowest fretted fret plus one for each string fretted
// higher, unless a string between the barre's outer strings holds a lower value. Frets 1 3 3 2 1 1
// have lowest 1 on indices 0, 4 and 5 with nothing lower between, so 6 - 3 + 1 = 4; open strings
// alone give 0.
int ShapeFingers(std::span<const int> frets)
{
    int fretted = 0, lowest = 0;
    for (int f : frets)
        if (f > 0) {
            lowest = fretted == 0 ? f : std::min(lowest, f);
            ++fretted;
        }
    if (fretted == 0)
        return 0;
    std::size_t first = frets.size(), last = 0;
    int atLowest = 0;
    for (std::size_t s = 0; s < frets.size(); ++s)
        if (frets[s] == lowest) {
            first = std::min(first, s);
            last = s;
            ++atLowest;
        }
    for (std::size_t s = first; s <= last; ++s)
        if (frets[s] < lowest)
            return fretted;  // an open or muted string under the barre: each string its own finger
    // The strings at the lowest fret share one finger; the others take one each.
    return fretted - atLowest + 1;
}

// Fails early when the chord needs more notes than there are strings; on failure, reason explains
// it and groups stay empty.
ShapeSearch ChordShapes(const Chord& chord, std::span<const int> openPitches, const ShapeOptions& options)
{
    ShapeSearch result;
    const int needed = RequiredNotes(chord).Count();
    if (needed > static_cast<int>(openPitches.size())) {
        result.reason = "it needs " + std::to_string(needed) + " different notes and there are only " +
                        std::to_string(openPitches.size()) + " strings";
        return result;
    }
    std::vector<ChordShape> shapes = Search(chord, openPitches, options).Run();
    if (shapes.empty()) {
        result.reason = "no hand holds its " + std::to_string(needed) + " notes with the bass lowest within " +
                        std::to_string(options.maxStretch) + " frets and " + std::to_string(options.maxFingers) +
                        " fingers";
        return result;
    }
    // Lowest position first, then more sounding strings (a and b trade places in that field), then
    // fewer fingers, then the frets themselves as the last tie-break.
    std::sort(shapes.begin(), shapes.end(), [](const ChordShape& a, const ChordShape& b) {
        return std::tie(a.position, b.strings, a.fingers, a.frets) < std::tie(b.position, a.strings, b.fingers, b.frets);
    });
    const bool caged = IsStandardTuning(openPitches);
    for (ChordShape& shape : shapes) {
        Slot slot = SlotOf(shape.position, chord.root, caged, options.lastFret);
        // Sorted by position, the shapes of one slot are adjacent, so a new group starts whenever
        // the slot's first fret changes.
        if (result.groups.empty() || result.groups.back().first != slot.first)
            result.groups.push_back({std::move(slot.name), slot.form, slot.first, slot.last, {}});
        result.groups.back().shapes.push_back(std::move(shape));
    }
    return result;
}

// Walks from the last string index to the first, skipping mutes, and covers only the shorter of
// the two spans; with pitches from OpenPitches this lists the strings from the highest-numbered
// down.
std::vector<int> StrumPitches(std::span<const int> frets, std::span<const int> openPitches)
{
    std::vector<int> pitches;
    for (std::size_t i = std::min(frets.size(), openPitches.size()); i-- > 0;)
        if (frets[i] != kMuted)
            pitches.push_back(openPitches[i] + frets[i]);
    return pitches;
}

// Writes the strings from the last index to the first, with x for a mute, so frets 0 1 0 2 3 x
// give "x32010". When any fret exceeds 9, dashes separate the strings, as in "x-10-12", so
// two-digit frets stay readable.
std::string CompactFrets(std::span<const int> frets)
{
    const bool wide = std::any_of(frets.begin(), frets.end(), [](int f) { return f > 9; });
    std::string text;
    for (auto f = frets.rbegin(); f != frets.rend(); ++f) {
        if (wide && !text.empty())
            text += '-';
        text += *f == kMuted ? std::string("x") : std::to_string(*f);
    }
    return text;
}

}  // namespace fretloom::music
