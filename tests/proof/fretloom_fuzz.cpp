// Runs seeded random user events on the main window and checks it after every event.
//
//   fretloom_fuzz [--seed N] [--seeds K] [--events M] [--shrink-budget E]
//
// Runs M events for each of the seeds N .. N+K-1. On a failure it prints the seed, the rule that
// broke, and the shortest event sequence it could cut the failing run down to, then exits with 1.

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "events.h"
#include "session.h"
#include "shrink.h"

namespace {

using namespace fretloom::proof;

// Defaults used when a flag is absent: seed 1, one seed, 100000 events per seed, and 20 million
// replays that Shrink may spend on one failure.
struct Options {
    std::uint64_t seed = 1;
    std::uint64_t seeds = 1;
    std::uint64_t events = 100000;
    std::uint64_t shrinkBudget = 20'000'000;
};

// Succeeds only when the whole text is an unsigned decimal that fits in 64 bits. "12x" fails
// because ptr stops before end, an empty or negative text fails with invalid_argument, and an
// overflowing one fails with result_out_of_range.
bool ParseNumber(const char* text, std::uint64_t& out)
{
    const char* end = text + std::strlen(text);
    const auto [ptr, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && ptr == end;
}

// Exit code 2 keeps a bad command line apart from a failed run, which exits with 1.
int Usage()
{
    std::fprintf(stderr, "usage: fretloom_fuzz [--seed N] [--seeds K] [--events M] [--shrink-budget E]\n");
    return 2;
}

void PrintFailure(const Failure& f) { std::printf("  %s: %s\n", f.check.c_str(), f.detail.c_str()); }

// Rebuilds the failing run from the seed alone. The generator is deterministic per seed, so the
// first eventsApplied events are the ones main applied. A start-up failure has eventsApplied 0 and
// shrinks an empty prefix.
int Report(std::uint64_t seed, const RunFailure& failure, std::uint64_t budget)
{
    std::printf("FAILED: seed %llu, after event %zu\n", static_cast<unsigned long long>(seed),
                failure.eventsApplied);
    PrintFailure(failure.failure);

    std::vector<Event> prefix;
    EventGenerator generator(seed);
    for (std::size_t i = 0; i < failure.eventsApplied; ++i)
        prefix.push_back(generator.Next());
    // Run replays each candidate on a fresh Session. Shrink keeps a candidate only if it still
    // fails, and stops once budget replays are used.
    const Shrunk shrunk = Shrink(prefix, failure, Run, budget);

    // Running the printed command with --events set to the failing count reproduces the failure
    // without shrinking.
    std::printf("Shortest failing prefix: %zu events (fretloom_fuzz --seed %llu --events %zu).\n",
                failure.eventsApplied, static_cast<unsigned long long>(seed), failure.eventsApplied);
    std::printf("Cut down to %zu event%s after %llu replays%s:\n", shrunk.events.size(),
                shrunk.events.size() == 1 ? "" : "s",
                static_cast<unsigned long long>(shrunk.runs),
                shrunk.budgetExhausted ? " (replay budget spent; a shorter one may exist)" : "");
    // Each replay starts from a newly loaded window, so the listed events follow start-up
    // directly.
    std::printf("  (start-up)\n");
    for (std::size_t i = 0; i < shrunk.events.size(); ++i)
        std::printf("  %3zu. %s\n", i + 1, Describe(shrunk.events[i]).c_str());
    // The failure of the shortest run is printed again, because its detail text can differ from
    // the original run's.
    PrintFailure(shrunk.failure.failure);
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::uint64_t* target = nullptr;
        if (!std::strcmp(argv[i], "--seed"))
            target = &o.seed;
        else if (!std::strcmp(argv[i], "--seeds"))
            target = &o.seeds;
        else if (!std::strcmp(argv[i], "--events"))
            target = &o.events;
        else if (!std::strcmp(argv[i], "--shrink-budget"))
            target = &o.shrinkBudget;
        // An unknown flag, a flag with no value, or a value that does not parse all give the usage
        // message. Because argv[++i] consumes the value, a repeated flag simply overwrites the
        // earlier one.
        if (!target || i + 1 >= argc || !ParseNumber(argv[++i], *target))
            return Usage();
    }

    // For example, --seed 5 --seeds 3 runs seeds 5, 6 and 7. With --seeds 0 nothing runs and the
    // program exits with 0.
    for (std::uint64_t seed = o.seed; seed < o.seed + o.seeds; ++seed) {
        const auto started = std::chrono::steady_clock::now();
        Session session;
        // A window that fails during start-up is reported as failing after zero events.
        if (session.StartFailure())
            return Report(seed, RunFailure{0, *session.StartFailure()}, o.shrinkBudget);
        EventGenerator generator(seed);
        for (std::uint64_t i = 0; i < o.events; ++i) {
            // The event count is i + 1, because the failure shows only after that event has been
            // applied.
            if (auto failure = session.Apply(generator.Next()))
                return Report(seed, RunFailure{static_cast<std::size_t>(i + 1), *failure}, o.shrinkBudget);
        }
        // The time includes window start-up and every window restarted after an ending event.
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
        // The windows figure exceeds 1 whenever ending events made the session start new windows
        // during the run.
        const Stats& s = session.stats();
        std::printf("seed %llu: %llu events passed in %.2f s (%llu windows; %llu detections: %llu exact, %llu no "
                    "perfect match, %llu tonic not selected)\n",
                    static_cast<unsigned long long>(seed), static_cast<unsigned long long>(s.events), took.count(),
                    static_cast<unsigned long long>(s.windows), static_cast<unsigned long long>(s.detections),
                    static_cast<unsigned long long>(s.exactMatches), static_cast<unsigned long long>(s.noPerfectMatch),
                    static_cast<unsigned long long>(s.tonicNotSelected));
        // Flushing lets each seed's line appear at once when the output goes to a pipe or a file.
        std::fflush(stdout);
    }
    return 0;
}
