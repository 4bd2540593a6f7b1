#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "music/instruments.h"
#include "music/practiceschedule.h"

using namespace fretloom::music;

namespace {

std::vector<Item> Pool(int count)
{
    std::vector<Item> pool;
    for (int n = 0; n < count; ++n)
        pool.push_back(FindItem(n, 1));
    return pool;
}

// Asks from pool with seeds 1, 2, ..., answering each item as answer says, and returns the items
// asked, in order.
template <typename Answer>
std::vector<std::string> AskAndAnswer(ScheduleState& state, const std::vector<Item>& pool, int questions, Answer answer)
{
    std::vector<std::string> asked;
    for (int q = 1; q <= questions; ++q) {
        const std::string key = ItemKey(NextItem(state, pool, SeedFor(99, static_cast<std::uint64_t>(q))));
        asked.push_back(key);
        const auto [right, ms] = answer(q, key);
        state = Remember(std::move(state), key, right, ms);
    }
    return asked;
}

TEST(PracticeSchedule, NeverTheSameItemTwiceInARow)
{
    for (int size : {2, 3, 12}) {
        ScheduleState state;
        SeededRandom random(static_cast<std::uint64_t>(size));
        const auto asked = AskAndAnswer(state, Pool(size), 3000, [&](int, const std::string&) {
            return std::pair{random.Below(3) != 0, 500 + random.Below(3000)};
        });
        for (std::size_t i = 1; i < asked.size(); ++i)
            ASSERT_NE(asked[i], asked[i - 1]) << "question " << i + 1 << " of a pool of " << size;
    }
    // With one item there is nothing else to ask.
    ScheduleState state = Remember({}, "Ab@1", true, 800);
    EXPECT_EQ(ItemKey(NextItem(state, Pool(1), 5)), "Ab@1");
    EXPECT_THROW(NextItem(state, {}, 5), std::invalid_argument);
}

TEST(PracticeSchedule, AMissComesBackAfterAFewOthersAndRetiresAfterTwoRights)
{
    const std::vector<Item> pool = Pool(12);
    const std::string missed = ItemKey(pool[4]);
    ScheduleState state;
    // Question 1 asks the item and it is missed.
    state = Remember(std::move(state), missed, false, 900);
    // Right on its first review, then wrong on its second: the reviews start again.
    std::vector<int> askedAt;
    int reviews = 0;
    AskAndAnswer(state, pool, 40, [&](int q, const std::string& key) {
        if (key != missed)
            return std::pair{true, 900};
        askedAt.push_back(q + 1);
        ++reviews;
        return std::pair{reviews != 2, 900};
    });
    // Missed at 1: back at 5 (three others between); right, back at 12; wrong, back at 16; then right
    // at 16 and 23, and retired.
    ASSERT_GE(askedAt.size(), 4u);
    EXPECT_EQ(std::vector<int>(askedAt.begin(), askedAt.begin() + 4), (std::vector<int>{5, 12, 16, 23}));
    EXPECT_TRUE(state.reviews.empty());
}

TEST(PracticeSchedule, ReviewsWaitTheirTurnAndTheFirstDueComesFirst)
{
    const std::vector<Item> pool = Pool(6);
    ScheduleState state;
    state = Remember(std::move(state), "Ab@1", false, 900);  // due at 5
    state = Remember(std::move(state), "A@1", false, 900);   // due at 6
    ASSERT_EQ(state.reviews.size(), 2u);
    std::vector<std::string> asked = AskAndAnswer(state, pool, 6, [](int, const std::string&) { return std::pair{true, 900}; });
    // Questions 3 and 4 leave both out; 5 and 6 bring them back in the order they were missed.
    EXPECT_NE(asked[0], "Ab@1");
    EXPECT_NE(asked[0], "A@1");
    EXPECT_NE(asked[1], "Ab@1");
    EXPECT_NE(asked[1], "A@1");
    EXPECT_EQ(asked[2], "Ab@1");
    EXPECT_EQ(asked[3], "A@1");
}

TEST(PracticeSchedule, ASlowRightAnswerComesBackOnce)
{
    ScheduleState state;
    for (int i = 0; i < kPaceMinimum; ++i)
        state = Remember(std::move(state), ItemKey(FindItem(i, 2)), true, 1000);
    state = Remember(std::move(state), "C@1", true, 2500);
    ASSERT_EQ(state.reviews.size(), 1u);
    EXPECT_EQ(state.reviews.front(), (Review{"C@1", state.asked + kMissGap + 1, 1}));
    state = Remember(std::move(state), "C@1", true, 900);
    EXPECT_TRUE(state.reviews.empty());
    // Not slow enough: twice the pace exactly.
    state = Remember(std::move(state), "Db@1", true, 2000);
    EXPECT_TRUE(state.reviews.empty());
}

TEST(PracticeSchedule, WeightsFollowTheFormula)
{
    ScheduleState state;
    EXPECT_DOUBLE_EQ(ItemWeight(state, "C@1"), kUnseenWeight);
    // One wrong answer from an earlier session: p = 1 / 3, n = 1.
    state = Remember(std::move(state), "C@1", false, 900, false);
    EXPECT_DOUBLE_EQ(ItemWeight(state, "C@1"), 1 + 6 * (2.0 / 3) + 2.0 / 2);
    // Right, then wrong, newest last: p = (1 + 0.75) / (2 + 1.75), n = 2.
    state = Remember({}, "C@1", true, 900, false);
    state = Remember(std::move(state), "C@1", false, 900, false);
    EXPECT_DOUBLE_EQ(ItemWeight(state, "C@1"), 1 + 6 * (1 - 1.75 / 3.75) + 2.0 / 3);
    // Right forty times: only the last eight count, and the prior keeps it from nought.
    state = {};
    for (int i = 0; i < 40; ++i)
        state = Remember(std::move(state), "C@1", true, 500, false);
    const double recent = (1 - std::pow(0.75, 8)) / 0.25;
    EXPECT_DOUBLE_EQ(ItemWeight(state, "C@1"), 1 + 6 * (1 - (1 + recent) / (2 + recent)) + 2.0 / 41);
    // Slower than the pace: the median of its right times over the exercise's median.
    for (int i = 0; i < 3; ++i)
        state = Remember(std::move(state), "D@1", true, 1500, false);
    const double p = (1 + 1 + 0.75 + 0.5625) / (2 + 1 + 0.75 + 0.5625);
    EXPECT_DOUBLE_EQ(ItemWeight(state, "D@1"), 1 + 6 * (1 - p) + 1.5 * (1500.0 / 500 - 1) + 2.0 / 4);
    // Slow once and missed ever since: capped at 8.
    state = Remember(std::move(state), "E@1", true, 9000, false);
    for (int i = 0; i < 7; ++i)
        state = Remember(std::move(state), "E@1", false, 900, false);
    EXPECT_DOUBLE_EQ(ItemWeight(state, "E@1"), 8);
    // Asked two questions ago in this session: three quarters of what it would weigh otherwise.
    ScheduleState session = Remember(state, "E@1", false, 900);
    session = Remember(std::move(session), "F@1", true, 500);
    ScheduleState past = Remember(state, "E@1", false, 900, false);
    past = Remember(std::move(past), "F@1", true, 500, false);
    EXPECT_DOUBLE_EQ(ItemWeight(session, "E@1"), 0.75 * ItemWeight(past, "E@1"));
}

TEST(PracticeSchedule, MissedItemsAreAskedMoreThanKnownOnes)
{
    // Six items with a past: three always missed, three always right; no reviews are waiting.
    const std::vector<Item> pool = Pool(6);
    ScheduleState history;
    for (int i = 0; i < 8; ++i)
        for (int n = 0; n < 6; ++n)
            history = Remember(std::move(history), ItemKey(pool[static_cast<std::size_t>(n)]), n >= 3, 800, false);
    std::map<std::string, int> counts;
    for (std::uint64_t seed = 0; seed < 3000; ++seed)
        ++counts[ItemKey(NextItem(history, pool, seed))];
    const int weak = counts["Ab@1"] + counts["A@1"] + counts["Bb@1"];
    const int known = counts["B@1"] + counts["C@1"] + counts["Db@1"];
    EXPECT_GT(weak, 2 * known) << weak << " against " << known;
    EXPECT_GT(known, 0) << "known items are still asked";
    // The same state and seed always ask the same.
    EXPECT_EQ(NextItem(history, pool, 17), NextItem(history, pool, 17));
}

TEST(PracticeSchedule, FromHistoryWeighsWithoutStartingASession)
{
    const std::vector<AnswerRecord> records = {
        {Exercise::FindNote, "C@5", "string 5, fret 2", false, 1200, 1, "guitar6", "E B G D A E", 1},
        {Exercise::FindNote, "C@5", "string 5, fret 3", true, 900, 2, "guitar6", "E B G D A E", 1},
    };
    const ScheduleState state = FromHistory(records);
    EXPECT_EQ(state.asked, 0);
    EXPECT_TRUE(state.last.empty());
    EXPECT_TRUE(state.reviews.empty()) << "a miss of an earlier session is weighed, not reviewed";
    EXPECT_EQ(state.items.at("C@5").answers, 2);
    EXPECT_EQ(state.items.at("C@5").recent, (std::vector<bool>{false, true}));
}

TEST(PracticeLevels, APlayerMovesUpWhenEveryItemIsKnown)
{
    const Instrument& guitar = *FindInstrument("guitar6");
    const Neck neck = NeckOf(guitar, NotesOf(guitar.Standard()));
    const auto answers = [&](Exercise e, int level, int rounds, auto right) {
        std::vector<AnswerRecord> records;
        int n = 0;
        for (int round = 0; round < rounds; ++round)
            for (const Item& item : ItemsOf(e, neck, LevelScope(e, level, neck), level))
                records.push_back({e, ItemKey(item), "", right(n++), 800, 0, "guitar6", "", 0});
        return records;
    };
    const auto always = [](int) { return true; };
    // Level 1 of find has eight items: 20 answers, all right, cover them.
    EXPECT_EQ(LevelReached(Exercise::FindNote, neck, answers(Exercise::FindNote, 1, 2, always)), 1)
        << "16 answers are too few";
    EXPECT_EQ(LevelReached(Exercise::FindNote, neck, answers(Exercise::FindNote, 1, 3, always)), 2);
    // One in five wrong is under 90 %, however long it goes on.
    EXPECT_EQ(LevelReached(Exercise::FindNote, neck, answers(Exercise::FindNote, 1, 10, [](int n) { return n % 5 != 3; })), 1);
    // Answers of another exercise do not count.
    auto other = answers(Exercise::FindNote, 1, 5, always);
    EXPECT_EQ(LevelReached(Exercise::NameNote, neck, other), 1);
    // A perfect player climbs through every level of every exercise.
    for (Exercise e : kExercises) {
        std::vector<AnswerRecord> all;
        for (int level = 1; level <= LevelCount(e); ++level) {
            const int items = static_cast<int>(ItemsOf(e, neck, LevelScope(e, level, neck), level).size());
            const auto more = answers(e, level, std::max(3, 20 / items + 1), always);
            all.insert(all.end(), more.begin(), more.end());
            EXPECT_EQ(LevelReached(e, neck, all), std::min(level + 1, LevelCount(e))) << ExerciseWord(e);
        }
    }
}

}  // namespace
