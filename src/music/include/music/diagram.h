#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "music/catalogue.h"
#include "music/notes.h"
#include "music/noteset.h"
#include "music/tunings.h"

// The line of text under an exported or printed board: what a reader of the picture needs to know
// that the board itself does not say.
namespace fretloom::music {

// What the window shows besides the board, as list positions and captions; -1 for an empty list.
struct DiagramFacts {
    std::vector<int> strings = std::vector<int>(kStringCount, -1);  // string 1 (top row) first, one per string
    bool sharp = false;              // names as the board shows them
    int key = -1;
    ScaleIndex scale = kCustomScale;
    NoteSet selected;                // read while "Custom Scale" is shown
    int tonic = -1;
    std::string_view detected;       // the detected scale's caption; empty while none is shown
    std::string_view labels;         // "Intervals from A"; empty while markers show note names
    std::string_view chord = {};     // "Chord tones of Dm7"; empty while no chord is laid over the board
    NameSystem names = NameSystem::Letters;  // how the notes of the caption are named
    std::string_view instrument = {};  // its id (instruments.h); empty or unknown: the six-string guitar
};

// The caption, parts joined by " · ": "Tuning: " and the strings from the lowest to 1, with the
// preset's name when the strings match one of the instrument's, and the instrument's name before it
// for any but the six-string guitar; "Scale: " key and scale, or "Notes: " the selection
// from the tonic upwards while "Custom Scale" is shown; "Tonic: " and "Detected: " only while a
// detected scale is shown; then the chord overlay's caption and the labels caption if any. Notes are
// named in facts.names. UTF-8.
std::string DiagramCaption(const DiagramFacts& facts);

enum class ExportFormat { Png, Svg, Pdf };

struct ExportChoice {
    ExportFormat format = ExportFormat::Png;
    int scale = 1;         // PNG pixels per pixel of the window: 1, 2 or 4; 1 for the others
    std::string fileName;  // as given, with the format's suffix added when it had none
    bool operator==(const ExportChoice&) const = default;
};

// The export dialog's filters, in their order: PNG at 1x, 2x and 4x, SVG, PDF.
inline constexpr int kExportFilterCount = 5;

// What to write for a file name and the filter chosen with it: a suffix .png, .svg or .pdf (in any
// case) names the format; otherwise the filter does, and its suffix is added. PNG takes its scale
// from the filter when that is a PNG one. A filter outside the list counts as PNG at 1x.
ExportChoice ChooseExport(std::string_view fileName, int filter);

}  // namespace fretloom::music
