#pragma once

#include "app/controls.h"
#include "music/colouring.h"

// The marker colours are the only record of the selection; they are compared as exact numbers.
namespace fretloom::app {

inline constexpr Color ColorPlain = 0x00FFFFFF;     // white: not selected
inline constexpr Color ColorSelected = 0x000000FF;  // red: selected
inline constexpr Color ColorTonic = 0x00FF8080;     // light blue: selected, the key or tonic

constexpr Color ColorOf(music::Mark mark)
{
    switch (mark) {
    case music::Mark::Selected:
        return ColorSelected;
    case music::Mark::Tonic:
        return ColorTonic;
    case music::Mark::Plain:
        break;
    }
    return ColorPlain;
}

// The mark a marker's colour stands for, the inverse of ColorOf: detection counts every marker that
// is not white as selected.
constexpr music::Mark MarkOf(Color color)
{
    return color == ColorTonic ? music::Mark::Tonic : color == ColorPlain ? music::Mark::Plain : music::Mark::Selected;
}

}  // namespace fretloom::app
