// A board saved from any state the window can reach comes back exactly, through the window's own
// events, whatever the window showed before.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/frmmain.h"
#include "app/sessionstate.h"
#include "events.h"

namespace fretloom::proof {
namespace {

// Sends an event straight to the window, without a model or any checks.
void Apply(app::frmMain& form, const Event& e)
{
    if (e.kind == Event::Kind::Choose) {
        form.Choose(*form.Lists()[static_cast<std::size_t>(e.target)], e.value);
    } else if (e.kind == Event::Kind::Key) {
        form.KeyDown(e.value);
    } else if (e.target == kButtonClose) {
        // Close is pressed only when a results window exists, matching the rule in Session::Apply.
        if (form.ResultsIfCreated())
            form.Press(form.Results().cmdClose);
    } else {
        // Targets below kButtonClose index Buttons() directly. kButtonAcoustic goes to slot 16,
        // and any other target goes to slot 15.
        const int button = e.target < kButtonClose ? e.target : e.target == kButtonAcoustic ? 16 : 15;
        form.Press(*form.Buttons()[static_cast<std::size_t>(button)]);
    }
}

// Everything the main window shows, and the one piece of state behind it, a line each.
std::vector<std::string> Shown(const app::frmMain& form)
{
    std::vector<std::string> lines;
    // Lists() and Buttons() are called through a non-const reference.
    auto& f = const_cast<app::frmMain&>(form);
    for (app::ComboBox* list : f.Lists())
        lines.push_back(list->name + " " + std::to_string(list->ListIndex()));
    for (app::CommandButton* button : f.Buttons())
        lines.push_back(button->name + " " + button->caption);
    for (int note = 0; note < 12; ++note)
        for (const app::Label& m : form.Markers(note)) {
            std::ostringstream s;
            // foreColor is written in hex, so a colour difference is easy to read in a failure
            // message.
            s << m.name << " " << m.caption << " " << m.left << " " << std::hex << m.foreColor;
            lines.push_back(s.str());
        }
    for (const app::Label& l : form.lblFret)
        lines.push_back(l.name + " " + std::to_string(l.left));
    lines.push_back("lblScale " + form.lblScale.caption);
    lines.push_back("flags " + std::to_string(form.ScaleDegreeFlags.Bits()));
    lines.push_back(std::string("results ") +
                    (form.ResultsIfCreated() && form.ResultsIfCreated()->Visible() ? "shown" : "hidden"));
    return lines;
}

// A size mismatch stops the test before any line is compared; where is attached only to the line
// comparisons.
void ExpectSame(const std::vector<std::string>& got, const std::vector<std::string>& want, const std::string& where)
{
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        ASSERT_EQ(got[i], want[i]) << where;
}

TEST(RestoreSession, BringsBackEveryReachableBoardOntoAnyOther)
{
    int restored = 0;
    // There are 60 seeds with 400 steps each. A restore happens when i is 0, 4, ..., 396, which is
    // 100 per seed, giving 6000 in total.
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        app::frmMain source, target;
        source.Load();
        target.Load();
        // The target uses a different seed, so it reaches a board unrelated to the source's.
        EventGenerator sourceEvents(seed), targetEvents(seed + 1000);
        for (int i = 0; i < 400; ++i) {
            for (auto [form, events] : {std::pair{&source, &sourceEvents}, std::pair{&target, &targetEvents}}) {
                const Event e = events->Next();
                // Ending events are skipped, so both windows keep taking events.
                if (!e.Ends())
                    Apply(*form, e);
            }
            if (i % 4 != 0)
                continue;
            const music::Session saved = app::CaptureSession(source);
            const music::BoardPlan plan = music::PlanBoard(saved);
            // Every reachable board must plan without error.
            ASSERT_EQ(plan.error, "") << "seed " << seed << ", event " << i;
            app::RestoreSession(target, saved, plan);
            ++restored;
            // The report is not part of a board: the restored window shows none.
            std::vector<std::string> want = Shown(source);
            want.back() = "results hidden";
            ExpectSame(Shown(target), want, "seed " + std::to_string(seed) + ", event " + std::to_string(i));
            // Capturing the restored window gives back the saved session exactly.
            ASSERT_EQ(app::CaptureSession(target), saved);
        }
    }
    EXPECT_EQ(restored, 6000);
}

}  // namespace
}  // namespace fretloom::proof
