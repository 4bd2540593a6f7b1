/*
 * Keeps one fixed, read-only table of 72 scales and hands it out by reference or by index. Each
 * entry holds a name for the scale list, a name for detection reports and its offsets in semitones
 * above the key. Entry 0, "Custom Scale", holds no offsets. Other entries may hold the same
 * offsets: Ionian (29), Indian (28) and Major (Ionian) (42) all hold {0, 2, 4, 5, 7, 9, 11}. A
 * scale is therefore known by its position in the table and never by its notes. The chord code
 * reads entries through Scale, for example to count a scale's steps or to list its notes from a
 * key.
 */
#include "music/catalogue.h"

namespace fretloom::music {

namespace {

// List name, report name, offsets in semitones from the key. Several entries share their offsets
// on purpose: each stays an entry of its own, and the list shows all of them.
constexpr std::array<ScaleEntry, kScaleCount> kCatalogue = {{
    {"Custom Scale", "Custom Scale", {}},  // 0
    {"3 Semitone", "3 Semitone", {0, 3, 6, 9}},  // 1
    {"4 Semitone", "4 Semitone", {0, 4, 8}},  // 2
    {"Aeolian", "Aeolian", {0, 2, 3, 5, 7, 8, 10}},  // 3
    {"Arabian", "Arabian", {0, 2, 4, 5, 6, 8, 10}},  // 4
    {"Augumented", "Augumented", {0, 2, 4, 6, 8, 10}},  // 5
    {"Balinese", "Balinese", {0, 1, 3, 7, 8}},  // 6
    {"Bhairava", "Bhairava", {0, 1, 4, 5, 7, 8, 11}},  // 7
    {"Byzantine", "Byzantine", {0, 1, 4, 5, 7, 8, 11}},  // 8
    {"Chinese", "Chinese", {0, 2, 4, 7, 9}},  // 9
    {"Chromatic", "Chromatic Scale", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},  // 10
    {"Diminished", "Diminished", {0, 2, 3, 5, 6, 8, 9, 11}},  // 11
    {"Dorian", "Dorian", {0, 2, 3, 5, 7, 9, 10}},  // 12
    {"Double Harmonic Major", "Double Harmonic Major", {0, 1, 4, 5, 7, 8, 11}},  // 13
    {"Double Harmonic Minor", "Double Harmonic Minor", {0, 2, 3, 6, 7, 8, 11}},  // 14
    {"Egyptian", "Egyptian", {0, 2, 5, 7, 10}},  // 15
    {"Enigmatic", "Enigmatic", {0, 1, 4, 6, 8, 10, 11}},  // 16
    {"Ethiopian", "Ethiopian 1", {0, 2, 4, 5, 7, 8, 11}},  // 17
    {"Flamenco", "Flamenco", {0, 1, 3, 4, 5, 7, 8, 10}},  // 18
    {"Gypsy", "Gypsy", {0, 1, 4, 5, 7, 8, 11}},  // 19
    {"Harmonic Major", "Harmonic Major", {0, 2, 4, 5, 7, 8, 11}},  // 20
    {"Harmonic Minor", "Harmonic Minor", {0, 2, 3, 5, 7, 8, 11}},  // 21
    {"Hawaiian", "Hawaiian", {0, 2, 3, 6, 8, 9, 10, 11}},  // 22
    {"Hijaj", "Hijaj", {0, 1, 4, 5, 7, 8, 10}},  // 23
    {"Hindu", "Hindu", {0, 2, 4, 5, 7, 8, 10}},  // 24
    {"Hirajoshi", "Hirajoshi", {0, 2, 3, 7, 8}},  // 25
    {"Hungarian", "Hungarian", {0, 3, 4, 6, 7, 9, 10}},  // 26
    {"Hungarian Gypsy", "Hungarian Gypsy", {0, 2, 3, 6, 7, 8, 10}},  // 27
    {"Indian", "Indian", {0, 2, 4, 5, 7, 9, 11}},  // 28
    {"Ionian", "Ionian", {0, 2, 4, 5, 7, 9, 11}},  // 29
    {"Iwato", "Iwato", {0, 1, 5, 6, 10}},  // 30
    {"Japanese", "Japanese 1", {0, 1, 5, 7, 8}},  // 31
    {"Javanese", "Javanese", {0, 1, 3, 5, 7, 9, 10}},  // 32
    {"Jewish", "Jewish", {0, 1, 4, 5, 7, 8, 10}},  // 33
    {"Kefka", "Kefka", {0, 3, 5, 7, 8, 10, 11}},  // 34
    {"Leading Whole Tone", "Leading Whole Tone", {0, 2, 4, 6, 8, 10, 11}},  // 35
    {"Locrian", "Locrian", {0, 1, 3, 5, 6, 8, 10}},  // 36
    {"Locrian Natural Second", "Locrian Natural Second", {0, 2, 3, 5, 6, 8, 10}},  // 37
    {"Lydian", "Lydian", {0, 2, 4, 6, 7, 9, 11}},  // 38
    {"Lydian Augumented", "Lydian Augumented", {0, 2, 4, 6, 8, 9, 10}},  // 39
    {"Lydian Dominant", "Lydian Dominant", {0, 2, 4, 6, 7, 9, 10}},  // 40
    {"Lydian Minor", "Lydian Minor", {0, 2, 4, 6, 7, 8, 10}},  // 41
    {"Major (Ionian)", "Major Scale", {0, 2, 4, 5, 7, 9, 11}},  // 42
    {"Marava", "Marava", {0, 1, 4, 6, 7, 9, 11}},  // 43
    {"Melodic Minor", "Melodic Minor (Ascending)", {0, 2, 3, 5, 7, 9, 11}},  // 44
    {"Minor (Aeolian)", "Minor (Aeolian)", {0, 2, 3, 5, 7, 8, 10}},  // 45
    {"Mixolydian", "Mixolydian", {0, 2, 4, 5, 7, 9, 10}},  // 46
    {"Mixolydian Augumented", "Mixolydian Augumented", {0, 2, 4, 5, 8, 9, 10}},  // 47
    {"Mohammedan", "Mohemedan", {0, 2, 3, 5, 7, 8, 11}},  // 48
    {"Mongolian", "Mongolian", {0, 2, 4, 7, 9}},  // 49
    {"Neopolitan Major", "Neopolitan Major", {0, 1, 3, 5, 7, 9, 11}},  // 50
    {"Neopolitan Minor", "Neopolitan Minor", {0, 1, 3, 5, 7, 8, 11}},  // 51
    {"Oriental", "Oriental", {0, 1, 4, 5, 6, 8, 10}},  // 52
    {"Overtone", "Overtone", {0, 2, 4, 6, 7, 9, 10}},  // 53
    {"Pelog", "Pelog", {0, 1, 3, 7, 10}},  // 54
    {"Pentatonic Major", "Pentatonic Major", {0, 2, 4, 7, 9}},  // 55
    {"Pentatonic Minor", "Pentatonic Minor", {0, 3, 5, 7, 10}},  // 56
    {"Persian", "Persian", {0, 1, 4, 5, 6, 8, 11}},  // 57
    {"Phrygian", "Phyrgian", {0, 1, 3, 5, 7, 8, 10}},  // 58
    {"Pooravi", "Pooravi", {0, 1, 4, 6, 7, 8, 11}},  // 59
    {"Romanian", "Romanian", {0, 2, 3, 6, 7, 9, 10}},  // 60
    {"Sexatonic Major", "Sexatonic Major", {0, 2, 4, 7, 9, 10}},  // 61
    {"Sexatonic Minor", "Sexatonic Minor", {0, 2, 3, 7, 9, 10}},  // 62
    {"Sharp Dissonance", "Sharp Dissonance", {0, 1, 2, 6, 10, 11}},  // 63
    {"Spanish", "Spanish", {0, 1, 4, 5, 7, 8, 10}},  // 64
    {"Spanish 8 Tone", "Spanish 8 Tone", {0, 1, 3, 4, 5, 6, 8, 10}},  // 65
    {"Stepped", "Stepped", {0, 1, 3, 5, 6, 8, 11}},  // 66
    {"Super Locrian", "Super Locrian", {0, 1, 3, 4, 6, 8, 10}},  // 67
    {"Symetrical", "Symetrical", {0, 1, 3, 4, 6, 7, 9, 10}},  // 68
    {"Todi", "Todi", {0, 1, 3, 6, 7, 8, 11}},  // 69
    {"Ultra Locrian", "Ultra Locrian", {0, 1, 3, 4, 6, 8, 9}},  // 70
    {"Whole Tone", "Whole Tone", {0, 2, 4, 6, 8, 10}},  // 71
}};

}  // namespace

// Returns the one table that lives at namespace scope, so the reference and the string_views
// inside each entry stay valid for the whole run. A ScaleIndex is simply a position in this array,
// counted in list order.
const std::array<ScaleEntry, kScaleCount>& ScaleCatalogue() { return kCatalogue; }

// at() checks the bounds and throws std::out_of_range for any index outside 0 to 71. A negative
// index turns into a huge size_t through the cast, so it is refused in the same way. Index 0
// returns the custom entry with no offsets. In ChordsOfScale that gives zero steps and so an empty
// list of degree chords, and StacksThirds is false because the count is not 7.
const ScaleEntry& Scale(ScaleIndex i) { return kCatalogue.at(static_cast<std::size_t>(i)); }

}  // namespace fretloom::music
