#pragma once

#include <QDialog>

class QMenuBar;

namespace fretloom::gui {

// Help › Keyboard Shortcuts: every shortcut of the menus, those in submenus too, and the keys the
// window itself knows. Read from the menus each time it is shown, so that every feature's
// shortcuts are listed as they stand.
class ShortcutsDialog : public QDialog {
    Q_OBJECT

public:
    ShortcutsDialog(const QMenuBar* menus, QWidget* parent);

    // Reads the menus again.
    void Fill();

private:
    const QMenuBar* m_menus;
};

}  // namespace fretloom::gui
