#pragma once

#include "music/diagram.h"

namespace fretloom::app {

class frmMain;

// What the main window shows besides the board, read from its lists, markers and captions; the
// captions are viewed in place, so the facts live no longer than the form is left unchanged.
music::DiagramFacts DiagramFactsOf(const frmMain& form);

}  // namespace fretloom::app
