/*
 * Summarizes stored answers for display and export. A record's time becomes a local day number
 * through the clock's UTC offset, which decides whether it is in today or the last seven days; its
 * session id decides whether it is in the current session. Statistics groups answers by period,
 * exercise and item into rows, which StatisticsText lays out as a padded table and StatisticsCsv
 * as comma-separated text. DailySeries gives one tally per day and PositionKnowledge an accuracy
 * for each place on the neck, weighted by age.
 */
#include "music/practicestats.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <unordered_map>

namespace fretloom::music {

namespace {

constexpr std::int64_t kDayMs = 24LL * 60 * 60 * 1000;
// PositionKnowledge halves an answer's weight for every 14 days of age.
constexpr double kHalfLifeDays = 14;
constexpr int kWeekDays = 7;
constexpr int kPeriodCount = 4;

// The times and rights of one group of answers in each period.
struct Gathered {
    // Indexed by the period's value, in the order session, today, week, all time, as Statistics
    // fills them.
    std::array<std::vector<int>, kPeriodCount> times;
    std::array<int, kPeriodCount> rights{};
};

// Reorders values in place; an even count rounds the mean of the two middle values half away from
// zero, so {1000, 1001} gives 1001.
int MedianOf(std::vector<int>& values)
{
    if (values.empty())
        return 0;
    const std::size_t mid = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(mid), values.end());
    const int upper = values[mid];
    if (values.size() % 2 == 1)
        return upper;
    const int lower = *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(mid));
    return static_cast<int>(std::lround((static_cast<double>(lower) + upper) / 2));
}

Tally Close(std::vector<int>& times, int rights)
{
    return {static_cast<int>(times.size()), rights, MedianOf(times)};
}

std::string Percent(const Tally& t)
{
    return std::to_string(static_cast<int>(std::lround(100 * t.Accuracy()))) + "%";
}

std::string Seconds(int ms)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", ms / 1000.0);
    return text;
}

// right pads on the left, aligning the text to the right; text already at or past width comes back
// as it is.
std::string Padded(std::string text, std::size_t width, bool right)
{
    // Widths count characters, not the bytes of UTF-8.
    std::size_t chars = 0;
    for (unsigned char c : text)
        chars += (c & 0xC0) != 0x80;
    if (chars >= width)
        return text;
    const std::string pad(width - chars, ' ');
    return right ? pad + text : text + pad;
}

