#pragma once

#include "music/detection.h"

namespace fretloom::app {

class frmMain;

// "Detect Scale": empties both captions and the printed lines, makes tonic-coloured markers
// ordinary selected ones, runs DetectScale, and colours the tonic when an outcome was named.
void RunDetection(frmMain& form);

// Reads the selection relative to the tonic, shows the results window and reports every catalogue
// scale containing it; names the last exact match or "No Perfect Match".
void DetectScale(frmMain& form);

// Prints one report row, and names its scale in both captions when nothing of it is missing.
void ReportScaleMatch(frmMain& form, const music::ReportRow& row);

}  // namespace fretloom::app
