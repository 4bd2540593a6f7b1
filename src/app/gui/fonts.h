#pragma once

#include <thread>

#include <QFont>

namespace fretloom::gui {

// Reads the system's font configuration on a worker thread while the program connects to the
// display, so that the first text measured or drawn does not wait for it. Construct it before the
// application object and call Wait() before the first font is used; the destructor waits too.
// Where the toolkit does not use fontconfig it does nothing.
class FontConfigurationWarmUp {
public:
    FontConfigurationWarmUp();
    ~FontConfigurationWarmUp();
    FontConfigurationWarmUp(const FontConfigurationWarmUp&) = delete;
    FontConfigurationWarmUp& operator=(const FontConfigurationWarmUp&) = delete;
    // Waits until the configuration is read: begun twice at once, fontconfig would read it twice.
    void Wait();

private:
    std::thread m_thread;
};

// Makes the design's font faces resolve to metric-compatible free fonts where the originals are
// not installed. Safe to call more than once; needs the application object.
void InstallFontSubstitutes();

// The font of every control that has none of its own, and of the results window's printed lines.
QFont DefaultFont();

}  // namespace fretloom::gui
