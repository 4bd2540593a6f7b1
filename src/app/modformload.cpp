#include "app/modformload.h"

#include <string>

#include "app/frmmain.h"
#include "fretboard/geometry.h"
#include "music/catalogue.h"
#include "music/notes.h"
#include "music/presets.h"

namespace fretloom::app {

namespace {

void FillNoteList(ComboBox& list)
{
    for (int n = 0; n < music::kNoteCount; ++n)
        list.AddItem(std::string(music::FlatName(n)), n);
}

}  // namespace

void InitializeMainForm(frmMain& form)
{
    fretboard::LayOutFretWires(form.imgFret);

    const auto& presets = music::TuningPresetNames();
    for (int p = 0; p < music::kPresetCount; ++p)
        form.cboPresets.AddItem(std::string(presets[static_cast<std::size_t>(p)]), p);

    // Standard tuning, string by string; each selection places its string before the next list fills.
    const music::Tuning standard = *music::TuningPreset(1);
    for (int s = 1; s <= music::kStringCount; ++s) {
        FillNoteList(form.StringList(s));
        form.StringList(s).SetListIndex(standard[static_cast<std::size_t>(s - 1)]);
    }

    // The key's colouring runs while the scale list is still empty, so it leaves every marker plain.
    FillNoteList(form.cboKey);
    form.cboKey.SetListIndex(8);

    const auto& catalogue = music::ScaleCatalogue();
    for (int i = 0; i < music::kScaleCount; ++i)
        form.cboScales.AddItem(std::string(catalogue[static_cast<std::size_t>(i)].listName), i);
    form.cboScales.SetListIndex(0);

    FillNoteList(form.cboTonic);
}

}  // namespace fretloom::app
