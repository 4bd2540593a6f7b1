#include "app/diagram.h"

#include "app/frmmain.h"
#include "app/selection.h"

namespace fretloom::app {

music::DiagramFacts DiagramFactsOf(const frmMain& form)
{
    music::DiagramFacts facts;
    facts.strings.clear();
    for (int s = 1; s <= form.Strings(); ++s)
        facts.strings.push_back(form.StringList(s).ListIndex());
    facts.instrument = form.Instrument().id;
    facts.sharp = form.SharpNames;
    facts.key = form.cboKey.ListIndex();
    facts.scale = form.cboScales.ListIndex();
    // The markers of the detection slot are the selection, as detection itself reads it.
    facts.selected = SelectedNotes(form);
    facts.tonic = form.cboTonic.ListIndex();
    facts.detected = form.lblScale.caption;
    return facts;
}

}  // namespace fretloom::app
