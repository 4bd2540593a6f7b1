#include "shrink.h"

#include <algorithm>

namespace fretloom::proof {

namespace {

// Replays a candidate and keeps it, cut to its failing prefix, when it fails the same check.
bool TryCandidate(Shrunk& best, std::vector<Event> candidate, const RunFailure& failure, const Runner& run,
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
bool DropEqualPair(Shrunk& best, const RunFailure& failure, const Runner& run, std::uint64_t budget,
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
            std::vector<Event> candidate;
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

}  // namespace

Shrunk Shrink(std::vector<Event> events, const RunFailure& failure, const Runner& run, std::uint64_t budget)
{
    Shrunk best{std::move(events), failure, 0, false};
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
            std::vector<Event> candidate;
            candidate.reserve(best.events.size());
            const std::size_t end = std::min(best.events.size(), i + chunk);
            candidate.insert(candidate.end(), best.events.begin(), best.events.begin() + static_cast<std::ptrdiff_t>(i));
            candidate.insert(candidate.end(), best.events.begin() + static_cast<std::ptrdiff_t>(end), best.events.end());
            if (TryCandidate(best, std::move(candidate), failure, run, replayed))
                removed = true;
            else
                i += chunk;
        }
        if (chunk == 1 && !removed && !DropEqualPair(best, failure, run, budget, replayed))
            break;
        if (chunk > 1)
            chunk /= 2;
        chunk = std::min(chunk, std::max<std::size_t>(1, best.events.size()));
    }
    return best;
}

}  // namespace fretloom::proof
