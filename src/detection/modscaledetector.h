#pragma once

#include <array>

#include "music/catalogue.h"

namespace fretloom::app {
class frmMain;
}

namespace fretloom::detection {

// "Detect Scale": empties both captions and the printed lines, makes tonic-coloured markers
// ordinary selected ones, runs DetectScale, and colours the tonic when an outcome was named.
void RunDetection(app::frmMain& form);

// Reads the selection from slot 17 relative to the tonic, shows the results window and reports
// every catalogue scale containing it; names the last exact match or "No Perfect Match".
void DetectScale(app::frmMain& form);

// Tests one entry: prints its line when it contains every selected offset, and names it in both
// captions when it equals the selection.
void ReportScaleMatch(app::frmMain& form, const music::ScaleEntry& entry, const std::array<bool, 12>& selected);

}  // namespace fretloom::detection