std::string CsvField(const std::string& text)
{
    // Only fields holding a comma, a double quote or a newline are quoted, each inner quote
    // doubled: a"b becomes "a""b".
    if (text.find_first_of(",\"\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

}  // namespace

std::string_view PeriodTitle(Period period)
{
    // Both tables rely on Period's values running 0 to 3 in the order session, today, week, all
    // time.
    constexpr std::array<std::string_view, kPeriodCount> kTitles = {"This session", "Today", "Last 7 days", "All time"};
    return kTitles[static_cast<std::size_t>(period)];
}

std::string_view PeriodWord(Period period)
{
    constexpr std::array<std::string_view, kPeriodCount> kWords = {"session", "today", "week", "all"};
    return kWords[static_cast<std::size_t>(period)];
}

std::int64_t LocalDay(std::int64_t ms, int utcOffsetSeconds)
{
    const std::int64_t local = ms + static_cast<std::int64_t>(utcOffsetSeconds) * 1000;
    // Floor division, so times before the epoch fall on negative days: a local time of -1 ms is
    // day -1, where plain division would give day 0.
    return local >= 0 ? local / kDayMs : -((-local + kDayMs - 1) / kDayMs);
}

bool InPeriod(const AnswerRecord& record, Period period, const StatsClock& clock)
{
    switch (period) {
    case Period::Session:
        // A clock session of 0 means no current session, so no record is in it.
        return clock.session != 0 && record.session == clock.session;
    case Period::Today:
        return LocalDay(record.at, clock.utcOffsetSeconds) == LocalDay(clock.nowMs, clock.utcOffsetSeconds);
    case Period::Week: {
        // Answers dated after today's local day give a negative age and fall outside the week;
        // ages 0 to 6 are in it.
        const std::int64_t age = LocalDay(clock.nowMs, clock.utcOffsetSeconds) - LocalDay(record.at, clock.utcOffsetSeconds);
        return age >= 0 && age < kWeekDays;
    }
    case Period::AllTime:
        return true;
    }
    return false;
}

Tally TallyOf(std::span<const AnswerRecord> records)
{
    std::vector<int> times;
    int rights = 0;
    for (const AnswerRecord& r : records) {
        times.push_back(r.ms);
        rights += r.right;
    }
    return Close(times, rights);
}

std::vector<StatsRow> Statistics(std::span<const AnswerRecord> records, const StatsClock& clock)
{
    std::array<Gathered, kExerciseCount> exercises;
    // Items by exercise and key; the key's text is kept once per item.
    std::array<std::unordered_map<std::string, Gathered>, kExerciseCount> items;
    const std::int64_t today = LocalDay(clock.nowMs, clock.utcOffsetSeconds);
    for (const AnswerRecord& r : records) {
        const auto e = static_cast<std::size_t>(r.exercise);
        Gathered& item = items[e][r.item];
        const std::int64_t age = today - LocalDay(r.at, clock.utcOffsetSeconds);
        // These four flags must keep to InPeriod's tests, worked out here once per record from one
        // day number.
        const bool in[kPeriodCount] = {clock.session != 0 && r.session == clock.session, age == 0,
                                       age >= 0 && age < kWeekDays, true};
        for (int p = 0; p < kPeriodCount; ++p) {
            if (!in[p])
                continue;
            exercises[e].times[static_cast<std::size_t>(p)].push_back(r.ms);
            exercises[e].rights[static_cast<std::size_t>(p)] += r.right;
            item.times[static_cast<std::size_t>(p)].push_back(r.ms);
            item.rights[static_cast<std::size_t>(p)] += r.right;
        }
    }

    std::vector<StatsRow> rows;
    // Rows come out period by period, and within a period exercise by exercise in kExercises
    // order: the exercise's own row, with an empty item, then its items sorted by key. An exercise
    // with no answers in a period gets no rows there.
    for (Period period : kPeriods) {
        const auto p = static_cast<std::size_t>(period);
        for (Exercise exercise : kExercises) {
            const auto e = static_cast<std::size_t>(exercise);
            if (exercises[e].times[p].empty())
                continue;
            rows.push_back({period, exercise, {}, Close(exercises[e].times[p], exercises[e].rights[p])});
            std::vector<std::pair<std::string, Gathered*>> sorted;
            for (auto& [key, gathered] : items[e])
                if (!gathered.times[p].empty())
                    sorted.emplace_back(key, &gathered);
            std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            for (auto& [key, gathered] : sorted)
                rows.push_back({period, exercise, key, Close(gathered->times[p], gathered->rights[p])});
        }
    }
    return rows;
}

std::vector<DayPoint> DailySeries(std::span<const AnswerRecord> records, const StatsClock& clock, int days,
                                  std::optional<Exercise> exercise)
{
    if (days < 1)
        return {};
    const std::int64_t today = LocalDay(clock.nowMs, clock.utcOffsetSeconds);
    // The window ends today: with 7 days and today at day 100 it runs from day 94, index 0, to day
    // 100, index 6; records outside it are skipped.
    const std::int64_t first = today - days + 1;
    std::vector<std::vector<int>> times(static_cast<std::size_t>(days));
    std::vector<int> rights(static_cast<std::size_t>(days), 0);
    for (const AnswerRecord& r : records) {
        if (exercise && r.exercise != *exercise)
            continue;
        const std::int64_t day = LocalDay(r.at, clock.utcOffsetSeconds);
        if (day < first || day > today)
            continue;
        const auto i = static_cast<std::size_t>(day - first);
        times[i].push_back(r.ms);
        rights[i] += r.right;
    }
    std::vector<DayPoint> series;
    // Every day gets a point, with a zero tally and median when it has no answers.
    for (int i = 0; i < days; ++i)
        series.push_back({first + i, Close(times[static_cast<std::size_t>(i)], rights[static_cast<std::size_t>(i)])});
    return series;
}

std::optional<double> KnowledgeMap::At(Place p) const
{
    if (p.string < 1 || p.string > strings || p.fret < 0 || p.fret >= frets)
        return std::nullopt;
    // Cells run string by string at (string - 1) * frets + fret, with strings counted from 1 and
    // frets from 0; -1 marks a place with no answers.
    const double v = values[static_cast<std::size_t>((p.string - 1) * frets + p.fret)];
    return v < 0 ? std::nullopt : std::optional(v);
}

KnowledgeMap PositionKnowledge(std::span<const AnswerRecord> records, std::string_view instrument,
                               std::string_view tuning, const Neck& neck, std::int64_t nowMs)
{
    KnowledgeMap map;
    map.strings = neck.Strings();
    map.frets = neck.lastFret + 1;
    const auto cells = static_cast<std::size_t>(map.strings * map.frets);
    std::vector<double> rightSum(cells, 0);
    map.weights.assign(cells, 0);
    const auto add = [&](Place p, double w, bool right) {
        if (!neck.OnNeck(p))
            return;
        const auto i = static_cast<std::size_t>((p.string - 1) * map.frets + p.fret);
        map.weights[i] += w;
        rightSum[i] += right ? w : 0;
    };
    // Each item's key is read once: a year of answers asks a few hundred items again and again.
    std::array<std::unordered_map<std::string, std::optional<Item>>, 2> parsed;
    for (const AnswerRecord& r : records) {
        if ((r.exercise != Exercise::FindNote && r.exercise != Exercise::NameNote) || r.instrument != instrument ||
            r.tuning != tuning)
            continue;
        auto& known = parsed[r.exercise == Exercise::FindNote ? 0 : 1];
        auto found = known.find(r.item);
        if (found == known.end())
            found = known.emplace(r.item, ParseItemKey(r.exercise, r.item)).first;
        const std::optional<Item>& item = found->second;
        if (!item)
            continue;
        // Answers dated after nowMs count as age 0; one 14 days old weighs 0.5 and one 28 days old
        // 0.25.
        const double ageDays = static_cast<double>(std::max<std::int64_t>(0, nowMs - r.at)) / kDayMs;
        const double w = std::exp2(-ageDays / kHalfLifeDays);
        if (r.exercise == Exercise::NameNote) {
            add(item->position, w, r.right);
        } else if (item->position.string <= neck.Strings()) {
            for (int f = 0; f <= neck.lastFret; ++f)
                if (neck.Note({item->position.string, f}) == item->note)
                    add({item->position.string, f}, w, r.right);
        }
    }
    map.values.assign(cells, -1);
    for (std::size_t i = 0; i < cells; ++i)
        if (map.weights[i] > 0)
            map.values[i] = (1 + rightSum[i]) / (2 + map.weights[i]);
    return map;
}

std::string StatisticsText(const std::vector<StatsRow>& rows, bool sharp, NameSystem system, std::string_view sessionTitle)
{
    std::string text;
    std::optional<Period> period;
    for (const StatsRow& row : rows) {
        // A heading and column titles start each time the period changes, so a period that comes
        // back after another gets a second heading.
        if (row.period != period) {
            if (period)
                text += '\n';
            period = row.period;
            text += std::string(row.period == Period::Session ? sessionTitle : PeriodTitle(row.period)) + "\n";
            text += "  " + Padded("", 30, false) + Padded("Answers", 8, true) + Padded("Right", 7, true) +
                    Padded("Accuracy", 10, true) + Padded("Median", 9, true) + "\n";
        }
        std::string name;
        // An empty item marks the exercise's own row; item rows are indented two more spaces and
        // fall back to the raw key when it does not parse.
        if (row.item.empty()) {
            name = std::string(ExerciseTitle(row.exercise));
        } else {
            const auto item = ParseItemKey(row.exercise, row.item);
            name = "  " + (item ? ItemText(*item, sharp, system) : row.item);
        }
        text += "  " + Padded(name, 30, false) + Padded(std::to_string(row.tally.answers), 8, true) +
                Padded(std::to_string(row.tally.right), 7, true) + Padded(Percent(row.tally), 10, true) +
                Padded(Seconds(row.tally.medianMs), 9, true) + "\n";
    }
    return text;
}

std::string StatisticsCsv(const std::vector<StatsRow>& rows)
{
    // Only the item goes through CsvField; period and exercise words are written as they are, and
    // accuracy has three decimals.
    std::string text = "period,exercise,item,answers,right,accuracy,median_ms\n";
    for (const StatsRow& row : rows) {
        char accuracy[16];
        std::snprintf(accuracy, sizeof accuracy, "%.3f", row.tally.Accuracy());
        text += std::string(PeriodWord(row.period)) + "," + std::string(ExerciseWord(row.exercise)) + "," +
                CsvField(row.item) + "," + std::to_string(row.tally.answers) + "," + std::to_string(row.tally.right) +
                "," + accuracy + "," + std::to_string(row.tally.medianMs) + "\n";
    }
    return text;
}

}  // namespace fretloom::music
