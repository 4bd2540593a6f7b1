#pragma once

#include "app/controls.h"

// The marker colours are the only record of the selection; they are compared as exact numbers.
namespace fretloom::selection {

inline constexpr app::Colour ColorPlain = 0x00FFFFFF;     // white: not selected
inline constexpr app::Colour ColorSelected = 0x000000FF;  // red: selected
inline constexpr app::Colour ColorTonic = 0x00FF8080;     // light blue: selected, the key or tonic

}  // namespace fretloom::selection
