/*
 * Works out independently what the window must show. It holds a table of 72 scales as 12-bit
 * offset sets, the Left positions of fret columns 0 to 24, flat and sharp note names, and the open
 * notes of the tuning presets. NotesAbove turns offsets above a root into absolute notes.
 * PresetColouring and Detect build on it to give the colours of a key and scale preset and the
 * full result of a scale detection. Static asserts check the table's shape at compile time.
 */
#include "oracle.h"

#include <bit>
#include <cmath>
#include <initializer_list>

namespace fretloom::proof {

namespace {

// Sets bit d for each offset d. For example, {0, 4, 8} gives 0x111, and an empty list gives 0.
constexpr NoteSet Offsets(std::initializer_list<int> offsets)
{
    NoteSet set = 0;
    for (int d : offsets)
        set = static_cast<NoteSet>(set | (1u << d));
    return set;
}

// List name, report name (seven differ from the list), offsets above the key.
constexpr std::array<Scale, 72> kScales = {{
    {"Custom Scale", "Custom Scale", Offsets({})},
    {"3 Semitone", "3 Semitone", Offsets({0, 3, 6, 9})},
    {"4 Semitone", "4 Semitone", Offsets({0, 4, 8})},
    {"Aeolian", "Aeolian", Offsets({0, 2, 3, 5, 7, 8, 10})},
    {"Arabian", "Arabian", Offsets({0, 2, 4, 5, 6, 8, 10})},
    {"Augumented", "Augumented", Offsets({0, 2, 4, 6, 8, 10})},
    {"Balinese", "Balinese", Offsets({0, 1, 3, 7, 8})},
    {"Bhairava", "Bhairava", Offsets({0, 1, 4, 5, 7, 8, 11})},
    {"Byzantine", "Byzantine", Offsets({0, 1, 4, 5, 7, 8, 11})},
    {"Chinese", "Chinese", Offsets({0, 2, 4, 7, 9})},
    {"Chromatic", "Chromatic Scale", Offsets({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11})},
    {"Diminished", "Diminished", Offsets({0, 2, 3, 5, 6, 8, 9, 11})},
    {"Dorian", "Dorian", Offsets({0, 2, 3, 5, 7, 9, 10})},
    {"Double Harmonic Major", "Double Harmonic Major", Offsets({0, 1, 4, 5, 7, 8, 11})},
    {"Double Harmonic Minor", "Double Harmonic Minor", Offsets({0, 2, 3, 6, 7, 8, 11})},
    {"Egyptian", "Egyptian", Offsets({0, 2, 5, 7, 10})},
    {"Enigmatic", "Enigmatic", Offsets({0, 1, 4, 6, 8, 10, 11})},
    {"Ethiopian", "Ethiopian 1", Offsets({0, 2, 4, 5, 7, 8, 11})},
    {"Flamenco", "Flamenco", Offsets({0, 1, 3, 4, 5, 7, 8, 10})},
    {"Gypsy", "Gypsy", Offsets({0, 1, 4, 5, 7, 8, 11})},
    {"Harmonic Major", "Harmonic Major", Offsets({0, 2, 4, 5, 7, 8, 11})},
    {"Harmonic Minor", "Harmonic Minor", Offsets({0, 2, 3, 5, 7, 8, 11})},
    {"Hawaiian", "Hawaiian", Offsets({0, 2, 3, 6, 8, 9, 10, 11})},
    {"Hijaj", "Hijaj", Offsets({0, 1, 4, 5, 7, 8, 10})},
    {"Hindu", "Hindu", Offsets({0, 2, 4, 5, 7, 8, 10})},
    {"Hirajoshi", "Hirajoshi", Offsets({0, 2, 3, 7, 8})},
    {"Hungarian", "Hungarian", Offsets({0, 3, 4, 6, 7, 9, 10})},
    {"Hungarian Gypsy", "Hungarian Gypsy", Offsets({0, 2, 3, 6, 7, 8, 10})},
    {"Indian", "Indian", Offsets({0, 2, 4, 5, 7, 9, 11})},
    {"Ionian", "Ionian", Offsets({0, 2, 4, 5, 7, 9, 11})},
    {"Iwato", "Iwato", Offsets({0, 1, 5, 6, 10})},
    {"Japanese", "Japanese 1", Offsets({0, 1, 5, 7, 8})},
    {"Javanese", "Javanese", Offsets({0, 1, 3, 5, 7, 9, 10})},
    {"Jewish", "Jewish", Offsets({0, 1, 4, 5, 7, 8, 10})},
    {"Kefka", "Kefka", Offsets({0, 3, 5, 7, 8, 10, 11})},
    {"Leading Whole Tone", "Leading Whole Tone", Offsets({0, 2, 4, 6, 8, 10, 11})},
    {"Locrian", "Locrian", Offsets({0, 1, 3, 5, 6, 8, 10})},
    {"Locrian Natural Second", "Locrian Natural Second", Offsets({0, 2, 3, 5, 6, 8, 10})},
    {"Lydian", "Lydian", Offsets({0, 2, 4, 6, 7, 9, 11})},
    {"Lydian Augumented", "Lydian Augumented", Offsets({0, 2, 4, 6, 8, 9, 10})},
    {"Lydian Dominant", "Lydian Dominant", Offsets({0, 2, 4, 6, 7, 9, 10})},
    {"Lydian Minor", "Lydian Minor", Offsets({0, 2, 4, 6, 7, 8, 10})},
    {"Major (Ionian)", "Major Scale", Offsets({0, 2, 4, 5, 7, 9, 11})},
    {"Marava", "Marava", Offsets({0, 1, 4, 6, 7, 9, 11})},
    {"Melodic Minor", "Melodic Minor (Ascending)", Offsets({0, 2, 3, 5, 7, 9, 11})},
    {"Minor (Aeolian)", "Minor (Aeolian)", Offsets({0, 2, 3, 5, 7, 8, 10})},
    {"Mixolydian", "Mixolydian", Offsets({0, 2, 4, 5, 7, 9, 10})},
    {"Mixolydian Augumented", "Mixolydian Augumented", Offsets({0, 2, 4, 5, 8, 9, 10})},
    {"Mohammedan", "Mohemedan", Offsets({0, 2, 3, 5, 7, 8, 11})},
    {"Mongolian", "Mongolian", Offsets({0, 2, 4, 7, 9})},
    {"Neopolitan Major", "Neopolitan Major", Offsets({0, 1, 3, 5, 7, 9, 11})},
    {"Neopolitan Minor", "Neopolitan Minor", Offsets({0, 1, 3, 5, 7, 8, 11})},
    {"Oriental", "Oriental", Offsets({0, 1, 4, 5, 6, 8, 10})},
    {"Overtone", "Overtone", Offsets({0, 2, 4, 6, 7, 9, 10})},
    {"Pelog", "Pelog", Offsets({0, 1, 3, 7, 10})},
    {"Pentatonic Major", "Pentatonic Major", Offsets({0, 2, 4, 7, 9})},
    {"Pentatonic Minor", "Pentatonic Minor", Offsets({0, 3, 5, 7, 10})},
    {"Persian", "Persian", Offsets({0, 1, 4, 5, 6, 8, 11})},
    {"Phrygian", "Phyrgian", Offsets({0, 1, 3, 5, 7, 8, 10})},
    {"Pooravi", "Pooravi", Offsets({0, 1, 4, 6, 7, 8, 11})},
    {"Romanian", "Romanian", Offsets({0, 2, 3, 6, 7, 9, 10})},
    {"Sexatonic Major", "Sexatonic Major", Offsets({0, 2, 4, 7, 9, 10})},
    {"Sexatonic Minor", "Sexatonic Minor", Offsets({0, 2, 3, 7, 9, 10})},
    {"Sharp Dissonance", "Sharp Dissonance", Offsets({0, 1, 2, 6, 10, 11})},
    {"Spanish", "Spanish", Offsets({0, 1, 4, 5, 7, 8, 10})},
    {"Spanish 8 Tone", "Spanish 8 Tone", Offsets({0, 1, 3, 4, 5, 6, 8, 10})},
    {"Stepped", "Stepped", Offsets({0, 1, 3, 5, 6, 8, 11})},
    {"Super Locrian", "Super Locrian", Offsets({0, 1, 3, 4, 6, 8, 10})},
    {"Symetrical", "Symetrical", Offsets({0, 1, 3, 4, 6, 7, 9, 10})},
    {"Todi", "Todi", Offsets({0, 1, 3, 6, 7, 8, 11})},
    {"Ultra Locrian", "Ultra Locrian", Offsets({0, 1, 3, 4, 6, 8, 9})},
    {"Whole Tone", "Whole Tone", Offsets({0, 2, 4, 6, 8, 10})},
}};

// Counts the scales whose offset set has exactly size members. Being constexpr, it can run inside
// the static_assert below.
constexpr int CountOfSize(int size)
{
    int count = 0;
    for (const Scale& s : kScales)
        count += std::popcount(s.offsets) == size;
    return count;
}

// A typing slip in the table above would otherwise pass for a fault of the program.
static_assert(kScales[0].offsets == 0);
// The sizes add up to 1+1+10+5+48+5+1 = 71 scales, and the empty Custom Scale at index 0 brings
// the total to 72.
static_assert(CountOfSize(3) == 1 && CountOfSize(4) == 1 && CountOfSize(5) == 10 && CountOfSize(6) == 5 &&
              CountOfSize(7) == 48 && CountOfSize(8) == 5 && CountOfSize(12) == 1);

// Left positions of frets 0 to 24. They strictly increase, so each Left names at most one fret,
// which is what FretAt in the session relies on.
constexpr std::array<int, 25> kColumnLeft = {590,   1000,  1800,  2600,  3370,  4150,  4920,  5660,  6355,
                                             7025,  7690,  8370,  8995,  9580,  10175, 10730, 11280, 11820,
                                             12315, 12790, 13270, 13720, 14130, 14560, 14940};

// Note index 0 is Ab, so C is 4 and E is 8. The two tables differ only at indexes 0, 2, 5, 7 and
// 10.
constexpr std::string_view kFlat[12] = {"Ab", "A", "Bb", "B", "C", "Db", "D", "Eb", "E", "F", "Gb", "G"};
constexpr std::string_view kSharp[12] = {"G#", "A", "A#", "B", "C", "C#", "D", "D#", "E", "F", "F#", "G"};

// Standard, Down One-Half Step, Down One Step, Dropped D; strings 1 to 6.
constexpr std::array<std::array<int, 6>, 5> kTunings = {{
    {},
    {8, 3, 11, 6, 1, 8},
    {7, 2, 10, 5, 0, 7},
    {6, 1, 9, 4, 11, 6},
    {8, 3, 11, 6, 1, 6},
}};

}  // namespace

// at() throws std::out_of_range for any fret outside 0..24.
int ColumnLeft(int fret) { return kColumnLeft.at(static_cast<std::size_t>(fret)); }

// There is no bounds check, so note must be 0..11.
std::string_view NoteCaption(int note, bool sharp) { return (sharp ? kSharp : kFlat)[note]; }

// at() throws std::out_of_range for a preset above 4.
const std::array<int, 6>& PresetTuning(int preset) { return kTunings.at(static_cast<std::size_t>(preset)); }

const std::array<Scale, 72>& Scales() { return kScales; }

// Shifts up by root, then folds the bits above 11 back down. With root 10 and offsets {0, 4}
// (0x11), wide is 0x4400, which is bits 10 and 14. wide >> 12 adds bit 2, so the result is notes
// 10 and 2, since 10 + 4 = 14 and 14 mod 12 = 2. Root must be 0..11.
NoteSet NotesAbove(int root, NoteSet offsets)
{
    const unsigned wide = static_cast<unsigned>(offsets) << root;
    return static_cast<NoteSet>((wide | (wide >> 12)) & kAllNotes);
}

// The key becomes tonic only when the scale contains offset 0. Offset 0 is removed from selected
// so the key never counts twice. Custom Scale has no offsets, so it leaves key at -1 and selected
// empty.
PresetColours PresetColouring(int key, int scale)
{
    const NoteSet offsets = kScales.at(static_cast<std::size_t>(scale)).offsets;
    PresetColours c;
    if (offsets & 1u)
        c.key = key;
    c.selected = NotesAbove(key, static_cast<NoteSet>(offsets & ~1u));
    return c;
}

// For example, with tonic 4 (C), notes C, E, G (4, 8, 11) rotate by 8 to offsets 0, 4 and 7.
Detection Detect(NoteSet selectedNotes, int tonic)
{
    // Offset d is selected when the note d semitones above the tonic is: rotate down by the tonic.
    const NoteSet selected = NotesAbove((12 - tonic) % 12, selectedNotes);

    Detection d;
    // Every report starts with three empty lines.
    d.lines.assign(3, std::string());
    // If the tonic is not selected, mainCaption stays empty and tonicColoured stays false. Only
    // the results caption gets the message.
    if (!(selected & 1u)) {
        d.resultsCaption = "Selected Tonic Is Not In Scale";
        return d;
    }
    std::string exact;
    // Index 0, Custom Scale, is skipped. A scale is listed only when it contains every selected
    // offset.
    for (std::size_t i = 1; i < kScales.size(); ++i) {
        const Scale& s = kScales[i];
        if (selected & ~s.offsets)
            continue;
        // hits is the same for every listed scale. For example, 3 hits of an 8-note scale gives
        // 37.5, which rounds to 38, while 1 of 8 gives 12.5, which rounds to 12.
        const int hits = std::popcount(selected);
        const int size = std::popcount(s.offsets);
        // The default floating-point rounding sends halves to the even neighbour.
        const long percent = std::lrint(100.0 * hits / size);
        d.lines.push_back(" " + std::string(s.reportName) + ": Hits = " + std::to_string(hits) +
                          "  Missing = " + std::to_string(size - hits) + "  Match " + std::to_string(percent) +
                          "%");
        // A later exact match overwrites an earlier one. Bhairava, Byzantine, Double Harmonic
        // Major and Gypsy share one offset set, so Gypsy is reported.
        if (selected == s.offsets)
            exact = s.reportName;
    }
    // "No Perfect Match" also covers selections that no scale contains, in which case only the
    // three empty lines are produced.
    d.mainCaption = exact.empty() ? "No Perfect Match" : exact;
    d.resultsCaption = d.mainCaption;
    d.tonicColoured = true;
    return d;
}

}  // namespace fretloom::proof
