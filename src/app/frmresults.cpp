/*
 * Models the results window: a centred label and a Close button whose click empties the printed
 * lines and hides the window. Print appends one line and Cls removes all of them. Each Show call
 * is counted, even on a window already visible.
 */
#include "app/frmresults.h"

namespace fretloom::app {

frmResults::frmResults()
{
    lblScale.name = "lblScale";
    lblScale.left = 120;
    lblScale.top = 120;
    lblScale.width = 5295;
    lblScale.height = 495;
    lblScale.foreColor = 0x000000FF;
    lblScale.alignment = Align::Centre;
    lblScale.font = Font{"MS Sans Serif", 13.5, false};

    cmdClose.name = "cmdClose";
    cmdClose.caption = "Close";
    cmdClose.left = 3720;
    cmdClose.top = 6480;
    cmdClose.width = 1575;
    cmdClose.height = 375;
    cmdClose.Click = [this] { cmdClose_Click(); };
}

void frmResults::Show()
{
    m_visible = true;
    ++m_showCount;
}

void frmResults::Hide() { m_visible = false; }

void frmResults::Print(std::string line) { m_lines.push_back(std::move(line)); }

void frmResults::Cls() { m_lines.clear(); }

void frmResults::cmdClose_Click()
{
    Cls();
    Hide();
}

}  // namespace fretloom::app
