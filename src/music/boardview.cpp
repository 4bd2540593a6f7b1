#include "music/boardview.h"

#include <array>

#include "music/catalogue.h"
#include "music/notes.h"

namespace fretloom::music {

namespace {

constexpr std::array<std::string_view, 3> kLabelsNames = {"notes", "intervals", "degrees"};

constexpr std::array<std::string_view, kNoteCount> kIntervalLabels = {"R",  "m2", "M2", "m3", "M3", "P4",
                                                                      "TT", "P5", "m6", "M6", "m7", "M7"};
constexpr std::array<std::string_view, kNoteCount> kDegreeLabels = {"1",  "b2", "2",  "b3", "3",  "4",
                                                                    "b5", "5",  "b6", "6",  "b7", "7"};

// Two fifths of every channel: faint on the black board yet readable. Scaling the three channels
// alike keeps their proportions, and so the hue and the saturation.
constexpr std::uint32_t kDimNumerator = 2;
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
    return {};
}

std::string LabelsCaption(Labels labels, NoteIndex reference, bool sharp, NameSystem system)
{
    if (labels == Labels::NoteNames)
        return {};
    return (labels == Labels::Intervals ? "Intervals from " : "Degrees from ") +
           std::string(NoteName(reference, sharp, system));
}

std::optional<NoteIndex> LabelReference(int key, int scale, int tonic)
{
    if (scale >= kFirstNamedScale && IsScaleIndex(scale) && IsNote(key))
        return key;
    return IsNote(tonic) ? std::optional<NoteIndex>(tonic) : std::nullopt;
}

std::uint32_t DimmedColour(std::uint32_t colour)
{
    std::uint32_t dimmed = 0;
    for (int shift : {0, 8, 16}) {
        const std::uint32_t channel = (colour >> shift) & 0xFFu;
        dimmed |= (channel * kDimNumerator / kDimDenominator) << shift;
    }
    return dimmed;
}

}  // namespace fretloom::music
