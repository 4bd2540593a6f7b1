#include "music/tunings.h"

namespace fretloom::music {

namespace {

constexpr std::array<std::string_view, kPresetCount> kNames = {
    "Custom Tuning", "Standard", "Down One-Half Step", "Down One Step", "Dropped D"};

constexpr std::array<Tuning, kPresetCount> kTunings = {{
    {},                   // Custom Tuning: changes nothing
    {8, 3, 11, 6, 1, 8},  // E B G D A E
    {7, 2, 10, 5, 0, 7},  // Eb Bb Gb Db Ab Eb
    {6, 1, 9, 4, 11, 6},  // D A F C G D
    {8, 3, 11, 6, 1, 6},  // E B G D A D
}};

}  // namespace

const std::array<std::string_view, kPresetCount>& TuningPresetNames() { return kNames; }

std::optional<Tuning> TuningPreset(int p)
{
    if (p <= kCustomTuning || p >= kPresetCount)
        return std::nullopt;
    return kTunings[static_cast<std::size_t>(p)];
}

}  // namespace fretloom::music
