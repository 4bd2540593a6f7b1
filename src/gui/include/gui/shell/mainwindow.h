#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <QWidget>

#include "app/boarddocument.h"
#include "gui/base/display.h"
#include "gui/base/soundoptions.h"

class QComboBox;
class QDialog;
class QLabel;
class QMenu;
class QMenuBar;

namespace fretloom::gui {

class ClientArea;
class FaceButton;
class FretboardView;
class Services;
class ShortcutsDialog;
struct Feature;

// The main window: a menu bar above the designed client area. It loads the document's form before
// it is first shown, forwards every pick, press and key to it, and shows the controls as the form
// holds them whenever the document changes. Everything else is a feature of the window's table
// (gui/shell/features.h), which the window makes and hands the document and its menu; the window
// knows none of them. The document is owned by the caller and outlives the window.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    explicit MainWindow(app::BoardDocument& document, SoundOptions sound = SoundOptions::FromEnvironment());
    ~MainWindow() override;

    app::BoardDocument& Document() const { return m_document; }
    // The designed controls, for whoever drives the design as a user would.
    const app::frmMain& Form() const { return m_form; }
    app::frmMain& Form() { return m_form; }
    // The designed 1024 x 768 area under the menu bar; every control of the design lives in it.
    QWidget* Client() const;
    QMenuBar* MenuBar() const { return m_menuBar; }
    // The menu bar's menu with this title ("&File"); null for none.
    QMenu* Menu(std::string_view title) const;
    QMenu* FileMenu() const { return Menu("&File"); }
    QMenu* ToolsMenu() const { return Menu("&Tools"); }
    QMenu* HelpMenu() const { return Menu("&Help"); }
    // Built on first use, and read from the menus again each time.
    QDialog* ShortcutsDialog();

    FretboardView* Fretboard() const { return m_board; }
    // What the features share: sound, the ears, Listen mode, MIDI input.
    gui::Services& Shared() const { return *m_services; }
    // The feature of the table with this id once made (tool windows on first use); null before.
    QObject* Feature(std::string_view id) const;
    // The one made feature, or window of a feature, of type T; null for none yet.
    template <typename T>
    T* Find() const
    {
        return findChild<T*>();
    }
    // Does what the feature's menu item does: makes its window on first use and shows it.
    QWidget* Show(std::string_view id);
    // A list, button or label of the client area by its design name; null for an unknown name.
    QWidget* Control(std::string_view name) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // The frame's close button ends the program the way "Exit" does.
    void closeEvent(QCloseEvent* event) override;
    // The window's key preview: Esc ends the program wherever in this window the focus is.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    void MakeFeatures();
    QMenu* MenuFor(const char* title);
    void BoardChanged(const app::BoardChange& change);
    QComboBox* AddList(app::ComboBox* list);
    void PlaceTuningLists();
    void End();

    app::BoardDocument& m_document;
    app::frmMain& m_form;
    app::BoardDocument::Subscription m_following;
    ClientArea* m_client = nullptr;
    QMenuBar* m_menuBar = nullptr;
    QMenu* m_toolsMenu = nullptr;
    gui::ShortcutsDialog* m_shortcuts = nullptr;
    FretboardView* m_board = nullptr;
    Services* m_services = nullptr;
    std::map<std::string, QObject*, std::less<>> m_features;  // made so far, by id
    std::vector<std::pair<const app::ComboBox*, QComboBox*>> m_lists;
    std::vector<std::pair<const app::CommandButton*, FaceButton*>> m_buttons;
    std::vector<std::pair<const app::Label*, QLabel*>> m_labels;
    PaintBufferPages m_bufferPages;
    music::NameSystem m_names = music::NameSystem::Letters;  // the names the controls show
    bool m_ending = false;
    int m_placedStrings = 0;  // the strings whose tuning lists stand placed
    int m_toolWindowsShown = 0;
    bool m_iconSet = false;
    bool m_shownBefore = false;
};

}  // namespace fretloom::gui
