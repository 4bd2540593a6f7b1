#pragma once

#include <vector>

#include "music/session.h"

namespace fretloom::app {

class frmMain;

// What a loaded main window shows, as a board file keeps it.
music::Session CaptureSession(const frmMain& form);

// Takes a loaded main window to s through its own events: "Close" on a results window that shows,
// the tuning preset and the string lists, "Enharmonics" when the names differ, then plan
// (PlanBoard(s)). Each step is a user event.
// Runs steps on a loaded main window, each as a user event.
void RunSteps(frmMain& form, const std::vector<music::BoardStep>& steps);

void RestoreSession(frmMain& form, const music::Session& s, const music::BoardPlan& plan);

}  // namespace fretloom::app
