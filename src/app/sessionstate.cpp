/*
 * Saves a main window's board into a Session and drives a window back to one. CaptureSession reads
 * the instrument, the list indices, the per-note marks, the name style and the detected caption.
 * RestoreSession changes the window only through Press and Choose, as a user would, and then hands
 * the plan's steps to RunSteps. Because each change goes through the window's own events, their
 * handlers run just as they do by hand.
 */
#include "app/sessionstate.h"

#include "app/colors.h"
#include "app/frmmain.h"
#include "music/fretboard.h"
#include "music/instruments.h"

namespace fretloom::app {

music::Session CaptureSession(const frmMain& form)
{
    music::Session s;
    s.instrument = std::string(form.Instrument().id);
    s.preset = form.cboPresets.ListIndex();
    // Emptied so the list holds exactly one index per string of the current instrument.
    s.strings.clear();
    for (int string = 1; string <= form.Strings(); ++string)
        s.strings.push_back(form.StringList(string).ListIndex());
    s.key = form.cboKey.ListIndex();
    s.scale = form.cboScales.ListIndex();
    s.tonic = form.cboTonic.ListIndex();
    // Every marker of a note carries the same colour, so the detection slot speaks for all.
    for (int note = 0; note < music::kNoteCount; ++note) {
        s.marks[static_cast<std::size_t>(note)] = MarkOf(form.Markers(note)[music::kDetectionSlot].foreColor);
    }
    s.sharp = form.SharpNames;
    s.detected = form.lblScale.caption;
    return s;
}

void RunSteps(frmMain& form, const std::vector<music::BoardStep>& steps)
{
    using Kind = music::BoardStep::Kind;
    // Steps run in the given order, so each sees the board that the steps before it produced.
    for (const music::BoardStep& step : steps) {
        switch (step.kind) {
        case Kind::Clear:
            form.Press(form.cmdClear);
            break;
        case Kind::ChooseKey:
            form.Choose(form.cboKey, step.value);
            break;
        case Kind::ChooseScale:
            form.Choose(form.cboScales, step.value);
            break;
        case Kind::ChooseTonic:
            form.Choose(form.cboTonic, step.value);
            break;
        case Kind::Toggle:
            form.Press(form.NoteToggle(step.value));
            break;
        case Kind::Detect:
            form.Press(form.cmdDetectScale);
            break;
        case Kind::CloseResults:
            form.Press(form.Results().cmdClose);
            break;
        }
    }
}

void RestoreSession(frmMain& form, const music::Session& s, const music::BoardPlan& plan)
{
    // A report shown now belongs to the board being replaced.
    if (form.ResultsIfCreated() && form.ResultsIfCreated()->Visible())
        form.Press(form.Results().cmdClose);
    // An id FindInstrument does not know leaves the current instrument in place.
    const music::Instrument* instrument = music::FindInstrument(s.instrument);
    if (instrument && instrument != &form.Instrument())
        form.ChooseInstrument(*instrument);
    // The preset first: strings changed by hand after it are set one by one after it.
    form.Choose(form.cboPresets, s.preset);
    // Bounded by both counts, so only the strings that the session and the instrument share are
    // set.
    for (int string = 1; string <= form.Strings() && string <= static_cast<int>(s.strings.size()); ++string)
        form.Choose(form.StringList(string), s.strings[static_cast<std::size_t>(string - 1)]);
    // Enharmonics switches the name style, so it is pressed only when the saved style differs.
    if (form.SharpNames != s.sharp)
        form.Press(form.cmdEnharmonics);

    RunSteps(form, plan.steps);
}

}  // namespace fretloom::app
