#include "music/instruments.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <stdexcept>

#include "music/pitch.h"
#include "music/tunings.h"

namespace fretloom::music {

namespace {

// General MIDI programs, counted from 0. The set has no ukulele and no mandolin: nylon strings
// stand in for the ukuleles' and steel strings for the mandolin's.
constexpr int kNylonGuitar = 24;
constexpr int kSteelGuitar = 25;
constexpr int kCleanElectricGuitar = 27;
constexpr int kFingeredBass = 33;

// Each tuning string 1 first, its pitches' names beside it. The first four are the designed
// presets, the guitar's list in its order with "Custom Tuning" left out.
constexpr int kStandard6[] = {64, 59, 55, 50, 45, 40};         // E4 B3 G3 D3 A2 E2
constexpr int kDownHalf6[] = {63, 58, 54, 49, 44, 39};         // Eb4 Bb3 Gb3 Db3 Ab2 Eb2
constexpr int kDownWhole6[] = {62, 57, 53, 48, 43, 38};        // D4 A3 F3 C3 G2 D2
constexpr int kDroppedD6[] = {64, 59, 55, 50, 45, 38};         // E4 B3 G3 D3 A2 D2
constexpr int kDadgad6[] = {62, 57, 55, 50, 45, 38};           // D4 A3 G3 D3 A2 D2
constexpr int kOpenG6[] = {62, 59, 55, 50, 43, 38};            // D4 B3 G3 D3 G2 D2
constexpr int kOpenD6[] = {62, 57, 54, 50, 45, 38};            // D4 A3 F#3 D3 A2 D2
constexpr int kOpenE6[] = {64, 59, 56, 52, 47, 40};            // E4 B3 G#3 E3 B2 E2
constexpr int kDropC6[] = {62, 57, 53, 48, 43, 36};            // D4 A3 F3 C3 G2 C2
constexpr int kStandard7[] = {64, 59, 55, 50, 45, 40, 35};     // ... B1
constexpr int kDropA7[] = {64, 59, 55, 50, 45, 40, 33};        // ... A1
constexpr int kStandard8[] = {64, 59, 55, 50, 45, 40, 35, 30}; // ... B1 F#1
constexpr int kDropE8[] = {64, 59, 55, 50, 45, 40, 35, 28};    // ... B1 E1
constexpr int kStandardBass4[] = {43, 38, 33, 28};             // G2 D2 A1 E1, an octave below the guitar
constexpr int kDropDBass4[] = {43, 38, 33, 26};                // G2 D2 A1 D1
constexpr int kStandardBass5[] = {43, 38, 33, 28, 23};         // ... B0
constexpr int kStandardBass6[] = {48, 43, 38, 33, 28, 23};     // C3 G2 D2 A1 E1 B0
constexpr int kUkulele[] = {69, 64, 60, 67};                   // A4 E4 C4 G4: re-entrant, G above C
constexpr int kUkuleleD[] = {71, 66, 62, 69};                  // B4 F#4 D4 A4
constexpr int kUkuleleLowG[] = {69, 64, 60, 55};               // A4 E4 C4 G3
constexpr int kBaritoneUkulele[] = {64, 59, 55, 50};           // E4 B3 G3 D3
constexpr int kMandolin[] = {76, 69, 62, 55};                  // E5 A4 D4 G3, one string per pair

constexpr InstrumentTuning kGuitar6Presets[] = {
    {"Standard", kStandard6}, {"Down One-Half Step", kDownHalf6}, {"Down One Step", kDownWhole6}, {"Dropped D", kDroppedD6}};
constexpr int kGuitar6Start = 2;  // Down One Step, as the window starts
constexpr InstrumentTuning kGuitar6More[] = {
    {"DADGAD", kDadgad6}, {"Open G", kOpenG6}, {"Open D", kOpenD6}, {"Open E", kOpenE6}, {"Drop C", kDropC6}};
constexpr InstrumentTuning kGuitar7Presets[] = {{"Standard", kStandard7}};
constexpr InstrumentTuning kGuitar7More[] = {{"Drop A", kDropA7}};
constexpr InstrumentTuning kGuitar8Presets[] = {{"Standard", kStandard8}};
constexpr InstrumentTuning kGuitar8More[] = {{"Drop E", kDropE8}};
constexpr InstrumentTuning kBass4Presets[] = {{"Standard", kStandardBass4}};
constexpr InstrumentTuning kBass4More[] = {{"Drop D", kDropDBass4}};
constexpr InstrumentTuning kBass5Presets[] = {{"Standard", kStandardBass5}};
constexpr InstrumentTuning kBass6Presets[] = {{"Standard", kStandardBass6}};
constexpr InstrumentTuning kUkulelePresets[] = {{"Standard", kUkulele}};
constexpr InstrumentTuning kUkuleleMore[] = {{"D Tuning", kUkuleleD}};
constexpr InstrumentTuning kUkuleleLowGPresets[] = {{"Low G", kUkuleleLowG}};
constexpr InstrumentTuning kBaritoneUkulelePresets[] = {{"Standard", kBaritoneUkulele}};
constexpr InstrumentTuning kMandolinPresets[] = {{"Standard", kMandolin}};

// The low-G ukulele is an instrument of its own, not a preset of the ukulele: its fourth string
// sounds an octave lower whatever note it is tuned to.
constexpr std::array<Instrument, 10> kInstruments = {{
    {"guitar6", "Guitar, 6 strings", kSteelGuitar, kGuitar6Presets, kGuitar6More, kGuitar6Start},
    {"guitar7", "Guitar, 7 strings", kCleanElectricGuitar, kGuitar7Presets, kGuitar7More},
    {"guitar8", "Guitar, 8 strings", kCleanElectricGuitar, kGuitar8Presets, kGuitar8More},
    {"bass4", "Bass, 4 strings", kFingeredBass, kBass4Presets, kBass4More},
    {"bass5", "Bass, 5 strings", kFingeredBass, kBass5Presets, {}},
    {"bass6", "Bass, 6 strings", kFingeredBass, kBass6Presets, {}},
    {"ukulele", "Ukulele", kNylonGuitar, kUkulelePresets, kUkuleleMore},
    {"ukulele-low-g", "Ukulele, low G", kNylonGuitar, kUkuleleLowGPresets, {}},
    {"baritone-ukulele", "Baritone ukulele", kNylonGuitar, kBaritoneUkulelePresets, {}},
    {"mandolin", "Mandolin", kSteelGuitar, kMandolinPresets, {}},
}};

// Every instrument has 4 to 8 strings, every tuning one pitch per string, and a start in its list.
static_assert([] {
    for (const Instrument& i : kInstruments) {
        if (i.presets.empty() || !IsStringCount(i.Strings()) || i.start < 0 ||
            i.start >= static_cast<int>(i.presets.size()))
            return false;
        for (auto list : {i.presets, i.morePresets})
            for (const InstrumentTuning& t : list)
                if (static_cast<int>(t.pitches.size()) != i.Strings())
                    return false;
    }
    return true;
}());

bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

std::span<const Instrument> Instruments() { return kInstruments; }

const Instrument& DesignedGuitar() { return kInstruments.front(); }

const Instrument* FindInstrument(std::string_view text)
{
    for (const Instrument& i : kInstruments)
        if (SameIgnoringCase(text, i.id))
            return &i;
    return nullptr;
}

const InstrumentTuning* FindPreset(const Instrument& instrument, std::string_view text)
{
    for (auto list : {instrument.presets, instrument.morePresets})
        for (const InstrumentTuning& t : list)
            if (SameIgnoringCase(text, t.name))
                return &t;
    return nullptr;
}

std::vector<std::string_view> PresetList(const Instrument& instrument)
{
    const auto& designed = TuningPresetNames();
    if (&instrument == &DesignedGuitar())
        return {designed.begin(), designed.end()};
    std::vector<std::string_view> list{designed.front()};
    for (const InstrumentTuning& t : instrument.presets)
        list.push_back(t.name);
    return list;
}

std::vector<NoteIndex> NotesOf(const InstrumentTuning& tuning)
{
    std::vector<NoteIndex> notes;
    for (int pitch : tuning.pitches)
        notes.push_back(NoteOfPitch(pitch));
    return notes;
}

int StandardOpenPitch(const Instrument& instrument, int string)
{
    if (string < 1 || string > instrument.Strings())
        throw std::out_of_range("no such string");
    return instrument.Standard().pitches[static_cast<std::size_t>(string - 1)];
}

int OpenPitch(const Instrument& instrument, int string, NoteIndex open)
{
    return NearestPitch(StandardOpenPitch(instrument, string), open);
}

int FretPitch(const Instrument& instrument, int string, NoteIndex open, int fret)
{
    return OpenPitch(instrument, string, open) + fret;
}

std::vector<int> OpenStringPitches(const Instrument& instrument, std::span<const NoteIndex> tuning)
{
    if (static_cast<int>(tuning.size()) != instrument.Strings())
        throw std::invalid_argument("a tuning needs one note for each string");
    std::vector<int> pitches;
    for (int string = instrument.Strings(); string >= 1; --string)
        pitches.push_back(OpenPitch(instrument, string, tuning[static_cast<std::size_t>(string - 1)]));
    return pitches;
}

}  // namespace fretloom::music
