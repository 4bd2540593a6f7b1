#pragma once

class QWidget;

namespace fretloom::gui {

// Help › About Fretloom: the version and the licence, in a box that waits to be closed.
void ShowAboutBox(QWidget* parent);

}  // namespace fretloom::gui
