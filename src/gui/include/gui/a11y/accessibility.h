#pragma once

class QComboBox;

// What assistive technology sees of the widgets Qt does not describe as we need: the painted
// fretboard, with one child per note marker, the results window's printed lines, and the
// drop-down lists, named by their purpose and read by their chosen entry.
namespace fretloom::gui {

// Makes Qt use our descriptions for the board, the printout and the lists, before the first of
// them is made. Safe to call more than once.
void InstallAccessibleInterfaces();

// Tells assistive technology of the list's chosen entry, if it changed since readers last read
// it: the list's text is replaced and the item selected in its list moves. Qt by itself only says
// that the value changed, by repeating the list's name, whoever chose the entry. Call it after
// every choice the program makes; it costs nothing unless assistive technology is listening.
void AnnounceChoice(QComboBox* box);

}  // namespace fretloom::gui
