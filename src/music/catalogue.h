#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The 72 entries of the scale list: "Custom Scale" and the 71 named scales.
namespace fretloom::music {

using ScaleIndex = int;
using OffsetFlags = std::array<bool, 12>;  // flag d: d semitones above the key belong

inline constexpr int kScaleCount = 72;

struct ScaleEntry {
    std::string_view listName;    // as the scale list shows it
    std::string_view reportName;  // as detection reports name it
    std::uint16_t offsets;        // bit d set when offset d belongs

    OffsetFlags flags() const;
    int size() const;
};

// The whole catalogue in list order; entry 0 is "Custom Scale" with no offsets.
const std::array<ScaleEntry, kScaleCount>& ScaleCatalogue();

}  // namespace fretloom::music
