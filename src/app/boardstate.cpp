/*
 * Reads the form's controls into a BoardState value that can be drawn and queried without the
 * form: the tuning lists, key, scale, tonic, naming and results flag, the pictures, the fret
 * numbers on the board and the markers placed on strings. Each note's mark is taken from its
 * detection slot, and the notes not marked plain make up the selection. Facts and Tonic then
 * derive from that value alone.
 */
#include "app/boardstate.h"

#include "app/colors.h"
#include "app/frmmain.h"
#include "music/fretboard.h"

namespace fretloom::app {

namespace {

// Parked markers stand right of the window and are neither drawn nor offered.
bool OnBoard(const Control& c) { return c.left < frmMain::kClientWidth && c.left + c.width > 0; }

Box BoxOf(const Control& c) { return {c.left, c.top, c.width, c.height}; }

PlacedText TextOf(const Label& l) { return {BoxOf(l), l.caption, l.foreColor, l.alignment, l.font}; }

}  // namespace

music::Mark PlacedMarker::Mark() const { return MarkOf(text.colour); }

std::optional<music::NoteIndex> BoardState::Tonic() const
{
    // Empty when the tonic list's index is not a note.
    return music::IsNote(tonic) ? std::optional<music::NoteIndex>(tonic) : std::nullopt;
}

music::DiagramFacts BoardState::Facts() const
{
    music::DiagramFacts facts;
    facts.strings = tuning;
    facts.instrument = instrument->id;
    facts.sharp = sharp;
    facts.key = key;
    facts.scale = scale;
    facts.selected = selection;
    facts.tonic = tonic;
    facts.detected = detected;
    facts.names = view.names;
    return facts;
}

BoardState ReadBoardState(const frmMain& form, const music::BoardView& view)
{
    BoardState s;
    s.instrument = &form.Instrument();
    s.strings = form.Strings();
    // Read from string 1 upward, so tuning[0] holds string 1's list index.
    for (int string = 1; string <= s.strings; ++string) {
        s.tuning.push_back(form.StringList(string).ListIndex());
        s.stringLists.push_back(BoxOf(form.StringList(string)));
    }
    s.open = OpenStringsOf(form);
    s.preset = form.cboPresets.ListIndex();
    s.key = form.cboKey.ListIndex();
    s.scale = form.cboScales.ListIndex();
    s.tonic = form.cboTonic.ListIndex();
    s.shown = music::ShownScaleOf(s.key, s.scale);
    s.sharp = form.SharpNames;
    s.detected = form.lblScale.caption;
    // ResultsIfCreated is checked first, so reading the flag does not need the results window to
    // exist.
    s.resultsShown = form.ResultsIfCreated() && form.ResultsIfCreated()->Visible();
    s.view = view;

    // Pictures are taken whether they are on the board or not; only fret numbers and markers are
    // filtered.
    s.pictures.push_back({form.Image3.picture, BoxOf(form.Image3)});
    for (const PictureBox& wire : form.imgFret)
        s.pictures.push_back({wire.picture, BoxOf(wire)});
    for (const Label& number : form.lblFret)
        if (OnBoard(number))
            s.fretNumbers.push_back(TextOf(number));
    for (int n = 0; n < music::kNoteCount; ++n) {
        const MarkerArray& array = form.Markers(n);
        // The detection slot speaks for the selection on any board, as detection reads it.
        const music::Mark mark = MarkOf(array[music::kDetectionSlot].foreColor);
        s.marks[static_cast<std::size_t>(n)] = mark;
        if (mark != music::Mark::Plain)
            s.selection = s.selection.With(n);
        for (int slot = 0; slot < music::kMostMarkerSlots; ++slot) {
            const Label& m = array[static_cast<std::size_t>(slot)];
            const int string = music::StringOfSlot(slot, s.strings);
            // A slot beyond this board's strings maps to string 0 and is left out, like a parked
            // marker; a marker partly inside the window, such as left -5 with width 10, counts as
            // on the board.
            if (!OnBoard(m) || string == 0)
                continue;
            // The fret is found from the marker's left edge.
            s.markers.push_back({n, slot, string, music::FretAtLeft(m.left), TextOf(m)});
        }
    }
    return s;
}

}  // namespace fretloom::app
