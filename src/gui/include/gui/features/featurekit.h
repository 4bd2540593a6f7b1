#pragma once

#include <QKeySequence>
#include <QRect>
#include <QSize>

#include "app/boarddocument.h"

class QAction;
class QMenu;
class QObject;
class QWidget;

// What a feature of the window is made with, and how the window's table of features describes one.
// A feature follows the board document and fills its own menu; it never sees the main window.
namespace fretloom::gui {

class FretboardView;
class Services;

struct FeatureContext {
    app::BoardDocument& document;
    QMenu* menu;      // the menu bar's menu the table names for it
    QWidget* owner;   // parents its windows, dialogs and messages, and shows the file in its title
    Services& services;
    FretboardView* board = nullptr;  // the main window's board, for features that answer clicks on it
};

// When the window makes a feature: at start-up, after the form has loaded, to fill its menu; or
// the first time its menu item is chosen, as tool windows are.
enum class Made { AtStart, OnFirstUse };

// One entry of the window's table of features.
struct Feature {
    const char* id;     // the made object's name
    const char* menu;   // the title of the menu bar's menu it goes in, e.g. "&Tools"
    const char* title;  // OnFirstUse: the item that shows it; AtStart: null
    QKeySequence shortcut;
    Made made;
    // Makes it; an OnFirstUse feature is a window, shown by ShowToolWindow.
    QObject* (*make)(const FeatureContext& context);
    // OnFirstUse: anything more its item needs at start-up (such as saying why it cannot work now).
    void (*prepare)(QAction* item, const FeatureContext& context) = nullptr;
};

// Where a tool window of frame size opens: beside owner's frame on the right, step pixels lower for
// each window opened before it (index), or on its left where the right has no room, and in any case
// wholly inside the available screen area (shrunk to it if it is larger).
QRect PlaceToolWindow(const QRect& owner, QSize frame, const QRect& available, int index);

// Shows a tool window: placed by PlaceToolWindow on its first showing (index as there), then raised
// and activated each time.
void ShowToolWindow(QWidget* window, const QWidget* owner, int index);

}  // namespace fretloom::gui
