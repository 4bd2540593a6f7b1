#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "music/practice.h"
#include "music/practicerecord.h"

// Which item to ask next, and when a player moves to the next level: pure functions of what has been
// answered and a seed. docs/architecture.md explains the method and why it is built so.
//
// An item's weight is
//   w = clamp(1 + 6 (1 - p) + 1.5 slow + 2 / (1 + n), 0.25, 8) x (1 - 0.5^g)
// where
//   p    is its recent accuracy: (1 + sum of a_k r_k) / (2 + sum of a_k) over its last 8 answers,
//        r_k 1 for right and 0 for wrong, a_k = 0.75^k with k = 0 for the newest; a prior of one
//        right and one wrong keeps a single lucky answer from marking it known;
//   slow is how much slower than the player's own pace it is answered: the median of its last 3
//        right times over the median of the exercise's last 30, minus 1, within 0 .. 2 (0 until
//        the exercise has 5 right answers);
//   n    is how often it was answered, so that what is seldom asked is asked;
//   g    is the number of questions since it was last asked in this session (no factor before).
// An item never answered weighs 6. The item asked last is never asked next. A missed item comes
// back as the next question once kMissGap others have been asked, and again kReviewGap questions
// after it is first answered right; it retires when answered right twice (a miss during its
// reviews starts them again). A right answer slower than twice the pace comes back once. Items
// waiting for their review are left out of the draw until they are due.
namespace fretloom::music {

inline constexpr int kRecentAnswers = 8;
inline constexpr int kRecentRightTimes = 3;
inline constexpr int kPaceTimes = 30;
inline constexpr int kPaceMinimum = 5;
inline constexpr int kMissGap = 3;     // other questions before a missed item comes back
inline constexpr int kReviewGap = 6;   // other questions before its second review
inline constexpr int kRightsToRetire = 2;
inline constexpr double kUnseenWeight = 6;

// What the scheduler knows of one item.
struct ItemHistory {
    int answers = 0;
    int rights = 0;
    std::vector<bool> recent;     // its last kRecentAnswers results, newest last
    std::vector<int> rightTimes;  // its last kRecentRightTimes right answers' times in ms, newest last
    int lastAsked = 0;            // the session's question number it was last asked at; 0 for never
    bool operator==(const ItemHistory&) const = default;
};

// An item missed, or answered slowly, waiting to be asked again.
struct Review {
    std::string item;    // its ItemKey
    int due = 0;         // the question number of the session from which it is asked again
    int rightsLeft = 0;  // right answers it needs to retire
    bool operator==(const Review&) const = default;
};

struct ScheduleState {
    std::map<std::string, ItemHistory> items;  // by ItemKey
    std::vector<int> pace;                     // the exercise's last kPaceTimes right answers' times, newest last
    int asked = 0;                             // questions answered in this session
    std::string last;                          // the item answered last in this session
    std::vector<Review> reviews;               // in the order they were missed
    bool operator==(const ScheduleState&) const = default;
};

// The state after one more answer. Answers of earlier sessions (thisSession false) shape the weights
// only; answers of this session also count the session's questions, set the last item and keep the
// reviews.
ScheduleState Remember(ScheduleState state, const std::string& item, bool right, int ms, bool thisSession = true);

// The state after the answers of earlier sessions, in order: their items' histories and the pace.
ScheduleState FromHistory(std::span<const AnswerRecord> records);

// The weight of an item in the draw, as the formula above gives it.
double ItemWeight(const ScheduleState& state, const std::string& item);

// The next item of pool to ask: a review that is due (the one due first), or else a draw by weight
// with seed. Never state.last, unless pool holds nothing else. Throws std::invalid_argument for an
// empty pool.
Item NextItem(const ScheduleState& state, std::span<const Item> pool, std::uint64_t seed);

// The level reached by these answers of exercise, oldest first: from level 1, a level is passed
// when the answers of its items since it was reached cover each of its items with a right answer,
// and the last max(20, number of its items) of them are at least 90 % right.
int LevelReached(Exercise exercise, const Neck& neck, std::span<const AnswerRecord> records);

}  // namespace fretloom::music
