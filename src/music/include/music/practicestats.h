#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "music/practice.h"
#include "music/practicerecord.h"

// Practice statistics as functions of the answers kept: tallies by period, exercise and item, a
// series per day for a plot, and how well each position of the neck is known, for a heat map.
namespace fretloom::music {

// How many answers, how many of them right, and their median time.
struct Tally {
    int answers = 0;
    int right = 0;
    int medianMs = 0;  // the median answer time, the mean of the middle two for an even count; 0 for none
    double Accuracy() const { return answers == 0 ? 0 : static_cast<double>(right) / answers; }
    bool operator==(const Tally&) const = default;
};

enum class Period : std::uint8_t { Session, Today, Week, AllTime };
inline constexpr Period kPeriods[] = {Period::Session, Period::Today, Period::Week, Period::AllTime};
// "This session", "Today", "Last 7 days", "All time".
std::string_view PeriodTitle(Period period);
// "session", "today", "week", "all", for a file.
std::string_view PeriodWord(Period period);

// When the statistics are read: now, the local time's offset from UTC, and which session is this one.
// A day is a local calendar day at that offset; "the last 7 days" are today and the six before.
struct StatsClock {
    std::int64_t nowMs = 0;
    int utcOffsetSeconds = 0;
    std::int64_t session = 0;  // 0: no session is this one
};

// The local day an instant falls on, counted from 1 January 1970.
std::int64_t LocalDay(std::int64_t ms, int utcOffsetSeconds);

// True for an answer that counts in period.
bool InPeriod(const AnswerRecord& record, Period period, const StatsClock& clock);

// The answers' tally.
Tally TallyOf(std::span<const AnswerRecord> records);

struct StatsRow {
    Period period = Period::AllTime;
    Exercise exercise = Exercise::FindNote;
    std::string item;  // an ItemKey; empty for the exercise as a whole
    Tally tally;
    bool operator==(const StatsRow&) const = default;
};

// Every period with answers, in kPeriods' order; within it each exercise with answers, in
// kExercises' order, first as a whole, then item by item in ItemKey's order.
std::vector<StatsRow> Statistics(std::span<const AnswerRecord> records, const StatsClock& clock);

// One day of a plot: its tally (no answers on a day without practice).
struct DayPoint {
    std::int64_t day = 0;  // LocalDay
    Tally tally;
    bool operator==(const DayPoint&) const = default;
};

// The last days days up to today, oldest first, counting only exercise's answers when one is given.
std::vector<DayPoint> DailySeries(std::span<const AnswerRecord> records, const StatsClock& clock, int days,
                                  std::optional<Exercise> exercise = std::nullopt);

// How well each position of a neck is known, from the answers of the note exercises given on the same
// instrument in the same tuning. An answer to "find" counts for every fret of its note on its string,
// an answer to "name" for its one position. A position's value is
//   K = (1 + sum of w_i r_i) / (2 + sum of w_i),  w_i = 2^(-age_i / 14 days)
// over its answers, r_i 1 for right and 0 for wrong: the share right with a prior of one right and
// one wrong, the older answers fading with a half-life of two weeks. A position with no answers has
// no value.
struct KnowledgeMap {
    int strings = 0;
    int frets = 0;                       // the frets 0 .. frets - 1
    std::vector<double> values;          // string by string from string 1, fret 0 first; negative for none
    std::vector<double> weights;         // the sum of w_i at each position: how much the value rests on
    std::optional<double> At(Place p) const;
};
KnowledgeMap PositionKnowledge(std::span<const AnswerRecord> records, std::string_view instrument,
                               std::string_view tuning, const Neck& neck, std::int64_t nowMs);

// The statistics as a table for a terminal: a heading line for each period, then one line per
// exercise and one per item, each with its answers, its accuracy and its median time. The session's
// heading is sessionTitle, for a reader to whom the session is not "this" one.
std::string StatisticsText(const std::vector<StatsRow>& rows, bool sharp, NameSystem system = NameSystem::Letters,
                           std::string_view sessionTitle = PeriodTitle(Period::Session));
// The same as comma-separated values with a header line: period,exercise,item,answers,right,accuracy,median_ms.
std::string StatisticsCsv(const std::vector<StatsRow>& rows);

}  // namespace fretloom::music
