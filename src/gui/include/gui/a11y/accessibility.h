#pragma once

// What assistive technology sees of the two widgets Qt cannot describe by itself: the painted
// fretboard, with one child per note marker, and the results window's printed lines.
namespace fretloom::gui {

// Makes Qt use our descriptions for the board and the printout, before the first of either is
// made. Safe to call more than once.
void InstallAccessibleInterfaces();

}  // namespace fretloom::gui
