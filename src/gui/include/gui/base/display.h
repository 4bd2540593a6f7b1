#pragma once

class QWidget;

namespace fretloom::gui {

// Call before creating the application object. Returns false, after saying why in one sentence on
// stderr, when there is plainly no display to open; from then on a display that cannot be opened
// also ends the program with one sentence instead of the toolkit's report on its plugins.
bool PrepareDisplay();

// A window's first frame writes every pixel of a buffer that the system has only promised, and
// taking its pages one fault at a time costs more than drawing the frame where faults are dear
// (virtual machines above all). Asking for them all at once costs about half as much.
class PaintBufferPages {
public:
    // Call at the top of a top-level window's paint event. Asks once for each new buffer, before
    // anything is drawn into it; the pixels stay as they are. Returns whether the system did so now.
    bool Prefault(QWidget* window);

private:
    const void* m_buffer = nullptr;
};

}  // namespace fretloom::gui
