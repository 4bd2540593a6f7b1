/*
 * Turns what the listener hears into a note selection and a tuner display. SelectionAfterHearing
 * either adds a heard note to the selection or, after a long enough pause with no hold, starts the
 * selection again from that note alone. FaceOf measures a frequency against the nearest string
 * (by-string mode) or the nearest note and classes it as in tune, flat or sharp. OctaveWords and
 * VerdictWords then turn that face into the words shown beside the needle.
 */
#include "music/listening.h"

#include <cmath>
#include <cstdio>

namespace fretloom::music {

NoteSet SelectionAfterHearing(NoteSet selection, NoteIndex note, double secondsSinceLast, const ListenRule& rule)
{
    // With rule.pauseSeconds at 1, a note heard 1.5 seconds after the last one replaces the
    // selection; one heard 0.5 seconds after it joins the selection.
    if (!rule.hold && secondsSinceLast >= rule.pauseSeconds)
        return NoteSet{note};
    return selection.With(note);
}

TunerFace FaceOf(double hz, std::span<const TunerString> strings, bool byString)
{
    TunerFace face;
    if (byString && !strings.empty()) {
        std::vector<int> pitches;
        for (const TunerString& s : strings)
            pitches.push_back(s.pitch);
        // Strings is not empty here, so NearestString gets at least one pitch and has a reading to
        // return.
        const StringReading reading = *NearestString(hz, pitches);
        // Pitches was built in the same order as strings, so the reading's index picks the
        // matching string.
        const TunerString& s = strings[reading.index];
        face.target = s.pitch;
        face.string = s.string;
        face.octaves = reading.octaves;
        face.cents = reading.cents;
    } else {
        const NoteReading reading = NearestNote(hz);
        face.target = reading.pitch;
        face.cents = reading.cents;
    }
    // A hair's breadth of rounding does not push exactly 2 cents out of tune.
    face.verdict = std::fabs(face.cents) <= kInTuneCents + 1e-9 ? TuningVerdict::InTune
                   : face.cents < 0                      ? TuningVerdict::Flat
                                                         : TuningVerdict::Sharp;
    return face;
}

std::string OctaveWords(int octaves)
{
    if (octaves == 0)
        return {};
    static const char* const counts[] = {"one", "two", "three", "four"};
    const int n = std::abs(octaves);
    // Counts up to four are written as words and larger ones as digits: -2 gives "two octaves low"
    // and 5 gives "5 octaves high".
    const std::string count = n <= 4 ? counts[n - 1] : std::to_string(n);
    return count + (n == 1 ? " octave " : " octaves ") + (octaves > 0 ? "high" : "low");
}

std::string VerdictWords(const TunerFace& face)
{
    if (face.verdict == TuningVerdict::InTune)
        return "In tune";
    const double off = std::fabs(face.cents);
    char amount[32];
    // A face whose offset rounds to a whole number inside the in-tune limit keeps one decimal.
    // With a limit of 2, an offset of 2.3 prints as "2.3" rather than "2", which would read as in
    // tune.
    if (std::lround(off) > kInTuneCents)
        std::snprintf(amount, sizeof amount, "%ld", std::lround(off));
    else
        std::snprintf(amount, sizeof amount, "%.1f", off);
    return std::string(amount) + (face.verdict == TuningVerdict::Flat ? " cents flat: tune up" : " cents sharp: tune down");
}

}  // namespace fretloom::music
