#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "events.h"
#include "session.h"

namespace fretloom::proof {

using Runner = std::function<std::optional<RunFailure>(const std::vector<Event>&)>;

struct Shrunk {
    std::vector<Event> events;
    RunFailure failure;
    std::uint64_t runs = 0;
    bool budgetExhausted = false;
};

// Cuts a failing sequence down while it keeps breaking the same rule: first to the prefix that
// ends at the failure, then by dropping runs of events, halving their length down to single
// events, and last by dropping pairs of equal events. budget bounds the events replayed in all,
// so a long sequence cannot stall a report.
Shrunk Shrink(std::vector<Event> events, const RunFailure& failure, const Runner& run, std::uint64_t budget);

}  // namespace fretloom::proof
