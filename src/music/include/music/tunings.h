#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "music/noteset.h"

// The tuning presets, by their position in the tuning preset list.
namespace fretloom::music {

inline constexpr int kStringCount = 6;
inline constexpr int kPresetCount = 5;

inline constexpr int kCustomTuning = 0;  // changes nothing
inline constexpr int kStandardTuning = 1;
inline constexpr int kDownOneStep = 3;   // the tuning Fretloom starts in

using Tuning = std::array<NoteIndex, kStringCount>;  // string 1 (top row) first

// Names in list order; entry 0 is "Custom Tuning".
const std::array<std::string_view, kPresetCount>& TuningPresetNames();

// The six notes of preset p, or nothing for "Custom Tuning" and for positions outside the list.
std::optional<Tuning> TuningPreset(int p);

}  // namespace fretloom::music
