#include "app/frmmain.h"

#include <string>
#include <utility>

#include "app/modformload.h"
#include "detection/modscaledetector.h"
#include "fretboard/geometry.h"
#include "fretboard/modstringcontrol.h"
#include "music/notes.h"
#include "music/presets.h"
#include "selection/colours.h"
#include "selection/modscalepresets.h"
#include "selection/notetoggles.h"

namespace fretloom::app {

namespace {

constexpr MarkerArray frmMain::*kMarkerArrays[kNotes] = {
    &frmMain::lblAb, &frmMain::lblA,  &frmMain::lblBb, &frmMain::lblB,  &frmMain::lblC,  &frmMain::lblDb,
    &frmMain::lblD,  &frmMain::lblEb, &frmMain::lblE,  &frmMain::lblF,  &frmMain::lblGb, &frmMain::lblG};

constexpr CommandButton frmMain::*kNoteToggles[kNotes] = {
    &frmMain::cmdHighlightAb, &frmMain::cmdhighlighta,  &frmMain::cmdHighlightBb, &frmMain::cmdHighlightB,
    &frmMain::cmdHighlightC,  &frmMain::cmdHighlightDb, &frmMain::cmdHighlightD,  &frmMain::cmdHighlightEb,
    &frmMain::cmdHighlightE,  &frmMain::cmdHighlightF,  &frmMain::cmdHighlightGb, &frmMain::cmdHighlightG};

constexpr ComboBox frmMain::*kStringLists[6] = {&frmMain::cbostring1, &frmMain::cbostring2,
                                                &frmMain::cbostring3, &frmMain::cbostring4,
                                                &frmMain::cbostring5, &frmMain::cbostring6};

constexpr std::string_view kMarkerNames[kNotes] = {"lblAb", "lblA", "lblBb", "lblB", "lblC",  "lblDb",
                                                   "lblD",  "lblEb", "lblE", "lblF", "lblGb", "lblG"};

constexpr std::string_view kToggleNames[kNotes] = {
    "cmdHighlightAb", "cmdhighlighta", "cmdHighlightBb", "cmdHighlightB",  "cmdHighlightC",  "cmdHighlightDb",
    "cmdHighlightD",  "cmdHighlightEb", "cmdHighlightE", "cmdHighlightF", "cmdHighlightGb", "cmdHighlightG"};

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

// String t owns slots 18 - 3t, 19 - 3t and 20 - 3t of every marker array.
void PlaceString(frmMain& form, int string)
{
    std::uint8_t a = static_cast<std::uint8_t>(18 - 3 * string);
    std::uint8_t b = static_cast<std::uint8_t>(a + 1);
    std::uint8_t c = static_cast<std::uint8_t>(a + 2);
    fretboard::PlaceStringNotes(form, form.StringList(string), a, b, c);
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
    for (int s = 1; s <= 6; ++s)
        Place(StringList(s), "cbostring" + std::to_string(s), 0, fretboard::StringRowTop(s), 600, 315);

    for (int n = 0; n < kNotes; ++n) {
        CommandButton& b = NoteToggle(n);
        Place(b, kToggleNames[n], 3600 + 480 * n, 8520, 375, 375);
        b.caption = music::FlatName(n);
        b.backColor = selection::ColorSelected;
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

    Place(Image3, "Image3", 0, fretboard::kBoardTop, 870, fretboard::kBoardHeight);
    Image3.picture = "headstock";
    for (int i = 0; i < kFretWires; ++i) {
        auto& wire = imgFret[static_cast<std::size_t>(i)];
        Place(wire, "imgFret(" + std::to_string(i) + ")", fretboard::kWireDesignLeft, fretboard::kBoardTop,
              fretboard::kWireWidth, fretboard::kBoardHeight);
        wire.picture = "fretwire";
    }

    const Font fretNumberFont{"Arial", 12, true};
    for (int f = 0; f < kFretNumbers; ++f) {
        Label& l = lblFret[static_cast<std::size_t>(f)];
        Place(l, "lblFret" + std::to_string(f), FretNumberDesignLeft(f), fretboard::kFretNumberTop,
              fretboard::kMarkerWidth, fretboard::kMarkerHeight);
        l.caption = std::to_string(f);
        l.alignment = Align::Centre;
        l.font = fretNumberFont;
    }

    // Markers start parked: every one receives its fret during start-up, before the window shows.
    const Font markerFont{"Arial", 9.75, true};
    for (int n = 0; n < kNotes; ++n) {
        for (int s = 0; s < kMarkerSlots; ++s) {
            Label& m = Markers(n)[static_cast<std::size_t>(s)];
            Place(m, std::string(kMarkerNames[n]) + "(" + std::to_string(s) + ")", fretboard::OffBoardLeft,
                  fretboard::SlotTop(s), fretboard::kMarkerWidth, fretboard::kMarkerHeight);
            m.caption = music::FlatName(n);
            m.foreColor = selection::ColorPlain;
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
    cboKey.Click = [this] { cboKey_Click(); };
    cboScales.Click = [this] { cboScales_Click(); };

    cmdHighlightAb.Click = [this] { cmdHighlightAb_Click(); };
    cmdhighlighta.Click = [this] { cmdhighlighta_Click(); };
    cmdHighlightBb.Click = [this] { cmdHighlightBb_Click(); };
    cmdHighlightB.Click = [this] { cmdHighlightB_Click(); };
    cmdHighlightC.Click = [this] { cmdHighlightC_Click(); };
    cmdHighlightDb.Click = [this] { cmdHighlightDb_Click(); };
    cmdHighlightD.Click = [this] { cmdHighlightD_Click(); };
    cmdHighlightEb.Click = [this] { cmdHighlightEb_Click(); };
    cmdHighlightE.Click = [this] { cmdHighlightE_Click(); };
    cmdHighlightF.Click = [this] { cmdHighlightF_Click(); };
    cmdHighlightGb.Click = [this] { cmdHighlightGb_Click(); };
    cmdHighlightG.Click = [this] { cmdHighlightG_Click(); };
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
    if (m_exitRequested)
        return;
    ++m_eventDepth;
    std::forward<Handler>(handler)();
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

void frmMain::Choose(ComboBox& list, int index)
{
    RunEvent([&] { list.SetListIndex(index); });
}

void frmMain::Press(CommandButton& button)
{
    RunEvent([&] {
        if (button.Click)
            button.Click();
    });
}

void frmMain::KeyDown(int keyCode, int shift)
{
    RunEvent([&] { Form_KeyDown(keyCode, shift); });
}

// ---- Handlers

void frmMain::Form_Load()
{
    InitializeMainForm(*this);
    cboPresets.SetListIndex(3);  // "Down One Step": retunes all six strings
    cboTonic.SetListIndex(8);    // "E"; the list has no handler
}

void frmMain::Form_KeyDown(int keyCode, int /*shift*/)
{
    if (keyCode == kKeyEscape)
        cmdLeave_Click();
}

void frmMain::cboPresets_Click()
{
    const auto tuning = music::TuningPreset(cboPresets.ListIndex());
    if (!tuning)
        return;
    // String 1 first; each changed string is re-placed before the next list is set.
    for (int s = 1; s <= 6; ++s)
        StringList(s).SetListIndex((*tuning)[static_cast<std::size_t>(s - 1)]);
}

void frmMain::cbostring1_Click() { PlaceString(*this, 1); }
void frmMain::cbostring2_Click() { PlaceString(*this, 2); }
void frmMain::cbostring3_Click() { PlaceString(*this, 3); }
void frmMain::cbostring4_Click() { PlaceString(*this, 4); }
void frmMain::cbostring5_Click() { PlaceString(*this, 5); }
void frmMain::cbostring6_Click() { PlaceString(*this, 6); }

void frmMain::cboKey_Click() { selection::ApplyScalePreset(*this, ScaleDegreeFlags); }
void frmMain::cboScales_Click() { selection::ApplyScalePreset(*this, ScaleDegreeFlags); }

void frmMain::cmdHighlightAb_Click() { selection::ToggleNote(*this, 0); }
void frmMain::cmdhighlighta_Click() { selection::ToggleNote(*this, 1); }
void frmMain::cmdHighlightBb_Click() { selection::ToggleNote(*this, 2); }
void frmMain::cmdHighlightB_Click() { selection::ToggleNote(*this, 3); }
void frmMain::cmdHighlightC_Click() { selection::ToggleNote(*this, 4); }
void frmMain::cmdHighlightDb_Click() { selection::ToggleNote(*this, 5); }
void frmMain::cmdHighlightD_Click() { selection::ToggleNote(*this, 6); }
void frmMain::cmdHighlightEb_Click() { selection::ToggleNote(*this, 7); }
void frmMain::cmdHighlightE_Click() { selection::ToggleNote(*this, 8); }
void frmMain::cmdHighlightF_Click() { selection::ToggleNote(*this, 9); }
void frmMain::cmdHighlightGb_Click() { selection::ToggleNote(*this, 10); }
void frmMain::cmdHighlightG_Click() { selection::ToggleNote(*this, 11); }

void frmMain::cmdClear_Click() { selection::ClearNotes(*this); }
void frmMain::cmdEnharmonics_Click() { selection::SwitchNoteNames(*this); }
void frmMain::cmdDetectScale_Click() { detection::RunDetection(*this); }

void frmMain::cmdLeave_Click()
{
    m_exitRequested = true;
    if (onExit)
        onExit();
}

// ---- Lookup

MarkerArray& frmMain::Markers(int note) { return this->*kMarkerArrays[note]; }
const MarkerArray& frmMain::Markers(int note) const { return this->*kMarkerArrays[note]; }
CommandButton& frmMain::NoteToggle(int note) { return this->*kNoteToggles[note]; }
const CommandButton& frmMain::NoteToggle(int note) const { return this->*kNoteToggles[note]; }
ComboBox& frmMain::StringList(int string) { return this->*kStringLists[string - 1]; }
const ComboBox& frmMain::StringList(int string) const { return this->*kStringLists[string - 1]; }

std::vector<ComboBox*> frmMain::Lists()
{
    return {&cboPresets, &cbostring1, &cbostring2, &cbostring3, &cbostring4,
            &cbostring5, &cbostring6, &cboKey,     &cboScales,  &cboTonic};
}

std::vector<CommandButton*> frmMain::Buttons()
{
    std::vector<CommandButton*> buttons;
    for (int n = 0; n < kNotes; ++n)
        buttons.push_back(&NoteToggle(n));
    for (CommandButton* b : {&cmdClear, &cmdEnharmonics, &cmdDetectScale, &cmdLeave, &cmdAcoustic})
        buttons.push_back(b);
    return buttons;
}

std::vector<Label*> frmMain::Labels() { return {&lblTuning, &lblPresetScales, &lblScale}; }

const std::vector<std::string_view>& frmMain::FocusOrder()
{
    static const std::vector<std::string_view> order = [] {
        std::vector<std::string_view> o{"cmdDetectScale"};
        for (auto name : kToggleNames)
            o.push_back(name);
        for (std::string_view name : {"cmdClear", "cmdEnharmonics", "cbostring1", "cbostring2", "cbostring3",
                                      "cbostring4", "cbostring5", "cbostring6", "cboTonic", "cmdLeave", "cboKey",
                                      "cboScales", "cmdAcoustic", "cboPresets"})
            o.push_back(name);
        return o;
    }();
    return order;
}

detection::frmResults& frmMain::Results()
{
    if (!m_results)
        m_results = std::make_unique<detection::frmResults>();
    return *m_results;
}

}  // namespace fretloom::app
