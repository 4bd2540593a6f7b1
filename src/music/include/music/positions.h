#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "music/notes.h"
#include "music/noteset.h"

// Scale positions: where the hand plays a scale, one stretch of the neck at a time, on any fretted
// instrument given its strings' open pitches (string 1, the top row, first). Three systems:
//
// Notes per string. Every string holds the same number of consecutive scale notes, the scale
// running up from the lowest string (the board's bottom row, whatever its pitch) to string 1:
// three for seven-note scales and two for five-note ones, as players learn them; other sizes take
// half their notes rounded up, at most four (six notes three, eight and twelve four, three or four
// notes two). A count is lowered while some run of that many scale notes would span more than six
// frets, the most a hand reaches with a stretch at each end (NotesPerString). There is one pattern
// for each scale note: pattern k starts on the k-th scale note of the lowest string, at its first
// fret from the nut (0 to 11). On each string above, the first note lies at the fret nearest the
// first note of the string below (the lower fret at six frets either way), and the string's
// notes follow it upwards.
//
// CAGED. In the guitar's standard tuning and its transpositions (all six strings moved by the same
// interval, such as Down One Step), a box round each of the C, A, G, E and D forms of the key's
// chord: the triad the scale stacks on its key for a seven-note scale, else the first triad of
// the chord catalogue on the key that lies in the scale, else the major triad. The form is the
// first shape of its group in ChordShapes (shapes.h), its open strings left out unless it is in
// open position, where the hand meets them. The box holds every scale note within a window of frets
// that contains the form and its group's stretch of the neck (up to the next form, so that the boxes
// meet; the stretch alone where a form lies too far from it): the window whose notes run up the
// scale without a gap,
// with the fewest pitches played twice, then the narrowest (4 to 6 frets), then the one with the
// most notes, then the lower. Other tunings and instruments have no CAGED boxes, since the forms
// are the guitar's standard-tuning chord shapes; the search says why.
//
// Fixed span. One position per fret the index finger rests on, 1 up to the last fret the span
// allows: every scale note within 4 + stretch frets from that fret (one finger per fret, and with
// a stretch of 1 or 2 the little finger reaches a fret further up, with 2 the index one fret down
// as well). Position 1 holds the open strings too.
//
// Patterns of the first two systems repeat every twelve frets: each is placed in every octave
// that shows one of its notes between the nut and the last fret. A placement the nut or the last
// fret cuts short is kept only where it holds a note that no whole placement holds, nor a cut one
// kept before it (those with more notes first).
//
// Fingers. An open string takes no finger (0). On each string the hand rests with its index at a
// base fret b, one finger per fret: a note at fret f takes finger f - b + 1, from 1 to 4. A stretch
// reaches one fret past the hand: the index back to b - 1 or the little finger up to b + 4, so a
// string's notes lie within six frets and its fingers never go down as the frets go up; a finger
// plays two neighbouring frets only at a stretch. Each string takes the base that stretches for
// the fewest notes, then gives the fewest notes the finger of a neighbour, then stretches the
// index back rather than the little finger up (the wider stretch is between index and middle
// finger), then lies nearest the position's hand (a box's or a span's first fret, one fret higher
// for a six-fret window; a notes-per-string position's lowest fretted fret), then is the higher.
//
// Numbering, the user's choice. From the tonic (the default): position 1 is the pattern that
// starts on the key on the lowest string, and for CAGED the E form's box, whose chord has its root
// on the lowest string under the index; the others follow up the neck. So a pattern keeps its
// number in every key, as teachers number them: box 1 of the minor pentatonic is the same shape
// in A as in E. From the lowest fret: position 1 is the pattern nearest the nut, which renumbers
// the patterns whenever the key moves. Fixed spans are always numbered by their fret, as a
// classical "fifth position" is, whatever the choice.
namespace fretloom::music {

enum class PositionSystem : std::uint8_t { NotesPerString, Caged, Span };
enum class PositionNumbering : std::uint8_t { FromTonic, FromLowestFret };

inline constexpr int kMostStretch = 2;

struct PositionOptions {
    PositionSystem system = PositionSystem::NotesPerString;
    PositionNumbering numbering = PositionNumbering::FromTonic;
    int stretch = 0;  // the fixed span's frets beyond four, 0 to kMostStretch
    int lastFret = kLastFret;
};

struct PositionNote {
    int string = 0;  // 1 = string 1, the top row
    int fret = 0;
    int finger = 0;  // 0 for an open string, else 1 (index) to 4 (little finger)
    bool operator==(const PositionNote&) const = default;
};

struct Position {
    int number = 0;    // 1 to PositionSearch::patterns; a pattern's placements share it
    std::string name;  // "Position 3"; "E shape" for a CAGED box
    char form = 0;     // 'C', 'A', 'G', 'E' or 'D' for a CAGED box; 0 otherwise
    int first = 0;     // the frets it spans, both included: a box's or a span's window, else
    int last = 0;      // the lowest and highest of its notes; within 0 .. lastFret
    bool whole = true; // false where the nut or the last fret cuts the pattern short
    std::vector<PositionNote> notes;  // the lowest string first; on a string, frets upwards
    bool operator==(const Position&) const = default;
};

struct PositionSearch {
    std::vector<Position> positions;  // up the neck: by first fret, then by number
    int patterns = 0;                 // how many numbers the positions use
    int notesPerString = 0;           // the notes-per-string system's count; 0 for the others
    std::string reason;               // why there are no positions; empty when there are
};

// How many notes each string holds in the notes-per-string system for a scale of these offsets;
// 0 for no notes.
int NotesPerString(NoteSet offsets);

// The semitones every string lies above the guitar's standard tuning when all six do alike: 0 in
// standard tuning, -2 in Down One Step; none for any other strings.
std::optional<int> StandardTransposition(std::span<const int> openPitches);

// The positions of the scale of these offsets on key. Throws std::invalid_argument for a stretch
// outside 0 .. kMostStretch or a last fret outside 12 .. kLastFret.
PositionSearch ScalePositions(NoteIndex key, NoteSet offsets, std::span<const int> openPitches,
                              const PositionOptions& options = {});

// The notes two positions share (the same string and fret), as a holds them: where neighbouring
// positions overlap.
std::vector<PositionNote> SharedNotes(const Position& a, const Position& b);

// The command line's words for the systems and numberings: "nps", "caged", "span"; "tonic",
// "lowest". None for any other word.
std::string_view PositionSystemWord(PositionSystem system);
std::optional<PositionSystem> ParsePositionSystem(std::string_view word);
std::string_view NumberingWord(PositionNumbering numbering);
std::optional<PositionNumbering> ParseNumbering(std::string_view word);

}  // namespace fretloom::music
