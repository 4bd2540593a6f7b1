/*
 * Turns note indexes into pitch numbers on the guitar's strings, and gives their names,
 * frequencies and runs. A string's open pitch is the pitch of its note nearest the designed
 * guitar's standard open pitch for that string. A fret's pitch adds the fret to that open pitch.
 * The run helpers build ascending-then-descending sequences from a root.
 */
#include "music/pitch.h"

#include <cmath>

#include "music/instruments.h"

namespace fretloom::music {

namespace {

constexpr int kRunLowest = 52;  // E3

}  // namespace

int StandardOpenPitch(int string) { return StandardOpenPitch(DesignedGuitar(), string); }

int NearestPitch(int standard, NoteIndex n)
{
    // Up 0..11 semitones to the note, then down an octave when that is nearer or exactly halfway.
    const int up = Mod12(n - NoteOfPitch(standard));
    // With up 7 the result is standard - 5; with up 6 it is standard - 6.
    return up >= 6 ? standard + up - 12 : standard + up;
}

int OpenPitch(int string, NoteIndex open) { return NearestPitch(StandardOpenPitch(string), open); }

int FretPitch(int string, NoteIndex open, int fret) { return OpenPitch(string, open) + fret; }

std::string PitchName(int pitch, bool sharp, NameSystem system)
{
    constexpr int kC0 = 12;
    const int fromC0 = pitch - kC0;
    // Floor division: pitch 0 gives fromC0 -12 and octave -1, and pitch 5 gives -7 and also -1.
    const int octave = fromC0 >= 0 ? fromC0 / 12 : -((11 - fromC0) / 12);  // rounded down
    return std::string(NoteName(NoteOfPitch(pitch), sharp, system)) + std::to_string(octave);
}

double Frequency(int pitch) { return 440.0 * std::exp2((pitch - kPitchA4) / 12.0); }

int RunRootPitch(NoteIndex n) { return kRunLowest + Mod12(n - NoteOfPitch(kRunLowest)); }

// Root 60 with offsets {0, 4, 7} gives 60, 64, 67, 72, 67, 64, 60: the top note sounds once and
// the run comes back down to the root.
std::vector<int> UpAndDown(int root, NoteSet offsets)
{
    std::vector<int> run;
    for (int d : offsets.Members())
        run.push_back(root + d);
    if (offsets.Contains(0))
        run.push_back(root + 12);
    for (int i = static_cast<int>(run.size()) - 2; i >= 0; --i)
        run.push_back(run[static_cast<std::size_t>(i)]);
    return run;
}

std::vector<int> OpenStringPitches(const Tuning& tuning)
{
    std::vector<int> pitches;
    for (int string = kStringCount; string >= 1; --string)
        pitches.push_back(OpenPitch(string, tuning[static_cast<std::size_t>(string - 1)]));
    return pitches;
}

}  // namespace fretloom::music
