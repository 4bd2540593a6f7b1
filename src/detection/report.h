#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// Matching one scale against the selected offsets, and the report line that shows the result.
namespace fretloom::detection {

struct ScaleMatch {
    int hits = 0;     // in the scale and selected
    int missing = 0;  // in the scale, not selected
    int extra = 0;    // selected, not in the scale
    int size = 0;     // in the scale
    std::uint8_t percent = 0;
};

// Counts offsets 0..11 of scale against selected; percent is filled only when extra is 0.
ScaleMatch MatchScale(const std::array<bool, 12>& scale, const std::array<bool, 12>& selected);

// hits * 100 / size to the nearest whole number, halves to the even neighbour (1 of 8 gives 12).
std::uint8_t RoundPercent(int hits, int size);

// " <name>: Hits = <h>  Missing = <m>  Match <p>%"
std::string ReportLine(std::string_view reportName, int hits, int missing, int percent);

}  // namespace fretloom::detection
