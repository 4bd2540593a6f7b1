#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "music/noteset.h"

// The fretted instruments a board can stand for, as data: their strings with the octave each one
// sounds in, their tunings and their sound. Strings are numbered from 1, the top row of the board
// (the guitar's highest string), to the string count, the bottom row. Pitches are MIDI key numbers,
// as in pitch.h.
namespace fretloom::music {

inline constexpr int kFewestStrings = 4;
inline constexpr int kMostStrings = 8;

// True for the string counts a board can show, 4 to 8.
constexpr bool IsStringCount(int count) { return count >= kFewestStrings && count <= kMostStrings; }

// A named tuning of an instrument: each string's open pitch, string 1 first.
struct InstrumentTuning {
    std::string_view name;
    std::span<const int> pitches;
};

struct Instrument {
    std::string_view id;    // the command line's word for it: "guitar6"
    std::string_view name;  // as a menu names it: "Guitar, 6 strings"
    int program = 0;        // General MIDI program, counted from 0
    // The instrument's preset list; the first is its standard tuning, whose pitches a retuned string
    // stays nearest to. The six-string guitar's are the designed presets, in their list's order.
    std::span<const InstrumentTuning> presets;
    // Further tunings, kept apart so that the preset list stays as it is.
    std::span<const InstrumentTuning> morePresets;
    int start = 0;  // the preset the instrument is shown in first

    constexpr int Strings() const { return static_cast<int>(presets.front().pitches.size()); }
    constexpr const InstrumentTuning& Standard() const { return presets.front(); }
    constexpr const InstrumentTuning& Start() const { return presets[static_cast<std::size_t>(start)]; }
};

// Every instrument, in the order a menu lists them: the designed six-string guitar first.
std::span<const Instrument> Instruments();

// The six-string guitar of the design, which the window shows.
const Instrument& DesignedGuitar();

// The instrument whose id is text, in any case; null for any other text.
const Instrument* FindInstrument(std::string_view text);

// The tuning of instrument named text, in any case, from its presets or its more presets; null for
// any other text.
const InstrumentTuning* FindPreset(const Instrument& instrument, std::string_view text);

// The presets list as the window shows it for instrument: the designed list for the designed guitar;
// "Custom Tuning" and the instrument's presets for any other. Entry i + 1 is presets[i] for both.
std::vector<std::string_view> PresetList(const Instrument& instrument);

// The notes of a tuning's strings, string 1 first.
std::vector<NoteIndex> NotesOf(const InstrumentTuning& tuning);

// The open pitch of string s (1..Strings()) in the instrument's standard tuning. Throws
// std::out_of_range for any other string.
int StandardOpenPitch(const Instrument& instrument, int string);

// The pitch of string s tuned to note n: n's pitch nearest the string's standard open pitch, the
// lower one at exactly six semitones away. For the designed guitar, exactly OpenPitch(s, n).
int OpenPitch(const Instrument& instrument, int string, NoteIndex open);

// The pitch at fret f of string s tuned to note n.
int FretPitch(const Instrument& instrument, int string, NoteIndex open, int fret);

// The open strings strummed for tuning by ear, the bottom row's string first. Throws
// std::invalid_argument unless tuning has a note for each string.
std::vector<int> OpenStringPitches(const Instrument& instrument, std::span<const NoteIndex> tuning);

}  // namespace fretloom::music
