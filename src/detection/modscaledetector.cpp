#include "detection/modscaledetector.h"

#include "app/frmmain.h"
#include "detection/report.h"
#include "music/notes.h"
#include "selection/colours.h"

namespace fretloom::detection {

using selection::ColorPlain;
using selection::ColorSelected;
using selection::ColorTonic;

void RunDetection(app::frmMain& form)
{
    form.lblScale.caption.clear();
    form.Results().lblScale.caption.clear();
    form.Results().Cls();

    // The arrays are looked up once, not per marker: this loop runs on every detection.
    std::array<app::MarkerArray*, app::kNotes> arrays;
    for (int note = 0; note < app::kNotes; ++note)
        arrays[static_cast<std::size_t>(note)] = &form.Markers(note);
    for (std::size_t slot = 0; slot < app::kMarkerSlots; ++slot) {
        for (app::MarkerArray* markers : arrays) {
            auto& marker = (*markers)[slot];
            if (marker.foreColor == ColorTonic)
                marker.foreColor = ColorSelected;
        }
    }

    DetectScale(form);

    // An empty caption means the tonic was not selected: then nothing is coloured.
    const int tonic = form.cboTonic.ListIndex();
    if (!form.lblScale.caption.empty() && tonic >= 0 && tonic < app::kNotes) {
        for (auto& marker : form.Markers(tonic))
            marker.foreColor = ColorTonic;
    }
}

void DetectScale(app::frmMain& form)
{
    // Before start-up has filled the tonic list there is no tonic, and so no tonic selected.
    const int tonic = form.cboTonic.ListIndex();
    const bool hasTonic = tonic >= 0 && tonic < app::kNotes;
    std::array<bool, 12> selected{};
    for (int d = 0; hasTonic && d < 12; ++d)
        selected[static_cast<std::size_t>(d)] = form.Markers(music::NoteAbove(tonic, d))[17].foreColor != ColorPlain;

    auto& results = form.Results();
    results.Show();
    for (int i = 0; i < 3; ++i)
        results.Print();

    if (!selected[0]) {
        results.lblScale.caption = "Selected Tonic Is Not In Scale";
        return;
    }

    const auto& catalogue = music::ScaleCatalogue();
    for (std::size_t i = 1; i < catalogue.size(); ++i)
        ReportScaleMatch(form, catalogue[i], selected);

    if (form.lblScale.caption.empty()) {
        form.lblScale.caption = "No Perfect Match";
        results.lblScale.caption = "No Perfect Match";
    }
}

void ReportScaleMatch(app::frmMain& form, const music::ScaleEntry& entry, const std::array<bool, 12>& selected)
{
    // Most scales lack some selected note: leaving at the first one, before anything is counted,
    // keeps a detection cheap.
    for (std::size_t d = 0; d < 12; ++d)
        if (selected[d] && !(entry.offsets & (1u << d)))
            return;

    const ScaleMatch m = MatchScale(entry.flags(), selected);

    auto& results = form.Results();
    results.Print(ReportLine(entry.reportName, m.hits, m.missing, m.percent));

    // A later exact match overwrites an earlier one, so both captions end with the last.
    if (m.percent == 100) {
        form.lblScale.caption = std::string(entry.reportName);
        results.lblScale.caption = std::string(entry.reportName);
    }
}

}  // namespace fretloom::detection
