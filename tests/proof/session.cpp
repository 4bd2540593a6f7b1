/*
 * Drives a real main window and, alongside it, an Expected model kept from the oracle's facts,
 * then compares the two after every event. Apply sends an event to the window first
 * (ApplyToModel), then updates the model (ApplyToExpected). It then requires exactly one change
 * notification and revision step. An ending event goes to CheckEnding, which also starts a fresh
 * window; any other event goes to CheckAll, which compares lists, marker placement, colours,
 * captions and the results window. The first broken rule is returned as a Failure. Run replays a
 * whole sequence on a new Session, the form that Shrink needs.
 */
#include "session.h"

#include <algorithm>
#include <exception>
#include <sstream>

namespace fretloom::proof {

namespace {

using app::frmMain;

// The order follows the list targets: presets at 0, strings 1 to 6 at 1..6 (so list l is tuning
// slot l - 1), then key, scales and tonic.
constexpr app::ComboBox frmMain::*kLists[kListCount] = {
    &frmMain::cboPresets, &frmMain::cbostring1, &frmMain::cbostring2, &frmMain::cbostring3, &frmMain::cbostring4,
    &frmMain::cbostring5, &frmMain::cbostring6, &frmMain::cboKey,     &frmMain::cboScales,  &frmMain::cboTonic};

// The first twelve are the note toggles in the same note order as kMarkers. Entry 15 is null; a
// Close press goes to the results window's cmdClose in ApplyToModel instead.
constexpr app::CommandButton frmMain::*kButtons[kButtonCount] = {
    &frmMain::cmdHighlightAb, &frmMain::cmdhighlighta,  &frmMain::cmdHighlightBb, &frmMain::cmdHighlightB,
    &frmMain::cmdHighlightC,  &frmMain::cmdHighlightDb, &frmMain::cmdHighlightD,  &frmMain::cmdHighlightEb,
    &frmMain::cmdHighlightE,  &frmMain::cmdHighlightF,  &frmMain::cmdHighlightGb, &frmMain::cmdHighlightG,
    &frmMain::cmdClear,       &frmMain::cmdEnharmonics, &frmMain::cmdDetectScale, nullptr,
    &frmMain::cmdAcoustic,    &frmMain::cmdLeave};

// By the controls' own names, not through the window's lookup by number, which is under test too.
constexpr app::MarkerArray frmMain::*kMarkers[12] = {
    &frmMain::lblAb, &frmMain::lblA,  &frmMain::lblBb, &frmMain::lblB,  &frmMain::lblC,  &frmMain::lblDb,
    &frmMain::lblD,  &frmMain::lblEb, &frmMain::lblE,  &frmMain::lblF,  &frmMain::lblGb, &frmMain::lblG};

// Maps a model colour onto the foreColor the window must show.
constexpr std::uint32_t ColourValue(Color c)
{
    return c == Color::Plain ? kPlain : c == Color::Selected ? kSelected : kTonic;
}

// Formats a colour with eight hex digits, so kSelected prints as &H000000FF.
std::string Hex(std::uint32_t v)
{
    std::ostringstream s;
    s << "&H" << std::hex << std::uppercase;
    s.width(8);
    s.fill('0');
    s << v;
    return s.str();
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

std::string Note(int n) { return std::string(NoteCaption(n, false)); }

// Fret of a column Left, or -1 when the Left is no column's.
int FretAt(int left)
{
    for (int f = 0; f <= 24; ++f)
        if (ColumnLeft(f) == left)
            return f;
    return -1;
}

Failure Fail(std::string check, std::string detail) { return {std::move(check), std::move(detail)}; }

}  // namespace

// Counts both Selected and Tonic notes as selected, which is what Detect receives.
NoteSet Expected::SelectedNotes() const
{
    NoteSet set = 0;
    for (int n = 0; n < 12; ++n)
        if (colours[static_cast<std::size_t>(n)] != Color::Plain)
            set = static_cast<NoteSet>(set | (1u << n));
    return set;
}

// A start-up failure is stored rather than thrown, so callers must check StartFailure before
// calling Apply.
Session::Session() { m_startFailure = StartWindow(); }

Session::~Session() = default;

// Resets the model and both callback counters, so each new window, including one after an ending
// event, starts from the default state.
std::optional<Failure> Session::StartWindow()
{
    m_expected = Expected{};
    m_changedCalls = 0;
    m_exitCalls = 0;
    ++m_stats.windows;
    try {
        m_form = std::make_unique<frmMain>();
        m_form->onChanged = [this] { ++m_changedCalls; };
        m_form->onExit = [this] { ++m_exitCalls; };
        // The results window must be created lazily, so it is checked before Load can create it.
        if (m_form->ResultsIfCreated())
            return Fail("lazy results window", "the results window exists before start-up");
        m_form->Load();
    } catch (const std::exception& ex) {
        return Fail("exception", std::string("start-up threw: ") + ex.what());
    }
    // Load must report exactly one change.
    if (m_changedCalls != 1)
        return Fail("one change per event", "start-up reported " + std::to_string(m_changedCalls) + " changes");

    // The entries never change afterwards, so checking them once per window is enough.
    for (int l = 0; l < kListCount; ++l) {
        const auto& items = ((*m_form).*kLists[l]).items();
        std::vector<std::string> want;
        for (int i = 0; i < EntryCount(l); ++i)
            want.push_back(EntryText(l, i));
        if (items != want)
            return Fail("list entries", std::string("entries of list ") + std::to_string(l) + " differ");
    }
    // With a null event, CheckAll labels any failure "after start-up".
    return CheckAll(nullptr);
}

std::optional<Failure> Session::Apply(const Event& e)
{
    ++m_stats.events;
    const int changedBefore = m_changedCalls;
    const std::uint64_t revisionBefore = m_form->Revision();
    // A Close press with no results window is not sent to the window, and then no change is
    // required. ApplyToExpected ignores it too, because resultsCreated is false.
    const bool pressable = !(e.kind == Event::Kind::Press && e.target == kButtonClose && !m_expected.resultsCreated);
    try {
        if (pressable)
            ApplyToModel(e);
    } catch (const std::exception& ex) {
        return Fail("exception", Describe(e) + " threw: " + ex.what());
    }
    ApplyToExpected(e);

    // Every delivered event must notify exactly once and raise Revision by exactly one. This
    // includes events that change nothing shown, such as a key press or re-choosing the current
    // entry.
    if (pressable && (m_changedCalls != changedBefore + 1 || m_form->Revision() != revisionBefore + 1))
        return Fail("one change per event", Describe(e) + " reported " + std::to_string(m_changedCalls - changedBefore) +
                                                 " changes, revision +" +
                                                 std::to_string(m_form->Revision() - revisionBefore));
    if (e.Ends())
        return CheckEnding();
    // Only ending events may request an exit.
    if (m_form->ExitRequested())
        return Fail("exit", Describe(e) + " ended the program");
    return CheckAll(&e);
}

void Session::ApplyToModel(const Event& e)
{
    frmMain& form = *m_form;
    switch (e.kind) {
    case Event::Kind::Choose:
        form.Choose(form.*kLists[e.target], e.value);
        break;
    case Event::Kind::Press:
        form.Press(e.target == kButtonClose ? form.Results().cmdClose : form.*kButtons[e.target]);
        break;
    case Event::Kind::Key:
        form.KeyDown(e.value);
        break;
    }
}

// Wipes every colour first, so manual toggles are lost whenever key or scale changes. For key 4
// (C) with Pentatonic Major, C becomes tonic and D, E, G, A (6, 8, 11, 1) become selected.
void Session::RecolourPreset()
{
    Expected& x = m_expected;
    x.colours.fill(Color::Plain);
    const PresetColours c = PresetColouring(x.key, x.scale);
    for (int n = 0; n < 12; ++n)
        if (c.selected & (1u << n))
            x.colours[static_cast<std::size_t>(n)] = Color::Selected;
    if (c.key >= 0)
        x.colours[static_cast<std::size_t>(c.key)] = Color::Tonic;
}

void Session::ApplyToExpected(const Event& e)
{
    Expected& x = m_expected;
    if (e.kind == Event::Kind::Choose) {
        const int v = e.value;
        if (e.target == kListPresets) {
            // Re-choosing the current preset changes nothing. Choosing preset 0 keeps whatever
            // tuning the strings have.
            if (v != x.preset) {
                x.preset = v;
                if (v >= 1)
                    x.tuning = PresetTuning(v);
            }
        } else if (e.target <= 6) {
            // A string choice retunes only that string; the preset value in the model stays as it
            // was.
            x.tuning[static_cast<std::size_t>(e.target - 1)] = v;
        } else if (e.target == kListKey) {
            if (v != x.key) {
                x.key = v;
                RecolourPreset();
            }
        } else if (e.target == kListScales) {
            if (v != x.scale) {
                x.scale = v;
                RecolourPreset();
            }
        } else {
            // Choosing a tonic only records it; colours change at the next detection.
            x.tonic = v;
        }
        return;
    }
    // Non-ending keys leave the model unchanged.
    if (e.kind == Event::Kind::Key)
        return;

    // With a preset active, the scale first drops to 0. RecolourPreset then leaves every note
    // plain, so after the flip only the pressed note is selected.
    if (e.target < 12) {
        if (x.scale != 0) {
            x.scale = 0;
            RecolourPreset();
        }
        auto& c = x.colours[static_cast<std::size_t>(e.target)];
        // A Tonic note also flips to Plain.
        c = c == Color::Plain ? Color::Selected : Color::Plain;
        x.mainCaption.clear();
    } else if (e.target == kButtonClear) {
        x.colours.fill(Color::Plain);
        x.scale = 0;
        x.mainCaption.clear();
    } else if (e.target == kButtonEnharmonics) {
        x.sharp = !x.sharp;
    } else if (e.target == kButtonDetect) {
        // An empty main caption means the tonic was not selected, which is how the three stats are
        // told apart.
        const Detection d = Detect(x.SelectedNotes(), x.tonic);
        ++m_stats.detections;
        if (d.mainCaption.empty())
            ++m_stats.tonicNotSelected;
        else if (d.mainCaption == "No Perfect Match")
            ++m_stats.noPerfectMatch;
        else
            ++m_stats.exactMatches;
        // The previous tonic is demoted first, so at most one note shows the tonic colour after
        // detection.
        for (auto& c : x.colours)
            if (c == Color::Tonic)
                c = Color::Selected;
        if (d.tonicColoured)
            x.colours[static_cast<std::size_t>(x.tonic)] = Color::Tonic;
        x.mainCaption = d.mainCaption;
        x.resultsCreated = true;
        x.resultsVisible = true;
        x.resultsCaption = d.resultsCaption;
        x.resultsLines = d.lines;
    } else if (e.target == kButtonClose) {
        if (x.resultsCreated) {
            x.resultsLines.clear();
            x.resultsVisible = false;
        }
    }
}

// Requires an exit request with exactly one onExit call. It then toggles C and moves the key to
// (index + 1) % 12, which always differs from the current key, and requires nothing to change.
// Finally it starts a new window for the events that follow.
std::optional<Failure> Session::CheckEnding()
{
    frmMain& form = *m_form;
    if (!form.ExitRequested() || m_exitCalls != 1)
        return Fail("exit", "an ending event left ExitRequested " + std::to_string(form.ExitRequested()) +
                                " with " + std::to_string(m_exitCalls) + " exit calls");

    // Once the program is to end, no further event may change anything.
    const std::uint64_t revision = form.Revision();
    const int changed = m_changedCalls;
    const int key = form.cboKey.ListIndex();
    const std::uint32_t colour = form.lblC[0].foreColor;
    try {
        form.Press(form.cmdHighlightC);
        form.Choose(form.cboKey, (form.cboKey.ListIndex() + 1) % 12);
    } catch (const std::exception& ex) {
        return Fail("exception", std::string("an event after the exit request threw: ") + ex.what());
    }
    if (form.Revision() != revision || m_changedCalls != changed || form.cboKey.ListIndex() != key ||
        form.lblC[0].foreColor != colour || m_exitCalls != 1)
        return Fail("exit", "events after the exit request still ran");
    return StartWindow();
}

// Checks run in a fixed order, and the first broken rule is returned.
std::optional<Failure> Session::CheckAll(const Event* e) const
{
    const frmMain& form = *m_form;
    const Expected& x = m_expected;
    const std::string after = e ? "after " + Describe(*e) + ": " : "after start-up: ";

    for (int l = 0; l < kListCount; ++l) {
        const app::ComboBox& list = form.*kLists[l];
        const int want = l == kListPresets ? x.preset
                         : l <= 6          ? x.tuning[static_cast<std::size_t>(l - 1)]
                         : l == kListKey   ? x.key
                         : l == kListScales ? x.scale
                                            : x.tonic;
        if (list.ListIndex() != want || list.ListCount() != EntryCount(l))
            return Fail("list selection", after + list.name + " shows " + std::to_string(list.ListIndex()) +
                                              ", expected " + std::to_string(want));
    }

    // Placement: per string, one marker on each fret column with the note sounding there, 11 parked.
    for (int f = 0; f <= 24; ++f)
        if (form.lblFret[static_cast<std::size_t>(f)].left != ColumnLeft(f))
            return Fail("fret numbers", after + "lblFret" + std::to_string(f) + " at Left " +
                                            std::to_string(form.lblFret[static_cast<std::size_t>(f)].left));
    // String s uses slots 18 - 3s to 20 - 3s: string 1 uses 15..17 and string 6 uses 0..2. Each
    // string therefore has 12 × 3 = 36 markers, and 25 frets leave 11 parked.
    for (int string = 1; string <= 6; ++string) {
        const int open = (form.*kLists[string]).ListIndex();
        std::array<int, 25> onColumn{};
        int parked = 0;
        for (int slot = 18 - 3 * string; slot < 21 - 3 * string; ++slot) {
            for (int n = 0; n < 12; ++n) {
                const app::Label& m = (form.*kMarkers[n])[static_cast<std::size_t>(slot)];
                if (m.left == kParkedLeft) {
                    ++parked;
                    continue;
                }
                const int fret = FretAt(m.left);
                if (fret < 0)
                    return Fail("placement", after + m.name + " at Left " + std::to_string(m.left) +
                                                 ", which is no fret column");
                // For example, open 8 (E) at fret 5 gives 13 mod 12 = 1, which is A.
                if ((open + fret) % 12 != n)
                    return Fail("placement", after + m.name + " stands on fret " + std::to_string(fret) +
                                                 " of string " + std::to_string(string) + " tuned to " + Note(open) +
                                                 ", where " + Note((open + fret) % 12) + " sounds");
                ++onColumn[static_cast<std::size_t>(fret)];
            }
        }
        for (int f = 0; f <= 24; ++f)
            if (onColumn[static_cast<std::size_t>(f)] != 1)
                return Fail("placement", after + "fret " + std::to_string(f) + " of string " + std::to_string(string) +
                                             " holds " + std::to_string(onColumn[static_cast<std::size_t>(f)]) +
                                             " markers");
        if (parked != 11)
            return Fail("placement", after + "string " + std::to_string(string) + " parks " +
                                         std::to_string(parked) + " markers");
    }

    // Colours and captions: one colour per note, of the three known, and the names SharpNames asks for.
    if (form.SharpNames != x.sharp)
        return Fail("note names", after + "SharpNames is " + std::to_string(form.SharpNames));
    for (int n = 0; n < 12; ++n) {
        const app::MarkerArray& markers = form.*kMarkers[n];
        const std::uint32_t want = ColourValue(x.colours[static_cast<std::size_t>(n)]);
        const std::string_view caption = NoteCaption(n, form.SharpNames);
        for (const app::Label& m : markers) {
            if (m.foreColor != kPlain && m.foreColor != kSelected && m.foreColor != kTonic)
                return Fail("colour set", after + m.name + " has colour " + Hex(m.foreColor));
            // Every marker of a note must match marker 0, so checking marker 0 against want covers
            // them all.
            if (m.foreColor != markers[0].foreColor)
                return Fail("one colour per note", after + m.name + " is " + Hex(m.foreColor) + " but " +
                                                       markers[0].name + " is " + Hex(markers[0].foreColor));
            if (m.caption != caption)
                return Fail("note names", after + m.name + " reads " + Quoted(m.caption));
        }
        if (markers[0].foreColor != want)
            return Fail("selection", after + Note(n) + " markers are " + Hex(markers[0].foreColor) + ", expected " +
                                         Hex(want));
        // The note toggles must use the same name as the markers.
        const app::CommandButton& toggle = form.*kButtons[n];
        if (toggle.caption != caption)
            return Fail("note names", after + toggle.name + " reads " + Quoted(toggle.caption));
    }

    if (form.lblScale.caption != x.mainCaption)
        return Fail("main caption", after + "lblScale reads " + Quoted(form.lblScale.caption) + ", expected " +
                                        Quoted(x.mainCaption));

    const app::frmResults* results = form.ResultsIfCreated();
    if ((results != nullptr) != x.resultsCreated)
        return Fail("lazy results window", after + "results window " + (results ? "exists" : "is missing"));
    if (results) {
        if (results->lblScale.caption != x.resultsCaption)
            return Fail("results caption", after + "results caption reads " + Quoted(results->lblScale.caption) +
                                               ", expected " + Quoted(x.resultsCaption));
        // Reports the first line where the window and the model differ, or "(none)" past the end
        // of the shorter list.
        if (results->Lines() != x.resultsLines) {
            const auto& got = results->Lines();
            std::size_t i = 0;
            while (i < got.size() && i < x.resultsLines.size() && got[i] == x.resultsLines[i])
                ++i;
            return Fail("report lines", after + std::to_string(got.size()) + " lines, expected " +
                                            std::to_string(x.resultsLines.size()) + "; line " + std::to_string(i) +
                                            " reads " + Quoted(i < got.size() ? got[i] : "(none)") +
                                            ", expected " +
                                            Quoted(i < x.resultsLines.size() ? x.resultsLines[i] : "(none)"));
        }
        if (results->Visible() != x.resultsVisible)
            return Fail("results visibility", after + "results window visible " + std::to_string(results->Visible()));
    }

    // The rules stated per event, checked on the window alone so that they hold whatever the
    // expected state above says.
    if (e && e->kind == Event::Kind::Press && e->target == kButtonDetect) {
        const int tonic = form.cboTonic.ListIndex();
        const bool tonicColoured = (form.*kMarkers[tonic])[0].foreColor == kTonic;
        if (tonicColoured == form.lblScale.caption.empty())
            return Fail("tonic colour", after + "tonic " + Note(tonic) + " coloured " +
                                            std::to_string(tonicColoured) + " with main caption " +
                                            Quoted(form.lblScale.caption));
    }
    if (e && e->kind == Event::Kind::Press && e->target == kButtonClear) {
        for (const auto member : kMarkers)
            for (const app::Label& m : form.*member)
                if (m.foreColor != kPlain)
                    return Fail("clear", after + m.name + " is not plain");
        if (form.cboScales.ListIndex() != 0 || !form.lblScale.caption.empty())
            return Fail("clear", after + "scale list or lblScale not reset");
    }
    return std::nullopt;
}

// Failures are numbered as in main, with 0 for start-up and i + 1 after event i. A new Session per
// call keeps replays independent.
std::optional<RunFailure> Run(const std::vector<Event>& events)
{
    Session session;
    if (session.StartFailure())
        return RunFailure{0, *session.StartFailure()};
    for (std::size_t i = 0; i < events.size(); ++i)
        if (auto failure = session.Apply(events[i]))
            return RunFailure{i + 1, *failure};
    return std::nullopt;
}

}  // namespace fretloom::proof
