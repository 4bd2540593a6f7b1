/*
 * Turns a record of answers into the choice of what to ask next. Remember folds one answer into a
 * ScheduleState, which it takes and returns by value. For answers given in the session it also
 * counts questions and keeps a list of reviews; FromHistory replays stored answers through it
 * without that session part. NextItem serves a due review first and otherwise draws at random by
 * WeightWithPace's weights. LevelReached replays answers on its own to find the level they reach.
 */
#include "music/practiceschedule.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

namespace fretloom::music {

namespace {

// In WeightWithPace each older answer counts 0.75 as much as the one after it.
constexpr double kRecencyFactor = 0.75;
constexpr int kLevelWindow = 20;
constexpr double kLevelAccuracy = 0.9;

template <typename T>
void PushBounded(std::vector<T>& values, T value, int bound)
{
    // Only the oldest element is dropped, so the vector stays within bound as long as it started
    // there.
    values.push_back(value);
    if (static_cast<int>(values.size()) > bound)
        values.erase(values.begin());
}

double Median(std::vector<int> values)
{
    if (values.empty())
        return 0;
    const std::size_t mid = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(mid), values.end());
    const double upper = values[mid];
    if (values.size() % 2 == 1)
        return upper;
    // After nth_element no element before mid is larger than values[mid], so their maximum is the
    // lower middle value: {4, 1, 3, 2} gives upper 3, lower 2 and a median of 2.5.
    const double lower = *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(mid));
    return (lower + upper) / 2;
}

// The player's pace, or 0 while too few right answers tell it.
double Pace(const ScheduleState& state)
{
    return static_cast<int>(state.pace.size()) >= kPaceMinimum ? Median(state.pace) : 0;
}

double WeightWithPace(const ScheduleState& state, const std::string& key, double pace)
{
    const auto found = state.items.find(key);
    if (found == state.items.end() || found->second.answers == 0)
        return kUnseenWeight;
    const ItemHistory& h = found->second;
    double rightSum = 0;
    double weightSum = 0;
    double a = 1;
    for (auto r = h.recent.rbegin(); r != h.recent.rend(); ++r, a *= kRecencyFactor) {
        weightSum += a;
        rightSum += *r ? a : 0;
    }
    // The newest answer weighs 1 and the estimate starts from one right in two: recent {wrong,
    // right} gives rightSum 1, weightSum 1.75 and p = 2 / 3.75, about 0.53.
    const double p = (1 + rightSum) / (2 + weightSum);
    double slow = 0;
    if (pace > 0 && !h.rightTimes.empty())
        slow = std::clamp(Median(h.rightTimes) / pace - 1, 0.0, 2.0);
    // Misses, slowness against the pace (counted up to three times it) and few answers all raise
    // the weight; with p 0.53, no slowness and 2 answers it is 1 + 2.8 + 0.67, about 4.5.
    double w = std::clamp(1 + 6 * (1 - p) + 1.5 * slow + 2.0 / (1 + h.answers), 0.25, 8.0);
    // An item asked at question n is halved when choosing question n + 1, scaled by 0.75 for n +
    // 2, and nears its full weight after that.
    if (h.lastAsked > 0)
        w *= 1 - std::pow(0.5, state.asked + 1 - h.lastAsked);
    return w;
}

}  // namespace

ScheduleState Remember(ScheduleState state, const std::string& item, bool right, int ms, bool thisSession)
{
    // Whether it was slow is judged against the pace before this answer joins it.
    const double pace = Pace(state);
    ItemHistory& h = state.items[item];
    ++h.answers;
    if (right) {
        ++h.rights;
        PushBounded(h.rightTimes, ms, kRecentRightTimes);
        PushBounded(state.pace, ms, kPaceTimes);
    }
    PushBounded(h.recent, right, kRecentAnswers);
    // Replayed answers stop here: they add to the histories and the pace but neither count as
    // questions nor schedule reviews.
    if (!thisSession)
        return state;

    const int question = ++state.asked;
    h.lastAsked = question;
    state.last = item;
    auto review = std::find_if(state.reviews.begin(), state.reviews.end(), [&](const Review& r) { return r.item == item; });
    // A miss restarts the item's review, due after kMissGap other questions and retired only after
    // kRightsToRetire right answers. A right answer on a reviewed item counts one off and
    // reschedules it kReviewGap questions on. A right answer slower than twice the pace, on an
    // item without a review, gets a review that one right answer retires.
    if (!right) {
        if (review == state.reviews.end())
            state.reviews.push_back({item, question + kMissGap + 1, kRightsToRetire});
        else
            *review = {item, question + kMissGap + 1, kRightsToRetire};
    } else if (review != state.reviews.end()) {
        if (--review->rightsLeft == 0)
            state.reviews.erase(review);
        else
            review->due = question + kReviewGap + 1;
    } else if (pace > 0 && ms > 2 * pace) {
        state.reviews.push_back({item, question + kMissGap + 1, 1});
    }
    return state;
}

