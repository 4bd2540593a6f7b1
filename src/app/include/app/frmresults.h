#pragma once

#include <string>
#include <vector>

#include "app/controls.h"

namespace fretloom::app {

// The results window: a red caption, printed lines over its picture and a "Close" button.
// It keeps the state only; the front end draws it.
class frmResults {
public:
    static constexpr int kClientWidth = 5610;  // twips
    static constexpr int kClientHeight = 7095;
    static constexpr Color kForeColor = 0x00FFFFFF;  // the printed lines

    frmResults();
    frmResults(const frmResults&) = delete;
    frmResults& operator=(const frmResults&) = delete;

    Label lblScale;         // the results caption
    CommandButton cmdClose;  // "Close"; also the window's cancel button

    // Makes the window visible, or only brings it to the front when it is already.
    void Show();
    void Hide();
    bool Visible() const { return m_visible; }
    // Counts every Show, so a viewer can bring the window to the front each time.
    int ShowCount() const { return m_showCount; }

    // Prints one text line at the print position, which then moves to the next line.
    void Print(std::string line = {});
    // Erases every printed line; the print position returns to the top.
    void Cls();
    const std::vector<std::string>& Lines() const { return m_lines; }

    // Clears the printed lines, then hides the window.
    void cmdClose_Click();

private:
    std::vector<std::string> m_lines;
    bool m_visible = false;
    int m_showCount = 0;
};

}  // namespace fretloom::app
