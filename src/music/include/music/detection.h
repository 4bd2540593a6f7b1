#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "music/catalogue.h"
#include "music/noteset.h"

// Which catalogue scales hold a selection counted from a tonic, and the report that names them.
namespace fretloom::music {

inline constexpr std::string_view kNoPerfectMatch = "No Perfect Match";
inline constexpr std::string_view kTonicNotSelected = "Selected Tonic Is Not In Scale";
// Detection prints this many empty lines before its report.
inline constexpr int kReportBlankLines = 3;

struct ScaleMatch {
    int hits = 0;     // in the scale and selected
    int missing = 0;  // in the scale, not selected
    int extra = 0;    // selected, not in the scale
    int size = 0;     // in the scale
    int percent = 0;  // hits of size, rounded; 0 when extra is not 0
    bool operator==(const ScaleMatch&) const = default;
};

// Counts scale against selected, both as offsets from the same note.
ScaleMatch MatchScale(NoteSet scale, NoteSet selected);

// hits * 100 / size to the nearest whole number, halves to the even neighbour (1 of 8 gives 12).
int RoundPercent(int hits, int size);

// " <name>: Hits = <h>  Missing = <m>  Match <p>%"
std::string ReportLine(std::string_view reportName, int hits, int missing, int percent);

struct ReportRow {
    ScaleIndex scale = 0;
    ScaleMatch match;
    bool operator==(const ReportRow&) const = default;
};

struct Detection {
    bool tonicSelected = false;
    // Every named entry that holds all selected offsets, in catalogue order.
    std::vector<ReportRow> rows;
    // The last of them with nothing missing.
    std::optional<ScaleIndex> exact;
};

// Detection of selected, given as offsets from the tonic: with the tonic (offset 0) unselected
// there are no rows.
Detection DetectScales(NoteSet selected);

// The caption that names a detection's outcome.
std::string_view OutcomeCaption(const Detection& d);

}  // namespace fretloom::music
