#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "music/noteset.h"

// The 72 entries of the scale list: "Custom Scale" and the 71 named scales.
namespace fretloom::music {

// A position in the scale list, 0 .. kScaleCount - 1.
using ScaleIndex = int;

inline constexpr int kScaleCount = 72;
inline constexpr ScaleIndex kCustomScale = 0;  // no offsets; shown while notes are chosen by hand
inline constexpr ScaleIndex kFirstNamedScale = 1;

struct ScaleEntry {
    std::string_view listName;    // as the scale list shows it
    std::string_view reportName;  // as detection reports name it
    NoteSet offsets;              // semitones above the key
};

// The whole catalogue in list order.
const std::array<ScaleEntry, kScaleCount>& ScaleCatalogue();

// Entry i; throws std::out_of_range outside the list.
const ScaleEntry& Scale(ScaleIndex i);

constexpr bool IsScaleIndex(int i) { return i >= 0 && i < kScaleCount; }

// A named scale shown with a key: what the board is coloured in while the key and scale lists show it.
struct ShownScale {
    NoteIndex key = 0;
    ScaleIndex scale = kFirstNamedScale;
    bool operator==(const ShownScale&) const = default;
};

// The one rule for "a named scale with a key", from the key and scale lists' entries: none while
// "Custom Scale" is shown, or either list shows nothing.
constexpr std::optional<ShownScale> ShownScaleOf(int key, int scale)
{
    if (scale >= kFirstNamedScale && IsScaleIndex(scale) && IsNote(key))
        return ShownScale{key, scale};
    return std::nullopt;
}

}  // namespace fretloom::music
