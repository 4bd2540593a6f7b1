/*
 * Compares one scale's twelve offsets with the selected ones and formats the result. MatchScale
 * sorts each offset into hits, extra or missing, and RoundPercent gives the rounded percentage
 * that ReportLine prints.
 */
#include "detection/report.h"

namespace fretloom::detection {

ScaleMatch MatchScale(const std::array<bool, 12>& scale, const std::array<bool, 12>& selected)
{
    ScaleMatch m;
    for (std::size_t d = 0; d < 12; ++d) {
        if (scale[d] && selected[d])
            ++m.hits;
        else if (selected[d])
            ++m.extra;
        else if (scale[d])
            ++m.missing;
    }
    m.size = m.hits + m.missing;
    // An empty scale would divide by zero, so a size of 0 leaves percent at 0, as does any extra
    // note.
    if (m.extra == 0 && m.size > 0)
        m.percent = RoundPercent(m.hits, m.size);
    return m;
}

std::uint8_t RoundPercent(int hits, int size)
{
    // Exact in integers: the quotient's halves (only sizes of 8 give them) go to the even side.
    const int num = hits * 100;
    int q = num / size;
    const int twiceRest = 2 * (num % size);
    // Example: 3 of 8 gives 300 / 8, so q is 37 with a rest of 4; twiceRest is 8, equal to size,
    // and 37 is odd, so q becomes 38.
    if (twiceRest > size || (twiceRest == size && q % 2 == 1))
        ++q;
    return static_cast<std::uint8_t>(q);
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

}  // namespace fretloom::detection
