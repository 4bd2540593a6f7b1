#include "app/modformload.h"

#include <string>

#include "app/frmmain.h"
#include "music/catalogue.h"
#include "music/fretboard.h"
#include "music/notes.h"
#include "music/tunings.h"

namespace fretloom::app {

namespace {

void FillNoteList(ComboBox& list)
{
    for (int n = 0; n < music::kNoteCount; ++n)
        list.AddItem(std::string(music::FlatName(n)), n);
}

}  // namespace

void LayOutFretWires(std::array<PictureBox, music::kFretWireCount>& imgFret)
{
    for (int w = 0; w < music::kFretWireCount; ++w)
        imgFret[static_cast<std::size_t>(w)].left = music::FretWireLeft(w);
}

void InitializeMainForm(frmMain& form)
{
    LayOutFretWires(form.imgFret);

    const auto& presets = music::TuningPresetNames();
    for (int p = 0; p < music::kPresetCount; ++p)
        form.cboPresets.AddItem(std::string(presets[static_cast<std::size_t>(p)]), p);

    // Standard tuning, string by string; each selection places its string before the next list fills.
    const music::Tuning standard = *music::TuningPreset(music::kStandardTuning);
    for (int s = 1; s <= music::kStringCount; ++s) {
        FillNoteList(form.StringList(s));
        form.StringList(s).SetListIndex(standard[static_cast<std::size_t>(s - 1)]);
    }

    // The key's colouring runs while the scale list is still empty, so it leaves every marker plain.
    FillNoteList(form.cboKey);
    form.cboKey.SetListIndex(frmMain::kDefaultKey);

    const auto& catalogue = music::ScaleCatalogue();
    for (int i = 0; i < music::kScaleCount; ++i)
        form.cboScales.AddItem(std::string(catalogue[static_cast<std::size_t>(i)].listName), i);
    form.cboScales.SetListIndex(music::kCustomScale);

    FillNoteList(form.cboTonic);
}

}  // namespace fretloom::app
