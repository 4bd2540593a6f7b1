#pragma once

#include <string>
#include <vector>

#include "music/notes.h"
#include "music/noteset.h"
#include "music/tunings.h"

// Which pitch sounds where: each string has an octave. Pitches are MIDI key numbers (60 = C4,
// 69 = A4), so a semitone is one step.
namespace fretloom::music {

inline constexpr int kPitchA4 = 69;

// The open pitch of string s (1..6) in standard tuning: E4 B3 G3 D3 A2 E2.
int StandardOpenPitch(int string);

// The pitch of note n nearest standard, the lower one at exactly six semitones away: where a string
// whose standard open pitch is standard sounds when it is tuned to n.
int NearestPitch(int standard, NoteIndex n);

// The pitch of string s tuned to note n: n's pitch nearest the standard open pitch, the lower one
// at exactly six semitones away.
int OpenPitch(int string, NoteIndex open);

// The pitch at fret f of string s tuned to note n.
int FretPitch(int string, NoteIndex open, int fret);

// The note that a pitch sounds.
constexpr NoteIndex NoteOfPitch(int pitch) { return Mod12(pitch - kPitchA4 + 1); }

// A pitch as a musician writes it, its note's name and its octave, which begins at C: "E2", "B0",
// "F#1" (sharp), "Fis1" (German). Middle C, 60, is "C4".
std::string PitchName(int pitch, bool sharp = false, NameSystem system = NameSystem::Letters);

// Equal-tempered frequency in Hz, A4 = 440 Hz.
double Frequency(int pitch);

// The pitch of note n from which a scale or selection is played: the octave from E3 to Eb4, the
// middle of the guitar's range.
int RunRootPitch(NoteIndex n);

// The members of offsets played upward from root over one octave, then back down: each member's
// pitch in root .. root + 11 in ascending order, the octave's root on top when offset 0 is a member,
// then the same back down without repeating the top. Empty for an empty set.
std::vector<int> UpAndDown(int root, NoteSet offsets);

// The open strings strummed for tuning by ear: string 6 first.
std::vector<int> OpenStringPitches(const Tuning& tuning);

}  // namespace fretloom::music
