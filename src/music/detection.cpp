/*
 * Scores how a note selection, counted in semitones above the tonic, fits each named scale and
 * names the outcome. MatchScale counts shared, missing and extra notes, RoundPercent turns hits
 * into a percentage, DetectScales keeps only scales holding the whole selection, and
 * OutcomeCaption reads the result.
 */
#include "music/detection.h"

namespace fretloom::music {

ScaleMatch MatchScale(NoteSet scale, NoteSet selected)
{
    ScaleMatch m;
    m.hits = (scale & selected).Count();
    m.missing = (scale - selected).Count();
    m.extra = (selected - scale).Count();
    m.size = scale.Count();
    // With any extra note, or an empty scale, percent keeps its default.
    if (m.extra == 0 && m.size > 0)
        m.percent = RoundPercent(m.hits, m.size);
    return m;
}

int RoundPercent(int hits, int size)
{
    // Exact in integers: the quotient's halves (only sizes of 8 give them) go to the even side.
    const int num = hits * 100;
    int q = num / size;
    const int twiceRest = 2 * (num % size);
    // Rounds half to even: hits 3 of 8 gives 37 rest 4, a tie with an odd quotient, so 38; hits 1
    // of 8 gives 12 rest 4 and stays 12.
    if (twiceRest > size || (twiceRest == size && q % 2 == 1))
        ++q;
    return q;
}

std::string ReportLine(std::string_view reportName, int hits, int missing, int percent)
{
    std::string line = " ";
    line += reportName;
    line += ": Hits = " + std::to_string(hits);
    line += "  Missing = " + std::to_string(missing);
    line += "  Match " + std::to_string(percent) + "%";
    return line;
}

Detection DetectScales(NoteSet selected)
{
    Detection d;
    // Offsets count from the tonic, so offset 0 is the tonic itself.
    d.tonicSelected = selected.Contains(0);
    if (!d.tonicSelected)
        return d;
    for (ScaleIndex i = kFirstNamedScale; i < kScaleCount; ++i) {
        const NoteSet scale = Scale(i).offsets;
        if (!selected.IsSubsetOf(scale))
            continue;
        const ScaleMatch m = MatchScale(scale, selected);
        d.rows.push_back({i, m});
        if (m.missing == 0)
            d.exact = i;
    }
    return d;
}

std::string_view OutcomeCaption(const Detection& d)
{
    if (!d.tonicSelected)
        return kTonicNotSelected;
    return d.exact ? Scale(*d.exact).reportName : kNoPerfectMatch;
}

}  // namespace fretloom::music
