#pragma once

#include <array>

#include "app/controls.h"

// Where the pieces of the fretboard stand, in twips from the main window's top-left corner.
namespace fretloom::fretboard {

inline constexpr int kBoardTop = 5760;
inline constexpr int kBoardHeight = 2280;
inline constexpr int kFretNumberTop = 5400;
inline constexpr int kMarkerWidth = 300;
inline constexpr int kMarkerHeight = 255;
inline constexpr int kWireWidth = 90;
inline constexpr int kWireDesignLeft = 960;

// Parking Left for a marker whose note has no fret in its slot: right of the 15360-twip client area.
inline constexpr int OffBoardLeft = 16000;

// Left of the markers and the fret number of fret f, 0..24. A measured table, not a formula.
int FretColumnLeft(int fret);

// Top of string t's row (1 = top row .. 6 = bottom row).
constexpr int StringRowTop(int string) { return 5880 + 360 * (string - 1); }

// The string that marker slot s (0..17) lies on.
constexpr int StringOfSlot(int slot) { return 6 - slot / 3; }

// Top of the markers in slot s.
constexpr int SlotTop(int slot) { return 7680 - 360 * (slot / 3); }

// Sets the Left of the 24 fret wires: 817 twips apart at the nut, 20 less at each next fret.
void LayOutFretWires(std::array<app::PictureBox, 24>& imgFret);

}  // namespace fretloom::fretboard
