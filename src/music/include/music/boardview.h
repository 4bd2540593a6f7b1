#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "music/catalogue.h"
#include "music/fretboard.h"
#include "music/notes.h"
#include "music/noteset.h"

// How the board may be read besides as designed: what the markers say, which way round the board
// stands, which stretch of frets and which chord stand out. Positions are twips of the design, as in fretboard.h.
namespace fretloom::music {

enum class Labels : std::uint8_t { NoteNames, Intervals, Degrees };

// A stretch of frets, both ends included.
struct FretWindow {
    int first = 0;
    int last = 0;
    bool operator==(const FretWindow&) const = default;
};

inline constexpr int kFretWindowFewest = 4;
inline constexpr int kFretWindowMost = 7;

// A chord laid over the board: its tones stand out, and with a shape only the frets the hand holds.
struct ChordOverlay {
    NoteIndex root = 0;
    NoteSet tones;           // the root among them
    std::string symbol;      // "Dm7", as captions and board files name it
    std::vector<int> shape;  // string 1 first, -1 muted; empty for none, else one per string
    // The key and scale it was chosen from, for a chord of the key; none for a chord named from
    // the selected notes or a symbol.
    std::optional<ShownScale> scale = std::nullopt;
    bool operator==(const ChordOverlay&) const = default;
};

// Whether a chord stays over the board while shown is the named scale the board shows: a chord of
// the key belongs to its key and scale, and goes when they go (another key or scale, or "Custom
// Scale" once notes are picked by hand); any other chord stays until it is cleared.
constexpr bool KeepsChord(const ChordOverlay& chord, const std::optional<ShownScale>& shown)
{
    return !chord.scale || chord.scale == shown;
}

// Everything a board painter needs besides the form: all off is the board as designed.
struct BoardView {
    Labels labels = Labels::NoteNames;
    bool leftHanded = false;      // the nut and the headstock on the right
    bool lowStringOnTop = false;  // string 6 on the top row
    std::optional<FretWindow> fretWindow;  // none: nothing is dimmed
    std::optional<ChordOverlay> chord = std::nullopt;  // none: no chord is laid over the board
    bool dimOutsideChord = true;  // off: the chord names the labels' root but dims nothing
    NameSystem names = NameSystem::Letters;  // how notes are named wherever the window names them
    bool operator==(const BoardView&) const = default;
};

// Why a marker is drawn faint, if it is.
enum class Dimming : std::uint8_t { None, OutsideFretWindow, NotChordTone, OffShape };

// The word that stands for labels in preferences and board files: "notes", "intervals", "degrees".
std::string_view LabelsName(Labels labels);
// The labels a word of LabelsName stands for; none for any other word.
std::optional<Labels> ParseLabels(std::string_view name);

// "R", "m2" .. "M7" for 0..11 semitones above the reference; taken modulo 12.
std::string_view IntervalLabel(int semitones);
// "1", "b2" .. "7" for 0..11 semitones above the reference; taken modulo 12.
std::string_view DegreeLabel(int semitones);
// What a marker of note says under labels counted from reference; empty for NoteNames, whose
// caption is the form's own.
std::string_view RelativeLabel(Labels labels, NoteIndex note, NoteIndex reference);

// What names the labels' reference beside the board: "Intervals from A", "Degrees from F#"; empty
// for NoteNames. The reference is named in system.
std::string LabelsCaption(Labels labels, NoteIndex reference, bool sharp, NameSystem system = NameSystem::Letters);

// The note that intervals and degrees count from, given the list positions of the key, the scale
// and the tonic: the key while a named scale is shown with a key, otherwise the tonic; none when
// neither applies.
std::optional<NoteIndex> LabelReference(int key, int scale, int tonic);
// The same under view: the chord's root while a chord is laid over the board.
std::optional<NoteIndex> LabelReference(const BoardView& view, int key, int scale, int tonic);

// The width that Left-Handed mirrors across: the whole client area, so the board stays in place.
inline constexpr int kMirrorWidth = 15360;

// Left of a piece of the board that stands at left, width wide, as designed.
constexpr int ViewLeft(const BoardView& view, int left, int width)
{
    return view.leftHanded ? kMirrorWidth - left - width : left;
}

// The row (1 = top .. strings) on which string s of a board of that many strings stands.
constexpr int ViewRow(const BoardView& view, int string, int strings = kStringCount)
{
    return view.lowStringOnTop ? strings + 1 - string : string;
}

// Top of string s's markers and tuning list. The designed rows are not centred in the board's
// picture band, so rows trade places rather than being reflected across the band.
constexpr int ViewStringTop(const BoardView& view, int string, int strings = kStringCount)
{
    return StringRowTop(ViewRow(view, string, strings), strings);
}

// Top of a picture top..top + height inside the board band, turned top for bottom with the strings.
constexpr int ViewPictureTop(const BoardView& view, int top, int height, int strings = kStringCount)
{
    const BoardRows r = RowsOf(strings);
    return view.lowStringOnTop ? 2 * r.boardTop + r.boardHeight - top - height : top;
}

// True for a stretch of 4 to 7 frets within 0..24.
constexpr bool IsFretWindow(FretWindow w)
{
    const int frets = w.last - w.first + 1;
    return w.first >= 0 && w.last <= kLastFret && frets >= kFretWindowFewest && frets <= kFretWindowMost;
}

// Whether a marker at fret stands out: always without a window.
constexpr bool InFretWindow(const std::optional<FretWindow>& w, int fret)
{
    return !w || (fret >= w->first && fret <= w->last);
}

// True for an overlay whose tones hold its root and whose shape, if any, has a fret from 0 to 24
// or a mute for each of strings.
bool IsChordOverlay(const ChordOverlay& chord, int strings = kStringCount);

// Why the marker of note at string and fret is dimmed under view: outside the fret window first,
// then, while the chord dims, a note that is not a chord tone, then a fret the shape does not hold.
Dimming DimmingOf(const BoardView& view, int string, int fret, NoteIndex note);
// Whether that marker is drawn faint, on screen, on paper and in the terminal alike.
inline bool Dimmed(const BoardView& view, int string, int fret, NoteIndex note)
{
    return DimmingOf(view, string, fret, note) != Dimming::None;
}

// What names the overlay beside the board: "Chord tones of Dm7", "Dm7 shape xx0211" with a
// shape, and " in C Major (Ionian)" after it when a key and a scale's list name are given.
std::string ChordOverlayCaption(std::string_view symbol, std::string_view keyName, std::string_view scaleName,
                                const std::vector<int>& shape = {});
// The same for an overlay: the key and scale are named for a chord of the key, the key in system.
std::string ChordOverlayCaption(const ChordOverlay& chord, bool sharp, NameSystem system = NameSystem::Letters);

// The frets, string 1 first, of a shape written as CompactFrets writes it, the lowest string first
// ("x32010", "x-10-12-12-12-10"); none for any other text. Frets are not checked against the board.
std::optional<std::vector<int>> ParseCompactFrets(std::string_view text);

// The colour (&H00BBGGRR) a dimmed marker is drawn in: the same hue and
// saturation, darker, so that a dimmed selection still reads as selected.
std::uint32_t DimmedColour(std::uint32_t colour);

}  // namespace fretloom::music
