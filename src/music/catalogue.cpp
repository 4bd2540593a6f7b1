#include "music/catalogue.h"

#include <bit>

namespace fretloom::music {

namespace {

// Offsets are written as bit masks, offset 0 in the lowest bit; the comments give them as numbers.
// Several entries share their offsets on purpose: each stays an entry of its own.
constexpr std::array<ScaleEntry, kScaleCount> kCatalogue = {{
    {"Custom Scale", "Custom Scale", 0b000000000000},  // 0: none
    {"3 Semitone", "3 Semitone", 0b001001001001},  // 1: 0 3 6 9
    {"4 Semitone", "4 Semitone", 0b000100010001},  // 2: 0 4 8
    {"Aeolian", "Aeolian", 0b010110101101},  // 3: 0 2 3 5 7 8 10
    {"Arabian", "Arabian", 0b010101110101},  // 4: 0 2 4 5 6 8 10
    {"Augumented", "Augumented", 0b010101010101},  // 5: 0 2 4 6 8 10
    {"Balinese", "Balinese", 0b000110001011},  // 6: 0 1 3 7 8
    {"Bhairava", "Bhairava", 0b100110110011},  // 7: 0 1 4 5 7 8 11
    {"Byzantine", "Byzantine", 0b100110110011},  // 8: 0 1 4 5 7 8 11
    {"Chinese", "Chinese", 0b001010010101},  // 9: 0 2 4 7 9
    {"Chromatic", "Chromatic Scale", 0b111111111111},  // 10: 0 1 2 3 4 5 6 7 8 9 10 11
    {"Diminished", "Diminished", 0b101101101101},  // 11: 0 2 3 5 6 8 9 11
    {"Dorian", "Dorian", 0b011010101101},  // 12: 0 2 3 5 7 9 10
    {"Double Harmonic Major", "Double Harmonic Major", 0b100110110011},  // 13: 0 1 4 5 7 8 11
    {"Double Harmonic Minor", "Double Harmonic Minor", 0b100111001101},  // 14: 0 2 3 6 7 8 11
    {"Egyptian", "Egyptian", 0b010010100101},  // 15: 0 2 5 7 10
    {"Enigmatic", "Enigmatic", 0b110101010011},  // 16: 0 1 4 6 8 10 11
    {"Ethiopian", "Ethiopian 1", 0b100110110101},  // 17: 0 2 4 5 7 8 11
    {"Flamenco", "Flamenco", 0b010110111011},  // 18: 0 1 3 4 5 7 8 10
    {"Gypsy", "Gypsy", 0b100110110011},  // 19: 0 1 4 5 7 8 11
    {"Harmonic Major", "Harmonic Major", 0b100110110101},  // 20: 0 2 4 5 7 8 11
    {"Harmonic Minor", "Harmonic Minor", 0b100110101101},  // 21: 0 2 3 5 7 8 11
    {"Hawaiian", "Hawaiian", 0b111101001101},  // 22: 0 2 3 6 8 9 10 11
    {"Hijaj", "Hijaj", 0b010110110011},  // 23: 0 1 4 5 7 8 10
    {"Hindu", "Hindu", 0b010110110101},  // 24: 0 2 4 5 7 8 10
    {"Hirajoshi", "Hirajoshi", 0b000110001101},  // 25: 0 2 3 7 8
    {"Hungarian", "Hungarian", 0b011011011001},  // 26: 0 3 4 6 7 9 10
    {"Hungarian Gypsy", "Hungarian Gypsy", 0b010111001101},  // 27: 0 2 3 6 7 8 10
    {"Indian", "Indian", 0b101010110101},  // 28: 0 2 4 5 7 9 11
    {"Ionian", "Ionian", 0b101010110101},  // 29: 0 2 4 5 7 9 11
    {"Iwato", "Iwato", 0b010001100011},  // 30: 0 1 5 6 10
    {"Japanese", "Japanese 1", 0b000110100011},  // 31: 0 1 5 7 8
    {"Javanese", "Javanese", 0b011010101011},  // 32: 0 1 3 5 7 9 10
    {"Jewish", "Jewish", 0b010110110011},  // 33: 0 1 4 5 7 8 10
    {"Kefka", "Kefka", 0b110110101001},  // 34: 0 3 5 7 8 10 11
    {"Leading Whole Tone", "Leading Whole Tone", 0b110101010101},  // 35: 0 2 4 6 8 10 11
    {"Locrian", "Locrian", 0b010101101011},  // 36: 0 1 3 5 6 8 10
    {"Locrian Natural Second", "Locrian Natural Second", 0b010101101101},  // 37: 0 2 3 5 6 8 10
    {"Lydian", "Lydian", 0b101011010101},  // 38: 0 2 4 6 7 9 11
    {"Lydian Augumented", "Lydian Augumented", 0b011101010101},  // 39: 0 2 4 6 8 9 10
    {"Lydian Dominant", "Lydian Dominant", 0b011011010101},  // 40: 0 2 4 6 7 9 10
    {"Lydian Minor", "Lydian Minor", 0b010111010101},  // 41: 0 2 4 6 7 8 10
    {"Major (Ionian)", "Major Scale", 0b101010110101},  // 42: 0 2 4 5 7 9 11
    {"Marava", "Marava", 0b101011010011},  // 43: 0 1 4 6 7 9 11
    {"Melodic Minor", "Melodic Minor (Ascending)", 0b101010101101},  // 44: 0 2 3 5 7 9 11
    {"Minor (Aeolian)", "Minor (Aeolian)", 0b010110101101},  // 45: 0 2 3 5 7 8 10
    {"Mixolydian", "Mixolydian", 0b011010110101},  // 46: 0 2 4 5 7 9 10
    {"Mixolydian Augumented", "Mixolydian Augumented", 0b011100110101},  // 47: 0 2 4 5 8 9 10
    {"Mohammedan", "Mohemedan", 0b100110101101},  // 48: 0 2 3 5 7 8 11
    {"Mongolian", "Mongolian", 0b001010010101},  // 49: 0 2 4 7 9
    {"Neopolitan Major", "Neopolitan Major", 0b101010101011},  // 50: 0 1 3 5 7 9 11
    {"Neopolitan Minor", "Neopolitan Minor", 0b100110101011},  // 51: 0 1 3 5 7 8 11
    {"Oriental", "Oriental", 0b010101110011},  // 52: 0 1 4 5 6 8 10
    {"Overtone", "Overtone", 0b011011010101},  // 53: 0 2 4 6 7 9 10
    {"Pelog", "Pelog", 0b010010001011},  // 54: 0 1 3 7 10
    {"Pentatonic Major", "Pentatonic Major", 0b001010010101},  // 55: 0 2 4 7 9
    {"Pentatonic Minor", "Pentatonic Minor", 0b010010101001},  // 56: 0 3 5 7 10
    {"Persian", "Persian", 0b100101110011},  // 57: 0 1 4 5 6 8 11
    {"Phrygian", "Phyrgian", 0b010110101011},  // 58: 0 1 3 5 7 8 10
    {"Pooravi", "Pooravi", 0b100111010011},  // 59: 0 1 4 6 7 8 11
    {"Romanian", "Romanian", 0b011011001101},  // 60: 0 2 3 6 7 9 10
    {"Sexatonic Major", "Sexatonic Major", 0b011010010101},  // 61: 0 2 4 7 9 10
    {"Sexatonic Minor", "Sexatonic Minor", 0b011010001101},  // 62: 0 2 3 7 9 10
    {"Sharp Dissonance", "Sharp Dissonance", 0b110001000111},  // 63: 0 1 2 6 10 11
    {"Spanish", "Spanish", 0b010110110011},  // 64: 0 1 4 5 7 8 10
    {"Spanish 8 Tone", "Spanish 8 Tone", 0b010101111011},  // 65: 0 1 3 4 5 6 8 10
    {"Stepped", "Stepped", 0b100101101011},  // 66: 0 1 3 5 6 8 11
    {"Super Locrian", "Super Locrian", 0b010101011011},  // 67: 0 1 3 4 6 8 10
    {"Symetrical", "Symetrical", 0b011011011011},  // 68: 0 1 3 4 6 7 9 10
    {"Todi", "Todi", 0b100111001011},  // 69: 0 1 3 6 7 8 11
    {"Ultra Locrian", "Ultra Locrian", 0b001101011011},  // 70: 0 1 3 4 6 8 9
    {"Whole Tone", "Whole Tone", 0b010101010101},  // 71: 0 2 4 6 8 10
}};

}  // namespace

OffsetFlags ScaleEntry::flags() const
{
    OffsetFlags f{};
    for (int d = 0; d < 12; ++d)
        f[d] = (offsets >> d) & 1U;
    return f;
}

int ScaleEntry::size() const { return std::popcount(offsets); }

const std::array<ScaleEntry, kScaleCount>& ScaleCatalogue() { return kCatalogue; }

}  // namespace fretloom::music
