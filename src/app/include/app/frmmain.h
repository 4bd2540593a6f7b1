#pragma once

// The main window's model: every control of the design by its name, the handlers by theirs, and
// the entry points through which a user (or a front end, or a test) drives it. This is the one
// header a program outside the library includes.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/controls.h"
#include "app/frmresults.h"
#include "music/fretboard.h"
#include "music/instruments.h"
#include "music/noteset.h"

namespace fretloom::app {

// One marker per slot: the designed board uses the first music::kMarkerSlotCount, boards with
// more strings the rest; slots past a board's strings stay parked right of the window.
using MarkerArray = std::array<Label, music::kMostMarkerSlots>;

class frmMain {
public:
    static constexpr std::string_view kCaption = "Quarvel Fretloom";
    static constexpr int kClientWidth = 15360;  // twips: 1024 x 768 pixels
    static constexpr int kClientHeight = 11520;
    static constexpr Color kBackColor = 0x00000000;
    static constexpr int kKeyEscape = 27;  // the one key the window acts on
    // What start-up selects in the lists besides the tunings.
    static constexpr music::NoteIndex kDefaultKey = 8;    // "E"
    static constexpr music::NoteIndex kDefaultTonic = 8;  // "E"

    // The window as designed: lists empty, markers white with flat names, nothing placed yet.
    frmMain();
    frmMain(const frmMain&) = delete;
    frmMain& operator=(const frmMain&) = delete;
    ~frmMain();

    // ---- User events. Each runs its handler to completion, cascade included, then bumps
    // Revision() and calls onChanged once. After an exit request they do nothing.

    // Raises the load handler (start-up); a front end calls it once before showing the window.
    void Load();
    // Picks entry index of a list as a user would (the same setter code uses).
    void Choose(ComboBox& list, int index);
    // Presses a button of either window; a button without a handler does nothing.
    void Press(CommandButton& button);
    // A key press that reached the main window.
    void KeyDown(int keyCode, int shift = 0);
    // Shows the board of another instrument in its first tuning, with the selection kept: its
    // strings' rows and lists, its presets in the presets list. The six-string guitar brings back
    // the designed board and list. Beyond the design, so no handler of the design runs for it.
    void ChooseInstrument(const music::Instrument& instrument);

    std::function<void()> onChanged;  // after every outermost user event
    std::function<void()> onExit;     // the program is to end now
    std::function<bool()> confirmExit;  // asked before ending, when set; false keeps the program running
    std::uint64_t Revision() const { return m_revision; }
    bool ExitRequested() const { return m_exitRequested; }

    // ---- Handlers, as the controls raise them.
    void Form_Load();
    void Form_KeyDown(int keyCode, int shift);
    void cboPresets_Click();
    void cbostring1_Click();
    void cbostring2_Click();
    void cbostring3_Click();
    void cbostring4_Click();
    void cbostring5_Click();
    void cbostring6_Click();
    void cboKey_Click();
    void cboScales_Click();
    void cmdHighlightAb_Click();
    void cmdhighlighta_Click();
    void cmdHighlightBb_Click();
    void cmdHighlightB_Click();
    void cmdHighlightC_Click();
    void cmdHighlightDb_Click();
    void cmdHighlightD_Click();
    void cmdHighlightEb_Click();
    void cmdHighlightE_Click();
    void cmdHighlightF_Click();
    void cmdHighlightGb_Click();
    void cmdHighlightG_Click();
    void cmdClear_Click();
    void cmdEnharmonics_Click();
    void cmdDetectScale_Click();
    void cmdLeave_Click();

    // ---- Controls.
    Label lblTuning;
    Label lblPresetScales;
    Label lblScale;  // the detected scale, under the tonic list

    ComboBox cboPresets;
    ComboBox cbostring1;
    ComboBox cbostring2;
    ComboBox cbostring3;
    ComboBox cbostring4;
    ComboBox cbostring5;
    ComboBox cbostring6;
    ComboBox cboKey;
    ComboBox cboScales;
    ComboBox cboTonic;  // read by detection only: no handler

    CommandButton cmdHighlightAb;
    CommandButton cmdhighlighta;
    CommandButton cmdHighlightBb;
    CommandButton cmdHighlightB;
    CommandButton cmdHighlightC;
    CommandButton cmdHighlightDb;
    CommandButton cmdHighlightD;
    CommandButton cmdHighlightEb;
    CommandButton cmdHighlightE;
    CommandButton cmdHighlightF;
    CommandButton cmdHighlightGb;
    CommandButton cmdHighlightG;
    CommandButton cmdClear;
    CommandButton cmdEnharmonics;
    CommandButton cmdDetectScale;
    CommandButton cmdLeave;
    CommandButton cmdAcoustic;  // outside the client area, no handler

    // The seventh and eighth strings' tuning lists, beyond the design: parked right of the window
    // like the markers that have no fret, unless the instrument has that many strings.
    ComboBox cbostring7;
    ComboBox cbostring8;

    PictureBox Image3;  // the headstock
    std::array<PictureBox, music::kFretWireCount> imgFret;
    std::array<Label, music::kFretColumnCount> lblFret;  // lblFret0 .. lblFret24

    // Note markers, one array per note, indexed by slot 0..17; slot s lies on string 6 - s / 3.
    MarkerArray lblAb, lblA, lblBb, lblB, lblC, lblDb, lblD, lblEb, lblE, lblF, lblGb, lblG;

    // Offsets of the last scale preset; read and written by the preset colouring only.
    music::NoteSet ScaleDegreeFlags;
    // True while the five notes between the naturals show sharp names.
    bool SharpNames = false;

    // ---- Lookup by number; each throws std::out_of_range for a number outside its range.
    MarkerArray& Markers(int note);
    const MarkerArray& Markers(int note) const;
    CommandButton& NoteToggle(int note);
    const CommandButton& NoteToggle(int note) const;
    ComboBox& StringList(int string);  // 1 (top row) .. 8; the designed board shows 1 .. 6
    const ComboBox& StringList(int string) const;

    // The instrument the board stands for: the designed six-string guitar until another is chosen.
    const music::Instrument& Instrument() const { return *m_instrument; }
    int Strings() const { return m_instrument->Strings(); }

    // Every list, button and plain label, in design order (the two extra string lists last), for
    // viewers that walk them.
    std::vector<ComboBox*> Lists();
    std::vector<CommandButton*> Buttons();
    std::vector<Label*> Labels();
    // What a list is for, as assistive technology names it: "String 1 tuning", "Tuning presets",
    // "Key", "Scale", "Tonic"; another list's name.
    std::string ListPurpose(const ComboBox& list) const;
    // True for the lists whose entries are note names: the string tunings, the key and the tonic.
    bool IsNoteList(const ComboBox& list) const;
    // True for the twelve note toggles.
    bool IsNoteToggle(const CommandButton& button) const;
    // Names of the controls that take the keyboard focus, in focus order; focus starts on the first.
    static const std::vector<std::string_view>& FocusOrder();

    // ---- The results window: created hidden on first use, kept until the program ends.
    frmResults& Results();
    const frmResults* ResultsIfCreated() const { return m_results.get(); }

private:
    template <typename Handler>
    void RunEvent(Handler&& handler);
    // A note toggle: flips each of the note's markers from its own colour.
    void ToggleNote(music::NoteIndex note);

    void LayOutStrings();
    void FillPresets();

    const music::Instrument* m_instrument = &music::DesignedGuitar();
    std::unique_ptr<frmResults> m_results;
    std::uint64_t m_revision = 0;
    int m_eventDepth = 0;
    bool m_exitRequested = false;
};

}  // namespace fretloom::app
