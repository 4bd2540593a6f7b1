#pragma once

#include <thread>

#include <QFont>

#include "app/controls.h"
#include "music/notes.h"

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

// A design font as Qt's: its size in pixels at the design's 96 dots per inch, so that text keeps its
// place in the fixed layout whatever logical DPI the display reports, and where the design's face
// is not installed, a free face with its metrics. Needs the application object.
QFont ToQFont(const app::Font& f);

// The font of every control that has none of its own, and of the results window's printed lines.
QFont DefaultFont();
const app::Font& DefaultDesignFont();

// The one font in which the names of system stand in boxes width pixels wide, on the board's markers
// and on the note toggles: design itself for letters; otherwise the design's face where it holds
// every sign of the system's names (else DejaVu Sans Condensed, which holds ♯ and ♭), at the
// largest size up to the design's at which every name of the system fits the width.
app::Font NoteNameFont(const app::Font& design, music::NameSystem system, int width);

// The font in which one name stands in a box width pixels wide: design itself where it fits and the
// face holds its signs; otherwise the largest size that fits, in the design's face or, for signs it
// lacks, DejaVu Sans Condensed. Only the names that do not fit are made smaller.
app::Font FittedNameFont(const app::Font& design, const QString& name, int width);

}  // namespace fretloom::gui
