#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include <QWidget>

#include "app/boarddocument.h"
#include "gui/base/display.h"
#include "gui/features/sound.h"

class QAction;
class QComboBox;
class QDialog;
class QLabel;
class QMenu;
class QMenuBar;

namespace fretloom::gui {

class ChordFinderWindow;
class ClientArea;
class Exporter;
class FaceButton;
class FinderWindow;
class FretboardView;
class Hearing;
class InstrumentMenu;
class ListenMenu;
class ListenMode;
class ResultsWindow;
class SessionFiles;
class ShortcutsDialog;
class SoundMenu;
class TunerWindow;
class TuningMenu;
class MidiInput;
class ViewMenu;

// The main window: a menu bar above the designed client area. It loads the document's form before
// it is first shown, forwards every pick, press and key to it, and shows the controls as the form
// holds them whenever the document changes. Each feature gets the document and the menu it fills;
// the window only builds them. The document is owned by the caller and outlives the window.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    explicit MainWindow(app::BoardDocument& document, Sound::Options sound = Sound::Options::FromEnvironment());
    ~MainWindow() override;

    app::BoardDocument& Document() const { return m_document; }
    const app::frmMain& Form() const { return m_form; }
    app::frmMain& Form() { return m_form; }
    // The designed 1024 x 768 area under the menu bar; every control of the design lives in it.
    QWidget* Client() const;
    QMenuBar* MenuBar() const { return m_menuBar; }
    QMenu* FileMenu() const { return m_fileMenu; }
    QMenu* ToolsMenu() const { return m_toolsMenu; }
    QMenu* HelpMenu() const { return m_helpMenu; }
    // Inserts a new top-level menu before Tools.
    QMenu* AddMenu(const QString& title);
    // Built on first use, and read from the menus again each time.
    QDialog* ShortcutsDialog();

    // The features, for whoever drives the window as a user would.
    FretboardView* Fretboard() const { return m_board; }
    ViewMenu* View() const { return m_view; }
    gui::InstrumentMenu* InstrumentMenu() const { return m_instrumentMenu; }
    gui::TuningMenu* TuningMenu() const { return m_tuningMenu; }
    SessionFiles* Files() const { return m_files; }
    gui::Sound* Sound() const { return m_sound; }
    gui::SoundMenu* SoundMenu() const { return m_soundMenu; }
    gui::MidiInput* MidiInput() const { return m_midi; }
    Exporter* Export() const { return m_exporter; }
    // Null until the first detection creates the results window.
    ResultsWindow* Results() const { return m_results; }
    // Null until Tools › Scale Finder first opens it.
    FinderWindow* Finder() const { return m_finder; }
    // Tools › Scale Finder: builds the finder on first use, shows it and brings it forward.
    void ShowFinder();
    // Null until Tools › Chord Finder first opens it.
    ChordFinderWindow* ChordFinder() const { return m_chordFinder; }
    // Tools › Chord Finder: builds it on first use, shows it and brings it forward.
    void ShowChordFinder();
    // The ears, the Listen mode and their Sound menu items; listening starts on first use.
    gui::Hearing* Hearing() const { return m_hearing; }
    gui::ListenMode* Listen() const { return m_listen; }
    gui::ListenMenu* ListenMenu() const { return m_listenMenu; }
    // Null until Tools › Tuner first opens it.
    TunerWindow* Tuner() const { return m_tuner; }
    // Tools › Tuner: builds it on first use, shows it and brings it forward.
    void ShowTuner();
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
    void BoardChanged(const app::BoardChange& change);
    QComboBox* AddList(app::ComboBox* list);
    void PlaceTuningLists();
    void HearTheStrings();
    void End();

    app::BoardDocument& m_document;
    app::frmMain& m_form;
    app::BoardDocument::Subscription m_following;
    ClientArea* m_client = nullptr;
    QMenuBar* m_menuBar = nullptr;
    QMenu* m_fileMenu = nullptr;
    QMenu* m_toolsMenu = nullptr;
    QMenu* m_helpMenu = nullptr;
    gui::ShortcutsDialog* m_shortcuts = nullptr;
    FretboardView* m_board = nullptr;
    ViewMenu* m_view = nullptr;
    gui::InstrumentMenu* m_instrumentMenu = nullptr;
    gui::TuningMenu* m_tuningMenu = nullptr;
    ResultsWindow* m_results = nullptr;
    SessionFiles* m_files = nullptr;
    FinderWindow* m_finder = nullptr;
    ChordFinderWindow* m_chordFinder = nullptr;
    gui::Sound* m_sound = nullptr;
    gui::SoundMenu* m_soundMenu = nullptr;
    gui::Hearing* m_hearing = nullptr;
    gui::ListenMode* m_listen = nullptr;
    gui::ListenMenu* m_listenMenu = nullptr;
    QAction* m_tunerAction = nullptr;
    TunerWindow* m_tuner = nullptr;
    gui::MidiInput* m_midi = nullptr;
    Exporter* m_exporter = nullptr;
    std::vector<std::pair<const app::ComboBox*, QComboBox*>> m_lists;
    std::vector<std::pair<const app::CommandButton*, FaceButton*>> m_buttons;
    std::vector<std::pair<const app::Label*, QLabel*>> m_labels;
    PaintBufferPages m_bufferPages;
    music::NameSystem m_names = music::NameSystem::Letters;  // the names the controls show
    bool m_ending = false;
    int m_placedStrings = 0;  // the strings whose tuning lists stand placed
    bool m_iconSet = false;
    bool m_shownBefore = false;
};

}  // namespace fretloom::gui
