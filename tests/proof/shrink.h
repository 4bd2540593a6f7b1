#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "events.h"
#include "session.h"

namespace fretloom::proof {

// A cut-down failing sequence of any kind of event that can be compared for equality.
template <typename E>
struct ShrunkOf {
    std::vector<E> events;
    RunFailure failure;
    std::uint64_t runs = 0;
    bool budgetExhausted = false;
};

template <typename E>
using RunnerOf = std::function<std::optional<RunFailure>(const std::vector<E>&)>;

namespace detail {

// Replays a candidate and keeps it, cut to its failing prefix, when it fails the same check.
template <typename E>
bool TryCandidate(ShrunkOf<E>& best, std::vector<E> candidate, const RunFailure& failure, const RunnerOf<E>& run,
                  std::uint64_t& replayed)
{
    replayed += candidate.size();
    ++best.runs;
    const auto result = run(candidate);
    if (!result || result->failure.check != failure.failure.check)
        return false;
    candidate.resize(std::min(candidate.size(), result->eventsApplied));
    best.events = std::move(candidate);
    best.failure = *result;
    return true;
}

// Two equal events apart often undo each other (a note toggled twice, the names switched and back),
// so neither can go alone: tries dropping both. True when a pair went.
template <typename E>
bool DropEqualPair(ShrunkOf<E>& best, const RunFailure& failure, const RunnerOf<E>& run, std::uint64_t budget,
                   std::uint64_t& replayed)
{
    const auto& events = best.events;
    for (std::size_t i = 0; i < events.size(); ++i) {
        for (std::size_t j = i + 1; j < events.size(); ++j) {
            if (!(events[i] == events[j]))
                continue;
            if (replayed >= budget) {
                best.budgetExhausted = true;
                return false;
            }
            std::vector<E> candidate;
            candidate.reserve(events.size());
            for (std::size_t k = 0; k < events.size(); ++k)
                if (k != i && k != j)
                    candidate.push_back(events[k]);
            if (TryCandidate(best, std::move(candidate), failure, run, replayed))
                return true;
        }
    }
    return false;
}

}  // namespace detail

// Cuts a failing sequence down while it keeps breaking the same rule: first to the prefix that
// ends at the failure, then by dropping runs of events, halving their length down to single
// events, and last by dropping pairs of equal events. budget bounds the events replayed in all,
// so a long sequence cannot stall a report.
template <typename E>
ShrunkOf<E> ShrinkSequence(std::vector<E> events, const RunFailure& failure, const RunnerOf<E>& run,
                           std::uint64_t budget)
{
    ShrunkOf<E> best{std::move(events), failure, 0, false};
    // Every event is checked as it is applied, so no shorter prefix can fail: the failing prefix
    // is the shortest.
    best.events.resize(std::min(best.events.size(), failure.eventsApplied));

    std::uint64_t replayed = 0;
    std::size_t chunk = std::max<std::size_t>(1, best.events.size() / 2);
    while (!best.events.empty()) {
        bool removed = false;
        for (std::size_t i = 0; i < best.events.size();) {
            if (replayed >= budget) {
                best.budgetExhausted = true;
                return best;
            }
            std::vector<E> candidate;
            candidate.reserve(best.events.size());
            const std::size_t end = std::min(best.events.size(), i + chunk);
            candidate.insert(candidate.end(), best.events.begin(), best.events.begin() + static_cast<std::ptrdiff_t>(i));
            candidate.insert(candidate.end(), best.events.begin() + static_cast<std::ptrdiff_t>(end), best.events.end());
            if (detail::TryCandidate(best, std::move(candidate), failure, run, replayed))
                removed = true;
            else
                i += chunk;
        }
        if (chunk == 1 && !removed && !detail::DropEqualPair(best, failure, run, budget, replayed))
            break;
        if (chunk > 1)
            chunk /= 2;
        chunk = std::min(chunk, std::max<std::size_t>(1, best.events.size()));
    }
    return best;
}

using Shrunk = ShrunkOf<Event>;
using Runner = RunnerOf<Event>;

inline Shrunk Shrink(std::vector<Event> events, const RunFailure& failure, const Runner& run, std::uint64_t budget)
{
    return ShrinkSequence<Event>(std::move(events), failure, run, budget);
}

}  // namespace fretloom::proof
