#include "app/modscaledetector.h"

#include <string>

#include "app/colors.h"
#include "app/frmmain.h"
#include "app/selection.h"
#include "music/fretboard.h"

namespace fretloom::app {

void RunDetection(frmMain& form)
{
    form.lblScale.caption.clear();
    form.Results().lblScale.caption.clear();
    form.Results().Cls();

    for (int note = 0; note < music::kNoteCount; ++note)
        for (auto& marker : form.Markers(note))
            if (marker.foreColor == ColorTonic)
                marker.foreColor = ColorSelected;

    DetectScale(form);

    // An empty caption means the tonic was not selected: then nothing is coloured.
    const int tonic = form.cboTonic.ListIndex();
    if (!form.lblScale.caption.empty() && music::IsNote(tonic)) {
        for (auto& marker : form.Markers(tonic))
            marker.foreColor = ColorTonic;
    }
}

void DetectScale(frmMain& form)
{
    // Before start-up has filled the tonic list there is no tonic, and so no tonic selected.
    const int tonic = form.cboTonic.ListIndex();
    const music::NoteSet selected =
        music::IsNote(tonic) ? SelectedNotes(form).Transposed(-tonic) : music::NoteSet{};
    const music::Detection detection = music::DetectScales(selected);

    auto& results = form.Results();
    results.Show();
    for (int i = 0; i < music::kReportBlankLines; ++i)
        results.Print();

    if (!detection.tonicSelected) {
        results.lblScale.caption = std::string(music::OutcomeCaption(detection));
        return;
    }
    for (const music::ReportRow& row : detection.rows)
        ReportScaleMatch(form, row);
    if (!detection.exact) {
        form.lblScale.caption = std::string(music::kNoPerfectMatch);
        results.lblScale.caption = std::string(music::kNoPerfectMatch);
    }
}

void ReportScaleMatch(frmMain& form, const music::ReportRow& row)
{
    const std::string_view name = music::Scale(row.scale).reportName;
    form.Results().Print(music::ReportLine(name, row.match.hits, row.match.missing, row.match.percent));
    // A later exact match overwrites an earlier one, so both captions end with the last.
    if (row.match.missing == 0) {
        form.lblScale.caption = std::string(name);
        form.Results().lblScale.caption = std::string(name);
    }
}

}  // namespace fretloom::app
