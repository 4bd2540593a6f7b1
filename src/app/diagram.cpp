#include "app/diagram.h"

#include "app/frmmain.h"
#include "app/selection.h"

namespace fretloom::app {

music::DiagramFacts DiagramFactsOf(const frmMain& form)
{
    music::DiagramFacts facts;
    for (int s = 1; s <= music::kStringCount; ++s)
        facts.strings[static_cast<std::size_t>(s - 1)] = form.StringList(s).ListIndex();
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