// Only histories and pace are rebuilt, so lastAsked stays 0 and no item is damped for recency.
ScheduleState FromHistory(std::span<const AnswerRecord> records)
{
    ScheduleState state;
    for (const AnswerRecord& r : records)
        state = Remember(std::move(state), r.item, r.right, r.ms, false);
    return state;
}

double ItemWeight(const ScheduleState& state, const std::string& item) { return WeightWithPace(state, item, Pace(state)); }

Item NextItem(const ScheduleState& state, std::span<const Item> pool, std::uint64_t seed)
{
    if (pool.empty())
        throw std::invalid_argument("there is nothing to ask");
    std::vector<std::string> keys;
    keys.reserve(pool.size());
    for (const Item& item : pool)
        keys.push_back(ItemKey(item));
    // The same item is never asked twice in a row unless the pool holds only one item.
    const auto allowed = [&](std::size_t i) { return pool.size() == 1 || keys[i] != state.last; };

    // A review that is due comes first, the one due earliest.
    const int next = state.asked + 1;
    const Review* due = nullptr;
    std::size_t dueIndex = 0;
    for (const Review& r : state.reviews) {
        // Skips reviews not yet due and those due no earlier than the one already chosen, so a tie
        // goes to the review listed first.
        if (r.due > next || (due && r.due >= due->due))
            continue;
        for (std::size_t i = 0; i < pool.size(); ++i)
            if (keys[i] == r.item && allowed(i)) {
                due = &r;
                dueIndex = i;
            }
    }
    if (due)
        return pool[dueIndex];

    // A draw by weight among the rest, leaving out reviews that are not due yet while anything else
    // can be asked.
    const auto waiting = [&](std::size_t i) {
        return std::any_of(state.reviews.begin(), state.reviews.end(), [&](const Review& r) { return r.item == keys[i]; });
    };
    const double pace = Pace(state);
    std::vector<double> weights(pool.size(), 0);
    double total = 0;
    // The second pass, with waiting reviews let in, runs only when the first found nothing to
    // weigh.
    for (int pass = 0; pass < 2 && total == 0; ++pass)
        for (std::size_t i = 0; i < pool.size(); ++i)
            if (allowed(i) && (pass == 1 || !waiting(i)))
                total += weights[i] = WeightWithPace(state, keys[i], pace);
    SeededRandom random(seed);
    // The pick walks the running sum: weights {1, 3} with a pick of 2.5 pass the first item,
    // leaving 1.5, and land on the second.
    double pick = random.Unit() * total;
    for (std::size_t i = 0; i < pool.size(); ++i) {
        if (weights[i] <= 0)
            continue;
        if (pick < weights[i])
            return pool[i];
        pick -= weights[i];
    }
    // Rounding left the pick past the end: the last item with a weight.
    for (std::size_t i = pool.size(); i-- > 0;)
        if (weights[i] > 0)
            return pool[i];
    return pool.front();
}

int LevelReached(Exercise exercise, const Neck& neck, std::span<const AnswerRecord> records)
{
    int level = 1;
    std::set<std::string> pool;
    std::set<std::string> rightOnce;
    std::vector<bool> results;
    const auto enter = [&](int l) {
        level = l;
        pool.clear();
        for (const Item& item : ItemsOf(exercise, neck, LevelScope(exercise, level, neck), level))
            pool.insert(ItemKey(item));
        rightOnce.clear();
        results.clear();
    };
    enter(1);
    for (const AnswerRecord& r : records) {
        // Once the last level is reached nothing further is counted.
        if (level == LevelCount(exercise))
            break;
        if (r.exercise != exercise || !pool.contains(r.item))
            continue;
        results.push_back(r.right);
        if (r.right)
            rightOnce.insert(r.item);
        // Advancing needs every item of the level right at least once and 90% right over the last
        // max(20, pool size) answers to it: a pool of 30 needs 27 of the last 30.
        const std::size_t window = std::max<std::size_t>(kLevelWindow, pool.size());
        if (results.size() < window || rightOnce.size() < pool.size())
            continue;
        const auto rights = std::count(results.end() - static_cast<std::ptrdiff_t>(window), results.end(), true);
        if (static_cast<double>(rights) >= kLevelAccuracy * static_cast<double>(window))
            enter(level + 1);
    }
    return level;
}

}  // namespace fretloom::music
