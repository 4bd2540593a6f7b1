#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

// What a tuner makes of heard pitches: which period a correlation shows, which note and string a
// frequency is nearest, and when a run of estimates is steady enough to show. The correlation itself
// is computed by the listening module with its FFT library; everything after it is here, as values.
// Pitches are MIDI key numbers (69 = A4 = 440 Hz); a fractional pitch is a frequency on that scale.
namespace fretloom::music {

// ---- From a correlation to a period

// The analysis window in samples for frequencies down to lowestHz: the smallest power of two that
// holds two periods of it, so that a lag of one period still overlaps half the window. The FFT and
// the lag search are only exact for powers of two; at least 1024.
int AnalysisWindow(int sampleRate, double lowestHz);

struct Period {
    double lag = 0;      // in samples, between two of them
    double clarity = 0;  // the normalised correlation at that lag: 1 for a perfectly periodic window
};

// The period that a normalised square difference function shows (nsdf[t] for lags t = 0, 1, ...):
// the highest point of each positive lobe after its first fall below zero is a candidate; the first
// candidate within minLag..maxLag that reaches `threshold` times the highest of them wins, placed
// between samples by a parabola through it and its neighbours. Taking the first rather than the
// highest keeps a low note's double period from winning by a hair; a lobe never above zero is no
// candidate. Nothing when no candidate lies in range. nsdf holds at least maxLag + 2 values.
std::optional<Period> PickPeriod(std::span<const double> nsdf, int minLag, int maxLag, double threshold);

// ---- Notes and strings

// The fractional pitch of a frequency: 69 + 12 log2(hz / 440).
double PitchOfFrequency(double hz);
// The frequency of a fractional pitch.
double FrequencyOfPitch(double pitch);

struct NoteReading {
    int pitch = 0;      // the nearest equal-tempered note
    double cents = 0;   // how far hz lies above it (negative: below), -50..+50
};

// The equal-tempered note nearest hz (A4 = 440 Hz) and the offset from it; a frequency exactly
// halfway takes the upper note.
NoteReading NearestNote(double hz);

struct StringReading {
    std::size_t index = 0;  // into the open pitches given
    int octaves = 0;        // whole octaves the heard note lies above (+) or below (-) the string
    double cents = 0;       // the offset from the string's note in the octave heard
};

// The string being tuned: the one whose note lies nearest the heard frequency, in any octave, each
// octave away counting as a semitone more; of equally near ones the one fewer octaves away, then
// the lower string. An octave other than 0 is the octave check: the string's note, an octave off
// (as a low string's second harmonic reads). Nothing for no strings.
std::optional<StringReading> NearestString(double hz, std::span<const int> openPitches);

// ---- From estimates to a steady reading

// One analysis window's estimate, as the detector gives it.
struct PitchEstimate {
    double hz = 0;          // 0 when no period was found
    double clarity = 0;     // 0..1, the period's normalised correlation
    double levelDb = -200;  // the newest samples' loudness in dB below full scale
    // How much louder the window's newer half is than its older half, in dB. A note that started
    // within the window leaves its oldest part empty, and that biases the period shorter by up to
    // a few cents; a note swelling or fading evenly biases it by next to nothing.
    double swellDb = 0;
};

// What a tuner shows.
struct TunerReading {
    double hz = 0;
    int pitch = 0;     // the note shown
    double cents = 0;  // hz's offset from that note; beyond +-50 while the hold keeps a note
    bool operator==(const TunerReading&) const = default;
};

struct TunerGates {
    double minClarity = 0.9;  // below this an estimate is noise, a chord or a transient
    double silenceDb = -55;   // quieter than this is silence
    double swellDb = 1;       // a window whose newer half is this much louder holds a note's start
    double lowestHz = 60;     // estimates outside lowestHz..highestHz are not a string's
    double highestHz = 1400;
    int frames = 6;             // the median of this many estimates in a row is shown...
    double spreadCents = 10;    // ...when they lie within this of each other
    double holdCents = 15;      // a shown note stays until the median passes its neighbour's border by this
    double stepCents = 0;       // the reading changes only by at least this, or with the note
};

// The lowest frequency a tuner listens for with strings of these open pitches: the gates' 60 Hz,
// or a little below the lowest string where that is lower (a bass's E1 and B0).
double LowestToHear(std::span<const int> openPitches);

struct TunerState {
    std::vector<double> recent;             // the last estimates as fractional pitches, NaN where gated
    std::optional<TunerReading> reading;    // empty in silence and before the first steady note
};

// The state after one more estimate. An estimate passes the gates when it is loud enough, clear
// enough, in range, and of a window the note fills evenly. The reading becomes the median of the last `frames` estimates when all of
// them passed and agree within spreadCents; it is cleared when none of them passed, and kept as it
// was otherwise (a note's attack, a stray window). The shown note changes only when the median
// leaves it by half a semitone and holdCents, so a note played between two does not flicker.
TunerState TrackPitch(TunerState state, const PitchEstimate& estimate, const TunerGates& gates);

// A reading as the command line prints it: "A2 110.02 Hz +0.3 cents".
std::string TunerLine(const TunerReading& reading, bool sharp = false);

}  // namespace fretloom::music
