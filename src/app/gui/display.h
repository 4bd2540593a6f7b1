#pragma once

namespace fretloom::gui {

// Call before creating the application object. Returns false, after saying why in one sentence on
// stderr, when there is plainly no display to open; from then on a display that cannot be opened
// also ends the program with one sentence instead of the toolkit's report on its plugins.
bool PrepareDisplay();

}  // namespace fretloom::gui
