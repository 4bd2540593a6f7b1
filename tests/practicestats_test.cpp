/*
 * Checks the practice statistics built from answer records: which calendar periods a record falls
 * in for a clock's time, UTC offset and session; tallies per period, exercise and item, with CSV
 * and text renderings; a day-by-day series; and a fretboard map of how well each position is
 * known, with older answers weighing less.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "music/instruments.h"
#include "music/practicestats.h"

using namespace fretloom::music;

namespace {

// Record times and the clock's now are milliseconds since 1970, whereas StatsClock's UTC offset is
// in seconds.
constexpr std::int64_t kHour = 60 * 60 * 1000;
constexpr std::int64_t kDay = 24 * kHour;
// Wednesday 1 May 2024, 10:00 UTC.
constexpr std::int64_t kNow = 19844 * kDay + 10 * kHour;
const std::string kStandard = "E B G D A E";

// A record in session 0, the default, is not in the Session period even on a clock whose session
// is also 0.
AnswerRecord Answer(Exercise e, std::string item, bool right, int ms, std::int64_t at, std::int64_t session = 0,
                    std::string tuning = kStandard, std::string instrument = "guitar6")
{
    return {e, std::move(item), "", right, ms, at, std::move(instrument), std::move(tuning), session};
}

TEST(PracticeStats, PeriodsFollowTheLocalCalendar)
{
    // The fields are the current time, the UTC offset in seconds and the current session.
    const StatsClock utc{kNow, 0, 7};
    struct Row { std::int64_t at; std::int64_t session; bool in[4]; };
    // With offset 0, the week is today and the six days before it: midnight six days back is in, a
    // millisecond earlier is not. A record from session 6 misses Session even though it lies
    // today.
    const Row rows[] = {
        {kNow - kHour, 7, {true, true, true, true}},
        {kNow - 10 * kHour, 6, {false, true, true, true}},         // midnight today
        {kNow - 10 * kHour - 1, 6, {false, false, true, true}},    // a millisecond before
        {kNow - 6 * kDay - 10 * kHour, 0, {false, false, true, true}},
        {kNow - 6 * kDay - 10 * kHour - 1, 0, {false, false, false, true}},
        {kNow + kDay, 0, {false, false, false, true}},              // a clock set wrong: counted in all time only
    };
    for (const Row& r : rows)
        for (Period p : kPeriods)
            EXPECT_EQ(InPeriod(Answer(Exercise::FindNote, "C@5", true, 1, r.at, r.session), p, utc),
                      r.in[static_cast<int>(p)])
                << r.at - kNow << " " << PeriodWord(p);
    // Two hours east of Greenwich, 23:00 UTC yesterday is already today; 21:59 is not.
    const StatsClock east{kNow, 2 * 60 * 60, 0};
    EXPECT_TRUE(InPeriod(Answer(Exercise::FindNote, "C@5", true, 1, kNow - 11 * kHour), Period::Today, east));
    EXPECT_FALSE(InPeriod(Answer(Exercise::FindNote, "C@5", true, 1, kNow - 12 * kHour - 1), Period::Today, east));
    EXPECT_FALSE(InPeriod(Answer(Exercise::FindNote, "C@5", true, 1, kNow), Period::Session, east))
        << "no session is this one";
    EXPECT_EQ(LocalDay(-1, 0), -1) << "before 1970 counts down, not towards nought";
}

TEST(PracticeStats, TalliesByPeriodExerciseAndItem)
{
    // Clock session 2 selects the three session-2 answers, which are also today's. The week adds
    // the C@5 answer from three days back, and only all time reaches the chords answer, so chords
    // has no rows in the shorter periods.
    const std::vector<AnswerRecord> records = {
        Answer(Exercise::FindNote, "C@5", true, 1000, kNow - 3 * kDay, 1),
        Answer(Exercise::FindNote, "C@5", false, 3000, kNow - kHour, 2),
        Answer(Exercise::FindNote, "A@6", true, 2000, kNow - kHour, 2),
        Answer(Exercise::FindNote, "A@6", true, 1500, kNow, 2),
        Answer(Exercise::Chords, "m", false, 5000, kNow - 20 * kDay, 1),
    };
    const std::vector<StatsRow> rows = Statistics(records, {kNow, 0, 2});
    // Rows group by period, then exercise; the empty item is the exercise total and comes first.
    // An even count's median averages the middle two: week times 1000, 1500, 2000 and 3000 give
    // 1750.
    const std::vector<StatsRow> want = {
        {Period::Session, Exercise::FindNote, "", {3, 2, 2000}},
        {Period::Session, Exercise::FindNote, "A@6", {2, 2, 1750}},
        {Period::Session, Exercise::FindNote, "C@5", {1, 0, 3000}},
        {Period::Today, Exercise::FindNote, "", {3, 2, 2000}},
        {Period::Today, Exercise::FindNote, "A@6", {2, 2, 1750}},
        {Period::Today, Exercise::FindNote, "C@5", {1, 0, 3000}},
        {Period::Week, Exercise::FindNote, "", {4, 3, 1750}},
        {Period::Week, Exercise::FindNote, "A@6", {2, 2, 1750}},
        {Period::Week, Exercise::FindNote, "C@5", {2, 1, 2000}},
        {Period::AllTime, Exercise::FindNote, "", {4, 3, 1750}},
        {Period::AllTime, Exercise::FindNote, "A@6", {2, 2, 1750}},
        {Period::AllTime, Exercise::FindNote, "C@5", {2, 1, 2000}},
        {Period::AllTime, Exercise::Chords, "", {1, 0, 5000}},
        {Period::AllTime, Exercise::Chords, "m", {1, 0, 5000}},
    };
    EXPECT_EQ(rows, want);
    EXPECT_TRUE(Statistics({}, {kNow, 0, 2}).empty());
    EXPECT_EQ(TallyOf(records), (Tally{5, 3, 2000}));
    EXPECT_DOUBLE_EQ(Tally({4, 3, 0}).Accuracy(), 0.75);
    // An empty tally reports accuracy 0 instead of dividing by zero.
    EXPECT_DOUBLE_EQ(Tally{}.Accuracy(), 0);

    EXPECT_EQ(StatisticsCsv({want[1], want.back()}),
              "period,exercise,item,answers,right,accuracy,median_ms\n"
              "session,find,A@6,2,2,1.000,1750\n"
              "all,chords,m,1,0,0.000,5000\n");
    // Text rounds accuracy to a whole percent (2 of 3 gives 67%) and the median to tenths of a
    // second (1750 ms gives 1.8 s). It puts each item in words and separates periods with a blank
    // line.
    EXPECT_EQ(StatisticsText({want[0], want[1], want.back()}, true),
              "This session\n"
              "                                 Answers  Right  Accuracy   Median\n"
              "  Find the note                        3      2       67%    2.0 s\n"
              "    A on string 6                      2      2      100%    1.8 s\n"
              "\n"
              "All time\n"
              "                                 Answers  Right  Accuracy   Median\n"
              "    minor                              1      0        0%    5.0 s\n");
}

TEST(PracticeStats, DailySeriesHasADayForEachDayEvenWithoutPractice)
{
    const std::vector<AnswerRecord> records = {
        Answer(Exercise::FindNote, "C@5", true, 1000, kNow),
        Answer(Exercise::NameNote, "5:3", false, 3000, kNow - kHour),
        Answer(Exercise::FindNote, "C@5", false, 2000, kNow - 2 * kDay),
        Answer(Exercise::FindNote, "C@5", true, 2000, kNow - 9 * kDay),
    };
    const StatsClock clock{kNow, 0, 0};
    // Days run oldest first up to today, and a day without answers holds an empty tally. Today's
    // NameNote and FindNote answers, 3000 and 1000 ms, give a median of 2000.
    const std::vector<DayPoint> series = DailySeries(records, clock, 3);
    const std::int64_t today = LocalDay(kNow, 0);
    EXPECT_EQ(series, (std::vector<DayPoint>{{today - 2, {1, 0, 2000}}, {today - 1, {}}, {today, {2, 1, 2000}}}));
    EXPECT_EQ(DailySeries(records, clock, 1, Exercise::FindNote), (std::vector<DayPoint>{{today, {1, 1, 1000}}}));
    EXPECT_EQ(DailySeries(records, clock, 10).front(), (DayPoint{today - 9, {1, 1, 2000}}));
    EXPECT_TRUE(DailySeries(records, clock, 0).empty());
}

TEST(PracticeStats, KnowledgeOfEachPositionFadesWithAge)
{
    const Instrument& guitar = *FindInstrument("guitar6");
    const Neck neck = NeckOf(guitar, NotesOf(guitar.Standard()));
    const std::vector<AnswerRecord> records = {
        // Right now at fret 3 of string 5.
        Answer(Exercise::NameNote, "5:3", true, 800, kNow),
        // Find E on string 1: frets 0, 12 and 24, wrong two weeks ago, right today.
        Answer(Exercise::FindNote, "E@1", false, 800, kNow - 14 * kDay),
        Answer(Exercise::FindNote, "E@1", true, 800, kNow),
        // Other tunings and instruments, ear training and unknown items leave the map alone.
        Answer(Exercise::NameNote, "4:4", true, 800, kNow, 0, "D A F C G D"),
        Answer(Exercise::NameNote, "4:5", true, 800, kNow, 0, kStandard, "guitar7"),
        Answer(Exercise::Intervals, "m3 up", true, 800, kNow),
        Answer(Exercise::NameNote, "9:3", true, 800, kNow),
        Answer(Exercise::NameNote, "bad", true, 800, kNow),
    };
    // Answers in another tuning or on guitar7, interval answers, string 9 and an unreadable item
    // fill nothing. That leaves four known cells: string 5 fret 3, and E at frets 0, 12 and 24 of
    // string 1.
    const KnowledgeMap map = PositionKnowledge(records, "guitar6", kStandard, neck, kNow);
    EXPECT_EQ(map.strings, 6);
    EXPECT_EQ(map.frets, 25);
    // The expected values fit a fresh answer weighing 1 and a two-week-old one 0.5, with 1 added
    // to the right weight and 2 to the total: (1 + 1) / (1 + 2) here, and (1 + 1) / (1 + 0.5 + 2)
    // below.
    EXPECT_DOUBLE_EQ(*map.At({5, 3}), 2.0 / 3);
    for (int fret : {0, 12, 24})
        EXPECT_DOUBLE_EQ(*map.At({1, fret}), (1 + 1.0) / (2 + 1.5)) << fret;
    int known = 0;
    for (int s = 1; s <= 6; ++s)
        for (int f = 0; f < 25; ++f)
            known += map.At({s, f}).has_value();
    EXPECT_EQ(known, 4);
    // At gives no value for an unanswered cell or for a position off the neck.
    EXPECT_EQ(map.At({4, 4}), std::nullopt);
    EXPECT_EQ(map.At({7, 0}), std::nullopt);
    EXPECT_EQ(map.At({1, 25}), std::nullopt);
    // weights runs by string then fret, string 1 first, so string 5 fret 3 sits at 4 * 25 + 3 and
    // holds the single fresh answer's weight of 1.
    EXPECT_DOUBLE_EQ(map.weights[static_cast<std::size_t>(4 * 25 + 3)], 1);
}

}  // namespace
