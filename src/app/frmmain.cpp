/*
 * Models the main window: the constructor gives every label, list, button and picture its design
 * name and rectangle and wires each Click to a member handler. Tables of member pointers turn note
 * numbers 0 to 11 and string numbers 1 upward into controls. User actions enter through Load,
 * Choose, Press, KeyDown and ChooseInstrument, each wrapped in RunEvent, which drops everything
 * after an exit and reports one change per outermost action. ChooseInstrument sets the instrument
 * that FillPresets and cboPresets_Click read, and lays out the rows again for its string count.
 */
#include "app/frmmain.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "app/colors.h"
#include "app/modformload.h"
#include "app/modscaledetector.h"
#include "app/modscalepresets.h"
#include "app/modstringcontrol.h"
#include "music/fretboard.h"
#include "music/notes.h"
#include "music/tunings.h"

namespace fretloom::app {

namespace {

using music::kNoteCount;

// Note n's marker array, in the order Ab, A, Bb up to G. kNoteToggles and kMarkerNames use the
// same order, and Markers(n) indexes this table, so the three tables must stay aligned.
constexpr MarkerArray frmMain::*kMarkerArrays[kNoteCount] = {
    &frmMain::lblAb, &frmMain::lblA,  &frmMain::lblBb, &frmMain::lblB,  &frmMain::lblC,  &frmMain::lblDb,
    &frmMain::lblD,  &frmMain::lblEb, &frmMain::lblE,  &frmMain::lblF,  &frmMain::lblGb, &frmMain::lblG};

// The twelve note toggles in note order, each with its design name and handler.
struct NoteToggleEntry {
    CommandButton frmMain::*button;
    std::string_view name;
    void (frmMain::*handler)();
};
// Entry n is note n: cmdHighlightBb_Click, third in the table, calls ToggleNote(2). The name
// becomes the button's design name and also its place in FocusOrder.
constexpr NoteToggleEntry kNoteToggles[kNoteCount] = {
    {&frmMain::cmdHighlightAb, "cmdHighlightAb", &frmMain::cmdHighlightAb_Click},
    {&frmMain::cmdhighlighta, "cmdhighlighta", &frmMain::cmdhighlighta_Click},
    {&frmMain::cmdHighlightBb, "cmdHighlightBb", &frmMain::cmdHighlightBb_Click},
    {&frmMain::cmdHighlightB, "cmdHighlightB", &frmMain::cmdHighlightB_Click},
    {&frmMain::cmdHighlightC, "cmdHighlightC", &frmMain::cmdHighlightC_Click},
    {&frmMain::cmdHighlightDb, "cmdHighlightDb", &frmMain::cmdHighlightDb_Click},
    {&frmMain::cmdHighlightD, "cmdHighlightD", &frmMain::cmdHighlightD_Click},
    {&frmMain::cmdHighlightEb, "cmdHighlightEb", &frmMain::cmdHighlightEb_Click},
    {&frmMain::cmdHighlightE, "cmdHighlightE", &frmMain::cmdHighlightE_Click},
    {&frmMain::cmdHighlightF, "cmdHighlightF", &frmMain::cmdHighlightF_Click},
    {&frmMain::cmdHighlightGb, "cmdHighlightGb", &frmMain::cmdHighlightGb_Click},
    {&frmMain::cmdHighlightG, "cmdHighlightG", &frmMain::cmdHighlightG_Click},
};

// String s is entry s - 1, because StringList's Checked subtracts the first number, 1.
constexpr ComboBox frmMain::*kStringLists[music::kMostStrings] = {
    &frmMain::cbostring1, &frmMain::cbostring2, &frmMain::cbostring3, &frmMain::cbostring4,
    &frmMain::cbostring5, &frmMain::cbostring6, &frmMain::cbostring7, &frmMain::cbostring8};

// Each name is joined with the slot number to name a marker, as in lblBb(5) for note 2, slot 5.
constexpr std::string_view kMarkerNames[kNoteCount] = {"lblAb", "lblA", "lblBb", "lblB", "lblC",  "lblDb",
                                                   "lblD",  "lblEb", "lblE", "lblF", "lblGb", "lblG"};

void Place(Control& c, std::string_view name, int left, int top, int width, int height)
{
    c.name = std::string(name);
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
}

// Design Lefts of the fret numbers, replaced by the first placement.
constexpr int FretNumberDesignLeft(int fret) { return 600 + 570 * fret; }

// Strings past the current instrument's count are ignored, so a click on cbostring7 with a
// six-string instrument does nothing. Otherwise the list and the three slots that SlotsOfString
// gives for the string go to PlaceStringNotes.
void PlaceString(frmMain& form, int string)
{
    if (string > form.Strings())
        return;
    const auto slots = music::SlotsOfString(string, form.Strings());
    PlaceStringNotes(form, form.StringList(string), static_cast<std::uint8_t>(slots[0]),
                     static_cast<std::uint8_t>(slots[1]), static_cast<std::uint8_t>(slots[2]));
}

// Fails loudly on a number outside first..first + count - 1 instead of reading past an array.
std::size_t Checked(int number, int first, int count, const char* what)
{
    // Turns a number into a zero-based index: StringList(1) gives index 0, while StringList(0)
    // throws "string 0 does not exist".
    if (number < first || number >= first + count)
        throw std::out_of_range(std::string(what) + " " + std::to_string(number) + " does not exist");
    return static_cast<std::size_t>(number - first);
}

}  // namespace

frmMain::frmMain()
{
    Place(lblTuning, "lblTuning", 5040, 4320, 1455, 375);
    lblTuning.caption = "Tuning Presets:";
    lblTuning.alignment = Align::Right;
    Place(lblPresetScales, "lblPresetScales", 5280, 4800, 1095, 375);
    lblPresetScales.caption = "Preset Scales:";
    lblPresetScales.alignment = Align::Right;
    Place(lblScale, "lblScale", 6240, 9480, 2535, 375);
    lblScale.alignment = Align::Centre;

    Place(cboPresets, "cboPresets", 6600, 4320, 1815, 315);
    Place(cboKey, "cboKey", 6480, 4800, 615, 315);
    Place(cboScales, "cboScales", 7200, 4800, 2175, 315);
    Place(cboTonic, "cboTonic", 7920, 9000, 735, 315);
    // The first kStringCount lists stand at the board's left edge; the rest wait at OffBoardLeft
    // until LayOutStrings brings them in for an instrument with more strings.
    for (int s = 1; s <= music::kStringCount; ++s)
        Place(StringList(s), "cbostring" + std::to_string(s), 0, music::StringRowTop(s), 600, 315);
    for (int s = music::kStringCount + 1; s <= music::kMostStrings; ++s)
        Place(StringList(s), "cbostring" + std::to_string(s), music::OffBoardLeft, music::StringRowTop(s), 600, 315);

    for (int n = 0; n < kNoteCount; ++n) {
        const NoteToggleEntry& entry = kNoteToggles[n];
        CommandButton& b = this->*entry.button;
        // Toggles sit 480 apart in note order from 3600, so note 11 lands at 8880; each starts in
        // the selected colour.
        Place(b, entry.name, 3600 + 480 * n, 8520, 375, 375);
        b.caption = music::FlatName(n);
        b.backColor = ColorSelected;
        // The lambda keeps its own member pointer, so each button calls its own handler on this
        // form.
        b.Click = [this, handler = entry.handler] { (this->*handler)(); };
    }
    Place(cmdClear, "cmdClear", 9360, 8520, 615, 375);
    cmdClear.caption = "Clear";
    Place(cmdEnharmonics, "cmdEnharmonics", 10080, 8520, 1335, 375);
    cmdEnharmonics.caption = "Enharmonics";
    Place(cmdDetectScale, "cmdDetectScale", 5760, 9000, 2055, 375);
    cmdDetectScale.caption = "Detect Scale";
    Place(cmdLeave, "cmdLeave", 11400, 10320, 2055, 375);
    cmdLeave.caption = "Exit";
    Place(cmdAcoustic, "cmdAcoustic", 15600, 4800, 1215, 375);
    cmdAcoustic.caption = "Acoustic";

    Place(Image3, "Image3", 0, music::kBoardTop, 870, music::kBoardHeight);
    Image3.picture = "headstock";
    for (int i = 0; i < music::kFretWireCount; ++i) {
        auto& wire = imgFret[static_cast<std::size_t>(i)];
        Place(wire, "imgFret(" + std::to_string(i) + ")", music::kWireDesignLeft, music::kBoardTop,
              music::kWireWidth, music::kBoardHeight);
        wire.picture = "fretwire";
    }

    const Font fretNumberFont{"Arial", 12, true};
    for (int f = 0; f < music::kFretColumnCount; ++f) {
        Label& l = lblFret[static_cast<std::size_t>(f)];
        // Fret f starts at the design left 600 + 570 * f, for example 1740 for fret 2, and is
        // captioned with its number.
        Place(l, "lblFret" + std::to_string(f), FretNumberDesignLeft(f), music::kFretNumberTop,
              music::kMarkerWidth, music::kMarkerHeight);
        l.caption = std::to_string(f);
        l.alignment = Align::Centre;
        l.font = fretNumberFont;
    }

    // Markers start parked: every one receives its fret during start-up, before the window shows.
    const Font markerFont{"Arial", 9.75, true};
    for (int n = 0; n < kNoteCount; ++n) {
        for (int s = 0; s < music::kMostMarkerSlots; ++s) {
            Label& m = Markers(n)[static_cast<std::size_t>(s)];
            // Slots within kMarkerSlotCount get their design row; the extra slots kept for
            // instruments with more strings start at top 0 until LayOutStrings gives them one.
            const int top = s < music::kMarkerSlotCount ? music::SlotTop(s) : 0;
            Place(m, std::string(kMarkerNames[n]) + "(" + std::to_string(s) + ")", music::OffBoardLeft, top,
                  music::kMarkerWidth, music::kMarkerHeight);
            m.caption = music::FlatName(n);
            m.foreColor = ColorPlain;
            m.alignment = Align::Centre;
            m.font = markerFont;
        }
    }

    cboPresets.Click = [this] { cboPresets_Click(); };
    cbostring1.Click = [this] { cbostring1_Click(); };
    cbostring2.Click = [this] { cbostring2_Click(); };
    cbostring3.Click = [this] { cbostring3_Click(); };
    cbostring4.Click = [this] { cbostring4_Click(); };
    cbostring5.Click = [this] { cbostring5_Click(); };
    cbostring6.Click = [this] { cbostring6_Click(); };
    // Strings 7 and 8 have no named handler and place their string directly; cboTonic and
    // cmdAcoustic get no Click here.
    cbostring7.Click = [this] { PlaceString(*this, 7); };
    cbostring8.Click = [this] { PlaceString(*this, 8); };
    cboKey.Click = [this] { cboKey_Click(); };
    cboScales.Click = [this] { cboScales_Click(); };
    cmdClear.Click = [this] { cmdClear_Click(); };
    cmdEnharmonics.Click = [this] { cmdEnharmonics_Click(); };
    cmdDetectScale.Click = [this] { cmdDetectScale_Click(); };
    cmdLeave.Click = [this] { cmdLeave_Click(); };
}

frmMain::~frmMain() = default;

// ---- User events

template <typename Handler>
void frmMain::RunEvent(Handler&& handler)
{
    // Once cmdLeave_Click has set m_exitRequested, every later user event is dropped.
    if (m_exitRequested)
        return;
    ++m_eventDepth;
    std::forward<Handler>(handler)();
    // Only the outermost call, when the depth falls back to zero, bumps the revision and calls
    // onChanged, so one user action is reported once however many entry points it passes through.
    if (--m_eventDepth == 0) {
        ++m_revision;
        if (onChanged)
            onChanged();
    }
}

void frmMain::Load()
{
    RunEvent([this] { Form_Load(); });
}

// SetListIndex ignores an index that is out of range or equal to the current one, so such a choice
// raises no Click, yet RunEvent still counts it as a change.
void frmMain::Choose(ComboBox& list, int index)
{
    RunEvent([&] { list.SetListIndex(index); });
}

void frmMain::Press(CommandButton& button)
{
    // A button without a Click handler does nothing, but the press still bumps the revision.
    RunEvent([&] {
        if (button.Click)
            button.Click();
    });
}

void frmMain::KeyDown(int keyCode, int shift)
{
    RunEvent([&] { Form_KeyDown(keyCode, shift); });
}

void frmMain::ChooseInstrument(const music::Instrument& instrument)
{
    RunEvent([&] {
        // The instrument is kept by address, so it has to outlive the form's use of it.
        m_instrument = &instrument;
        LayOutStrings();
        // There is one note per string, read at s - 1, so the list needs at least Strings()
        // entries.
        const std::vector<music::NoteIndex> notes = music::NotesOf(instrument.Start());
        for (int s = 1; s <= Strings(); ++s) {
            ComboBox& list = StringList(s);
            // Lists are filled only once, with the twelve flat names at their note indices, so a
            // list's index is its note number.
            if (list.ListCount() == 0)
                for (int n = 0; n < kNoteCount; ++n)
                    list.AddItem(std::string(music::FlatName(n)), n);
            // The rows moved even where the note stays, so every string is placed again.
            list.SetListIndex(notes[static_cast<std::size_t>(s - 1)]);
            PlaceString(*this, s);
        }
        // Runs after the strings are tuned. Its own SetListIndex on cboPresets fires
        // cboPresets_Click, which retunes the strings from the entry chosen.
        FillPresets();
    });
}

// Rows, lists and pictures where the instrument's strings stand; markers of slots past its strings
// parked.
void frmMain::LayOutStrings()
{
    const int strings = Strings();
    const music::BoardRows rows = music::RowsOf(strings);
    // The headstock picture and every fret wire take the board's top and height for this string
    // count.
    for (PictureBox* p : {&Image3}) {
        p->top = rows.boardTop;
        p->height = rows.boardHeight;
    }
    for (PictureBox& wire : imgFret) {
        wire.top = rows.boardTop;
        wire.height = rows.boardHeight;
    }
    for (Label& number : lblFret)
        number.top = rows.fretNumberTop;
    for (int s = 1; s <= music::kMostStrings; ++s) {
        ComboBox& list = StringList(s);
        // Lists past the string count are parked at OffBoardLeft, but every list still takes its
        // row top for this count.
        list.left = s <= strings ? 0 : music::OffBoardLeft;
        list.top = music::StringRowTop(s, strings);
    }
    for (int n = 0; n < kNoteCount; ++n) {
        for (int slot = 0; slot < music::kMostMarkerSlots; ++slot) {
            Label& m = Markers(n)[static_cast<std::size_t>(slot)];
            // A slot with no string of this count is parked and keeps its old top; any other slot
            // keeps its left and moves to its row.
            if (music::StringOfSlot(slot, strings) == 0)
                m.left = music::OffBoardLeft;
            else
                m.top = music::SlotTop(slot, strings);
        }
    }
}

// The designed presets for the designed guitar; "Custom Tuning" and the instrument's own presets
// for any other. The instrument's first tuning is shown, so the list names it.
void frmMain::FillPresets()
{
    // Clear sets the index to -1, so the SetListIndex below differs from the current index and
    // raises the Click whenever start + 1 names an entry.
    cboPresets.Clear();
    for (std::string_view name : music::PresetList(*m_instrument))
        cboPresets.AddItem(std::string(name), cboPresets.ListCount());
    // For any instrument but the designed guitar, cboPresets_Click subtracts the 1 again, so start
    // 0 selects entry 1 and tunes to presets[0].
    cboPresets.SetListIndex(m_instrument->start + 1);
}

// ---- Handlers

void frmMain::Form_Load()
{
    InitializeMainForm(*this);
    cboPresets.SetListIndex(music::kDownOneStep);  // retunes all six strings
    cboTonic.SetListIndex(kDefaultTonic);           // the list has no handler
}

void frmMain::Form_KeyDown(int keyCode, int /*shift*/)
{
    // Escape goes through cmdLeave_Click, so it asks confirmExit just as the Exit button does.
    if (keyCode == kKeyEscape)
        cmdLeave_Click();
}

void frmMain::cboPresets_Click()
{
    if (m_instrument != &music::DesignedGuitar()) {
        // List entry 0 precedes the presets: index 3 tunes to presets[2], while index 0 or -1
        // gives a p below 0 and changes nothing.
        const int p = cboPresets.ListIndex() - 1;
        if (p < 0 || p >= static_cast<int>(m_instrument->presets.size()))
            return;
        const std::vector<music::NoteIndex> notes = music::NotesOf(m_instrument->presets[static_cast<std::size_t>(p)]);
        for (int s = 1; s <= Strings(); ++s)
            StringList(s).SetListIndex(notes[static_cast<std::size_t>(s - 1)]);
        return;
    }
    // The designed guitar reads its tunings by list index; an index for which TuningPreset gives
    // nothing leaves the strings as they are.
    const auto tuning = music::TuningPreset(cboPresets.ListIndex());
    if (!tuning)
        return;
    // String 1 first; each changed string is re-placed before the next list is set.
    for (int s = 1; s <= music::kStringCount; ++s)
        StringList(s).SetListIndex((*tuning)[static_cast<std::size_t>(s - 1)]);
}

void frmMain::cbostring1_Click() { PlaceString(*this, 1); }
void frmMain::cbostring2_Click() { PlaceString(*this, 2); }
void frmMain::cbostring3_Click() { PlaceString(*this, 3); }
void frmMain::cbostring4_Click() { PlaceString(*this, 4); }
void frmMain::cbostring5_Click() { PlaceString(*this, 5); }
void frmMain::cbostring6_Click() { PlaceString(*this, 6); }

// Both the key list and the scale list apply the preset colouring again through ApplyScalePreset,
// with the same ScaleDegreeFlags.
void frmMain::cboKey_Click() { ApplyScalePreset(*this, ScaleDegreeFlags); }
void frmMain::cboScales_Click() { ApplyScalePreset(*this, ScaleDegreeFlags); }

// Each handler passes its own position in kNoteToggles.
void frmMain::cmdHighlightAb_Click() { ToggleNote(0); }
void frmMain::cmdhighlighta_Click() { ToggleNote(1); }
void frmMain::cmdHighlightBb_Click() { ToggleNote(2); }
void frmMain::cmdHighlightB_Click() { ToggleNote(3); }
void frmMain::cmdHighlightC_Click() { ToggleNote(4); }
void frmMain::cmdHighlightDb_Click() { ToggleNote(5); }
void frmMain::cmdHighlightD_Click() { ToggleNote(6); }
void frmMain::cmdHighlightEb_Click() { ToggleNote(7); }
void frmMain::cmdHighlightE_Click() { ToggleNote(8); }
void frmMain::cmdHighlightF_Click() { ToggleNote(9); }
void frmMain::cmdHighlightGb_Click() { ToggleNote(10); }
void frmMain::cmdHighlightG_Click() { ToggleNote(11); }

void frmMain::ToggleNote(music::NoteIndex note)
{
    // Raises the preset colouring only when another scale was shown, so toggles made while
    // "Custom Scale" is shown build up a selection.
    cboScales.SetListIndex(music::kCustomScale);
    // Marker by marker, from each marker's own colour: anything not plain turns plain.
    for (auto& marker : Markers(note))
        marker.foreColor = marker.foreColor == ColorPlain ? ColorSelected : ColorPlain;
    // The selection changed, so a previously detected scale name no longer applies.
    lblScale.caption.clear();
}

void frmMain::cmdClear_Click()
{
    for (int note = 0; note < kNoteCount; ++note)
        for (auto& marker : Markers(note))
            marker.foreColor = ColorPlain;
    cboScales.SetListIndex(music::kCustomScale);
    lblScale.caption.clear();
}

// Only the notes with a sharp name of their own change their captions.
void frmMain::cmdEnharmonics_Click()
{
    // The new naming is worked out first and stored only after all captions are written, so
    // toggles and markers change together. Notes without a sharp name of their own keep the
    // caption they have.
    const bool sharp = !SharpNames;
    for (int note = 0; note < kNoteCount; ++note) {
        if (!music::HasSharpName(note))
            continue;
        const std::string name(music::NoteName(note, sharp));
        NoteToggle(note).caption = name;
        for (auto& marker : Markers(note))
            marker.caption = name;
    }
    SharpNames = sharp;
}

void frmMain::cmdDetectScale_Click() { RunDetection(*this); }

void frmMain::cmdLeave_Click()
{
    // With confirmExit set and returning false, nothing happens; without it, the exit goes ahead
    // at once.
    if (confirmExit && !confirmExit())
        return;
    // From here on RunEvent ignores all further events; onExit is optional.
    m_exitRequested = true;
    if (onExit)
        onExit();
}

// ---- Lookup

MarkerArray& frmMain::Markers(int note) { return this->*kMarkerArrays[Checked(note, 0, kNoteCount, "note")]; }
// Each lookup throws std::out_of_range for a note outside 0 to 11 or a string outside 1 to
// kMostStrings.
const MarkerArray& frmMain::Markers(int note) const
{
    return this->*kMarkerArrays[Checked(note, 0, kNoteCount, "note")];
}
CommandButton& frmMain::NoteToggle(int note)
{
    return this->*kNoteToggles[Checked(note, 0, kNoteCount, "note")].button;
}
const CommandButton& frmMain::NoteToggle(int note) const
{
    return this->*kNoteToggles[Checked(note, 0, kNoteCount, "note")].button;
}
ComboBox& frmMain::StringList(int string)
{
    return this->*kStringLists[Checked(string, 1, music::kMostStrings, "string")];
}
const ComboBox& frmMain::StringList(int string) const
{
    return this->*kStringLists[Checked(string, 1, music::kMostStrings, "string")];
}

std::vector<ComboBox*> frmMain::Lists()
{
    // Twelve lists, with strings 7 and 8 after cboTonic.
    return {&cboPresets, &cbostring1, &cbostring2, &cbostring3, &cbostring4,
            &cbostring5, &cbostring6, &cboKey,     &cboScales,  &cboTonic, &cbostring7, &cbostring8};
}

std::vector<CommandButton*> frmMain::Buttons()
{
    std::vector<CommandButton*> buttons;
    // The twelve toggles in note order, then the five other buttons: seventeen in all.
    for (int n = 0; n < kNoteCount; ++n)
        buttons.push_back(&NoteToggle(n));
    for (CommandButton* b : {&cmdClear, &cmdEnharmonics, &cmdDetectScale, &cmdLeave, &cmdAcoustic})
        buttons.push_back(b);
    return buttons;
}

std::vector<Label*> frmMain::Labels() { return {&lblTuning, &lblPresetScales, &lblScale}; }

std::string frmMain::ListPurpose(const ComboBox& list) const
{
    // String lists are named by number, as in "String 3 tuning"; a list in neither group falls
    // back to its design name.
    for (int string = 1; string <= music::kMostStrings; ++string)
        if (&list == &StringList(string))
            return "String " + std::to_string(string) + " tuning";
    const std::pair<const ComboBox*, const char*> purposes[] = {
        {&cboPresets, "Tuning presets"}, {&cboKey, "Key"}, {&cboScales, "Scale"}, {&cboTonic, "Tonic"}};
    for (const auto& [which, purpose] : purposes)
        if (&list == which)
            return purpose;
    return list.name;
}

bool frmMain::IsNoteList(const ComboBox& list) const
{
    for (int string = 1; string <= music::kMostStrings; ++string)
        if (&list == &StringList(string))
            return true;
    // True for all the string lists, the key list and the tonic list, and for no other list.
    return &list == &cboKey || &list == &cboTonic;
}

bool frmMain::IsNoteToggle(const CommandButton& button) const
{
    for (int note = 0; note < kNoteCount; ++note)
        if (&button == &NoteToggle(note))
            return true;
    return false;
}

const std::vector<std::string_view>& frmMain::FocusOrder()
{
    // Built once, on the first call. The views point at string literals and at the constant toggle
    // table, so they stay valid. cmdDetectScale comes first, then the twelve toggles in note
    // order; strings 7 and 8 have no place.
    static const std::vector<std::string_view> order = [] {
        std::vector<std::string_view> o{"cmdDetectScale"};
        for (const NoteToggleEntry& toggle : kNoteToggles)
            o.push_back(toggle.name);
        for (std::string_view name : {"cmdClear", "cmdEnharmonics", "cbostring1", "cbostring2", "cbostring3",
                                      "cbostring4", "cbostring5", "cbostring6", "cboTonic", "cmdLeave", "cboKey",
                                      "cboScales", "cmdAcoustic", "cboPresets"})
            o.push_back(name);
        return o;
    }();
    return order;
}

frmResults& frmMain::Results()
{
    // Created on first use and owned by the form; every later call returns the same window.
    if (!m_results)
        m_results = std::make_unique<frmResults>();
    return *m_results;
}

}  // namespace fretloom::app
