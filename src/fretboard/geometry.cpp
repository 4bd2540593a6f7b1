/*
 * Gives the fret column positions from a fixed 25-entry table, and places the 24 fret wires with
 * gaps that start at 817 twips and shrink by 20 per wire.
 */
#include "fretboard/geometry.h"

#include <cstdint>

namespace fretloom::fretboard {

namespace {

constexpr std::array<int, 25> kFretColumnLeft = {
    590,   1000,  1800,  2600,  3370,  4150,  4920,  5660,  6355,  7025,  7690,  8370, 8995,
    9580,  10175, 10730, 11280, 11820, 12315, 12790, 13270, 13720, 14130, 14560, 14940};

}  // namespace

// at() throws std::out_of_range for any fret outside 0..24.
int FretColumnLeft(int fret) { return kFretColumnLeft.at(static_cast<std::size_t>(fret)); }

void LayOutFretWires(std::array<app::PictureBox, 24>& imgFret)
{
    // 16-bit as the layout was designed; the largest value, 1500 + 24 * 817, fits.
    std::int16_t position = 1500;
    std::int16_t accumulated = 0;
    std::int16_t spacing = 817;
    std::int16_t reduction = 0;
    std::int16_t step = 20;
    for (auto& wire : imgFret) {
        // Because accumulated lags reduction by one step, the wires land at 1500, 2317, 3114 and
        // 3891, with gaps of 817, 797 and 777.
        wire.left = position - accumulated;
        position = static_cast<std::int16_t>(position + spacing);
        accumulated = static_cast<std::int16_t>(accumulated + reduction);
        reduction = static_cast<std::int16_t>(reduction + step);
    }
}

}  // namespace fretloom::fretboard
