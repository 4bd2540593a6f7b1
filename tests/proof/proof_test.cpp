#include <gtest/gtest.h>

#include <bit>
#include <set>
#include <string>
#include <vector>

#include "events.h"
#include "session.h"
#include "shrink.h"

namespace fretloom::proof {
namespace {

// Every selection of notes with every tonic, made through the toggles and the tonic list and
// detected through "Detect Scale"; the session compares lines, both captions and the colours with
// its own detection after each event.
TEST(ExhaustiveDetection, EverySelectionWithEveryTonic)
{
    Session session;
    ASSERT_FALSE(session.StartFailure()) << session.StartFailure()->detail;

    // Successive selections in Gray code order differ by one toggle, and a toggle flips its note
    // whether it shows selected or tonic, so one press moves to the next selection.
    for (unsigned i = 0; i < 4096; ++i) {
        if (i > 0) {
            const unsigned changed = (i ^ (i >> 1)) ^ ((i - 1) ^ ((i - 1) >> 1));
            const auto failure = session.Apply(Event::Press(std::countr_zero(changed)));
            ASSERT_FALSE(failure) << failure->check << ": " << failure->detail;
        }
        for (int tonic = 0; tonic < 12; ++tonic) {
            for (const Event e : {Event::Choose(kListTonic, tonic), Event::Press(kButtonDetect)}) {
                const auto failure = session.Apply(e);
                ASSERT_FALSE(failure) << failure->check << ": " << failure->detail;
            }
        }
    }

    // Guards the independent detection itself: 57 distinct offset sets among the 71 scales, each
    // matched exactly once per tonic, and half of all selections lack any given tonic.
    const Stats& s = session.stats();
    EXPECT_EQ(s.detections, 4096u * 12u);
    EXPECT_EQ(s.exactMatches, 57u * 12u);
    EXPECT_EQ(s.tonicNotSelected, 2048u * 12u);
}

TEST(EventGenerator, SameSeedSameEventsAndEveryEventKindOccurs)
{
    EventGenerator a(42), b(42), c(43);
    std::vector<Event> fromA, fromC;
    std::set<std::string> kinds;
    for (int i = 0; i < 20000; ++i) {
        const Event e = a.Next();
        ASSERT_EQ(e, b.Next());
        fromA.push_back(e);
        fromC.push_back(c.Next());
        kinds.insert(e.kind == Event::Kind::Choose  ? "list " + std::to_string(e.target)
                     : e.kind == Event::Kind::Press ? "button " + std::to_string(e.target)
                     : e.value == kKeyEscape        ? "Esc"
                                                    : "other key");
    }
    EXPECT_NE(fromA, fromC);
    // Ten lists, eighteen buttons, Esc and other keys.
    EXPECT_EQ(kinds.size(), std::size_t{kListCount + kButtonCount + 2});
}

// Fails with rule "r" once C has been toggled and later a detection runs; rule "other" on any Esc.
std::optional<RunFailure> ToggleThenDetect(const std::vector<Event>& events)
{
    bool toggled = false;
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (events[i] == Event::Key(kKeyEscape))
            return RunFailure{i + 1, {"other", ""}};
        if (events[i] == Event::Press(4))
            toggled = true;
        if (toggled && events[i] == Event::Press(kButtonDetect))
            return RunFailure{i + 1, {"r", ""}};
    }
    return std::nullopt;
}

TEST(Shrink, CutsToTheEventsThatMatterAndKeepsTheSameRule)
{
    std::vector<Event> events;
    for (int i = 0; i < 300; ++i)
        events.push_back(Event::Choose(kListKey, i % 12));
    events.push_back(Event::Press(4));
    for (int i = 0; i < 300; ++i)
        events.push_back(i == 150 ? Event::Key(kKeyEscape) : Event::Press(kButtonEnharmonics));
    events.push_back(Event::Press(kButtonDetect));
    for (int i = 0; i < 50; ++i)
        events.push_back(Event::Press(kButtonClear));

    // Up to the Esc the rule is "r" only once detection follows, so the first failure is "other".
    const auto first = ToggleThenDetect(events);
    ASSERT_TRUE(first);
    ASSERT_EQ(first->failure.check, "other");
    const Shrunk forOther = Shrink(events, *first, ToggleThenDetect, 1'000'000);
    EXPECT_EQ(forOther.events, std::vector<Event>{Event::Key(kKeyEscape)});

    events[451] = Event::Press(kButtonEnharmonics);  // remove the Esc
    const auto failure = ToggleThenDetect(events);
    ASSERT_TRUE(failure);
    const Shrunk shrunk = Shrink(events, *failure, ToggleThenDetect, 1'000'000);
    EXPECT_EQ(shrunk.events, (std::vector<Event>{Event::Press(4), Event::Press(kButtonDetect)}));
    EXPECT_EQ(shrunk.failure.failure.check, "r");
    EXPECT_FALSE(shrunk.budgetExhausted);
}

}  // namespace
}  // namespace fretloom::proof
