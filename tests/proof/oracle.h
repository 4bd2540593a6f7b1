#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What the program must do, worked out again from the musical facts alone. Nothing here includes
// or calls the library: a fault shared by the library and its own tests cannot hide behind it.
namespace fretloom::proof {

// A set of notes or of offsets above a root: bit d for offset d (or NoteIndex d).
using NoteSet = std::uint16_t;
inline constexpr NoteSet kAllNotes = 0x0FFF;

inline constexpr std::uint32_t kPlain = 0x00FFFFFF;
inline constexpr std::uint32_t kSelected = 0x000000FF;
inline constexpr std::uint32_t kTonic = 0x00FF8080;

inline constexpr int kParkedLeft = 16000;

// Marker and fret-number Left of fret 0..24.
int ColumnLeft(int fret);

// "Ab" .. "G", or the sharp name of the five notes between the naturals when sharp is set.
std::string_view NoteCaption(int note, bool sharp);

// Open notes of strings 1..6 for tuning presets 1..4; preset 0 ("Custom Tuning") has none.
const std::array<int, 6>& PresetTuning(int preset);

struct Scale {
    std::string_view listName;
    std::string_view reportName;
    NoteSet offsets;
};

// The 72 entries of the scale list, "Custom Scale" (no offsets) first.
const std::array<Scale, 72>& Scales();

// Rotates a set of offsets above root into a set of notes.
NoteSet NotesAbove(int root, NoteSet offsets);

// The notes a scale preset colours: key coloured as tonic, the rest of the scale as selected.
struct PresetColours {
    int key = -1;  // -1: the key itself is not coloured
    NoteSet selected = 0;
};
PresetColours PresetColouring(int key, int scale);

// Everything a detection run leaves behind.
struct Detection {
    std::string mainCaption;
    std::string resultsCaption;
    std::vector<std::string> lines;  // the three empty lines included
    bool tonicColoured = false;
};
Detection Detect(NoteSet selectedNotes, int tonic);

}  // namespace fretloom::proof
