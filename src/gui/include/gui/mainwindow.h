#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include <QWidget>

#include "app/frmmain.h"
#include "gui/artwork.h"
#include "gui/display.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace fretloom::gui {

class FaceButton;
class FretboardView;
class ResultsWindow;

// The main window. It starts the model up before it is first shown, forwards every pick, press and
// key to it, and after each user event shows what the model then holds. The model is owned by
// the caller and outlives the window.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    explicit MainWindow(app::frmMain& form);
    ~MainWindow() override;

    const app::frmMain& Form() const { return m_form; }
    FretboardView* Fretboard() const { return m_board; }
    // Null until the first detection creates the results window.
    ResultsWindow* Results() const { return m_results; }
    // A list, button or label of this window by its design name; null for an unknown name.
    QWidget* Control(std::string_view name) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // The frame's close button ends the program the way "Exit" does.
    void closeEvent(QCloseEvent* event) override;
    // The window's key preview: Esc ends the program wherever in this window the focus is.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Refresh();
    void End();

    app::frmMain& m_form;
    FretboardView* m_board = nullptr;
    ResultsWindow* m_results = nullptr;
    std::vector<std::pair<const app::ComboBox*, QComboBox*>> m_lists;
    std::vector<std::pair<const app::CommandButton*, FaceButton*>> m_buttons;
    std::vector<std::pair<const app::Label*, QLabel*>> m_labels;
    Artwork m_background{"background"};
    PaintBufferPages m_bufferPages;
    bool m_ending = false;
    bool m_iconSet = false;
    bool m_shownBefore = false;
};

}  // namespace fretloom::gui
