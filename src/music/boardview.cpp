/*
 * Decides how a fretboard is labelled and shaded: note names, intervals or degrees relative to a
 * reference note, and which positions are dimmed for the fret window or a chord overlay. The label
 * names and labels come from fixed tables indexed by enum value or by the semitone difference
 * between two notes. Overlay checks and captions take a ChordOverlay's root, tones, optional scale
 * and optional shape. A shape is read from compact fret text, and a dimmed position's colour is
 * scaled toward black.
 */
#include "music/boardview.h"

#include <algorithm>
#include <array>

#include "music/catalogue.h"
#include "music/notes.h"
#include "music/shapes.h"

namespace fretloom::music {

namespace {

// Indexed by the Labels value, so these names must stay in the order of the Labels enumerators.
constexpr std::array<std::string_view, 3> kLabelsNames = {"notes", "intervals", "degrees"};

constexpr std::array<std::string_view, kNoteCount> kIntervalLabels = {"R",  "m2", "M2", "m3", "M3", "P4",
                                                                      "TT", "P5", "m6", "M6", "m7", "M7"};
constexpr std::array<std::string_view, kNoteCount> kDegreeLabels = {"1",  "b2", "2",  "b3", "3",  "4",
                                                                    "b5", "5",  "b6", "6",  "b7", "7"};

// Two fifths of every channel: faint on the black board yet readable. Scaling the three channels
// alike keeps their proportions, and so the hue and the saturation.
constexpr std::uint32_t kDimNumerator = 2;
// Each channel is multiplied by 2 and then divided by 5, rounding down.
constexpr std::uint32_t kDimDenominator = 5;

}  // namespace

std::string_view LabelsName(Labels labels) { return kLabelsNames[static_cast<std::size_t>(labels)]; }

std::optional<Labels> ParseLabels(std::string_view name)
{
    for (std::size_t i = 0; i < kLabelsNames.size(); ++i)
        if (kLabelsNames[i] == name)
            return static_cast<Labels>(i);
    return std::nullopt;
}

// The difference is reduced with Mod12 before it indexes the table, so a difference of 7 picks P5
// and 0 picks R.
std::string_view IntervalLabel(int semitones) { return kIntervalLabels[static_cast<std::size_t>(Mod12(semitones))]; }

std::string_view DegreeLabel(int semitones) { return kDegreeLabels[static_cast<std::size_t>(Mod12(semitones))]; }

std::string_view RelativeLabel(Labels labels, NoteIndex note, NoteIndex reference)
{
    switch (labels) {
    case Labels::Intervals:
        return IntervalLabel(note - reference);
    case Labels::Degrees:
        return DegreeLabel(note - reference);
    case Labels::NoteNames:
        break;
    }
    // Note names carry no relative label, so they give an empty view.
    return {};
}

std::string LabelsCaption(Labels labels, NoteIndex reference, bool sharp, NameSystem system)
{
    if (labels == Labels::NoteNames)
        return {};
    // For example, a degrees view with reference C gives "Degrees from C".
    return (labels == Labels::Intervals ? "Intervals from " : "Degrees from ") +
           std::string(NoteName(reference, sharp, system));
}

std::optional<NoteIndex> LabelReference(int key, int scale, int tonic)
{
    // A shown scale's key takes priority over the tonic, and a tonic that is not a note gives no
    // reference.
    if (const auto shown = ShownScaleOf(key, scale))
        return shown->key;
    return IsNote(tonic) ? std::optional<NoteIndex>(tonic) : std::nullopt;
}

std::optional<NoteIndex> LabelReference(const BoardView& view, int key, int scale, int tonic)
{
    // A chord overlay takes priority, so its root labels the board even when a scale is shown.
    if (view.chord)
        return view.chord->root;
    return LabelReference(key, scale, tonic);
}

bool IsChordOverlay(const ChordOverlay& chord, int strings)
{
    // The root must be a note and one of the chord's tones, and any scale given must be one that
    // can be shown.
    if (!IsNote(chord.root) || !chord.tones.Contains(chord.root))
        return false;
    if (chord.scale && !ShownScaleOf(chord.scale->key, chord.scale->scale))
        return false;
    if (chord.shape.empty())
        return true;
    // A shape must have one entry for each string, each one muted or a fret from 0 through
    // kLastFret.
    return static_cast<int>(chord.shape.size()) == strings &&
           std::all_of(chord.shape.begin(), chord.shape.end(),
                       [](int f) { return f == kMuted || (f >= 0 && f <= kLastFret); });
}

Dimming DimmingOf(const BoardView& view, int string, int fret, NoteIndex note)
{
    // The fret window is tested first, so a position outside it is never reported for its chord
    // role.
    if (!InFretWindow(view.fretWindow, fret))
        return Dimming::OutsideFretWindow;
    if (!view.chord || !view.dimOutsideChord)
        return Dimming::None;
    if (!view.chord->tones.Contains(note))
        return Dimming::NotChordTone;
    const std::vector<int>& shape = view.chord->shape;
    // Strings are numbered from 1, so string n reads shape[n - 1]; a string outside the shape
    // counts as off it.
    if (!shape.empty() && (string < 1 || string > static_cast<int>(shape.size()) ||
                           shape[static_cast<std::size_t>(string - 1)] != fret))
        return Dimming::OffShape;
    return Dimming::None;
}

std::string ChordOverlayCaption(std::string_view symbol, std::string_view keyName, std::string_view scaleName,
                                const std::vector<int>& shape)
{
    // For example "Am" with no shape, key "C" and scale "major" gives "Chord tones of Am in C
    // major".
    std::string text = shape.empty() ? "Chord tones of " + std::string(symbol)
                                     : std::string(symbol) + " shape " + CompactFrets(shape);
    // The scale part is added only when both the key name and the scale name are present.
    if (!keyName.empty() && !scaleName.empty())
        text += " in " + std::string(keyName) + " " + std::string(scaleName);
    return text;
}

std::string ChordOverlayCaption(const ChordOverlay& chord, bool sharp, NameSystem system)
{
    if (!chord.scale)
        return ChordOverlayCaption(chord.symbol, {}, {}, chord.shape);
    return ChordOverlayCaption(chord.symbol, NoteName(chord.scale->key, sharp, system), Scale(chord.scale->scale).listName,
                               chord.shape);
}

std::optional<std::vector<int>> ParseCompactFrets(std::string_view text)
{
    // One character a string, or with a fret above 9 the frets apart, the lowest string first.
    std::vector<std::string_view> tokens;
    if (text.find('-') == std::string_view::npos) {
        for (std::size_t i = 0; i < text.size(); ++i)
            tokens.push_back(text.substr(i, 1));
    } else {
        for (std::size_t start = 0;;) {
            const std::size_t dash = text.find('-', start);
            // With no dash left, substr gets npos and takes the rest of the text.
            tokens.push_back(text.substr(start, dash == std::string_view::npos ? dash : dash - start));
            if (dash == std::string_view::npos)
                break;
            start = dash + 1;
        }
    }
    // Empty text gives no tokens and is rejected.
    if (tokens.empty())
        return std::nullopt;
    std::vector<int> frets;
    // Tokens are read from the last one back, so "x32010" becomes {0, 1, 0, 2, 3, kMuted} and
    // "10-12-x" becomes {kMuted, 12, 10}.
    for (auto t = tokens.rbegin(); t != tokens.rend(); ++t) {
        if (*t == "x" || *t == "X") {
            frets.push_back(kMuted);
            continue;
        }
        // An empty token, as around a stray dash, or one of three or more digits is rejected, so
        // frets run from 0 to 99.
        if (t->empty() || t->size() > 2 || !std::all_of(t->begin(), t->end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        int fret = 0;
        for (char c : *t)
            fret = fret * 10 + (c - '0');
        frets.push_back(fret);
    }
    return frets;
}

std::uint32_t DimmedColour(std::uint32_t colour)
{
    std::uint32_t dimmed = 0;
    // Only the low three bytes are scaled; any bits above them come out zero.
    for (int shift : {0, 8, 16}) {
        const std::uint32_t channel = (colour >> shift) & 0xFFu;
        // For example 0xFF8040 becomes 0x663319: 255 to 102, 128 to 51 and 64 to 25.
        dimmed |= (channel * kDimNumerator / kDimDenominator) << shift;
    }
    return dimmed;
}

}  // namespace fretloom::music
