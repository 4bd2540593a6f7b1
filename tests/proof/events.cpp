#include "events.h"

#include "oracle.h"

namespace fretloom::proof {

namespace {

constexpr const char* kListNames[kListCount] = {"cboPresets", "cbostring1", "cbostring2", "cbostring3", "cbostring4",
                                                "cbostring5", "cbostring6", "cboKey",     "cboScales",  "cboTonic"};

constexpr const char* kButtonNames[kButtonCount] = {
    "cmdHighlightAb", "cmdhighlighta",  "cmdHighlightBb", "cmdHighlightB",  "cmdHighlightC", "cmdHighlightDb",
    "cmdHighlightD",  "cmdHighlightEb", "cmdHighlightE",  "cmdHighlightF",  "cmdHighlightGb", "cmdHighlightG",
    "cmdClear",       "cmdEnharmonics", "cmdDetectScale", "cmdClose",       "cmdAcoustic",   "cmdLeave"};

constexpr const char* kPresetNames[5] = {"Custom Tuning", "Standard", "Down One-Half Step", "Down One Step",
                                         "Dropped D"};

}  // namespace

std::string EntryText(int list, int index)
{
    if (index < 0 || index >= EntryCount(list))
        return "?";
    if (list == kListPresets)
        return kPresetNames[index];
    if (list == kListScales)
        return std::string(Scales()[static_cast<std::size_t>(index)].listName);
    return std::string(NoteCaption(index, false));
}

int EntryCount(int list)
{
    if (list == kListPresets)
        return 5;
    if (list == kListScales)
        return 72;
    return 12;
}

std::string Describe(const Event& e)
{
    switch (e.kind) {
    case Event::Kind::Choose:
        return std::string("choose ") + kListNames[e.target] + " " + std::to_string(e.value) + " (" +
               EntryText(e.target, e.value) + ")";
    case Event::Kind::Press:
        return std::string("press ") + kButtonNames[e.target];
    case Event::Kind::Key:
        return "key " + std::to_string(e.value) + (e.value == kKeyEscape ? " (Esc)" : "");
    }
    return "?";
}

Event EventGenerator::Next()
{
    // Weights per thousand. Toggles and detections dominate because they carry the most logic;
    // ending events are rare so that most sequences run long on one window.
    const int roll = Below(1000);
    if (roll < 350) {
        m_lastToggled = Below(12);
        return Event::Press(m_lastToggled);
    }
    if (roll < 470)
        return Event::Press(kButtonDetect);
    if (roll < 495)
        return Event::Choose(kListPresets, Below(5));
    if (roll < 555)
        return Event::Choose(1 + Below(6), Below(12));
    if (roll < 595) {
        m_lastKey = Below(12);
        return Event::Choose(kListKey, m_lastKey);
    }
    if (roll < 665)
        return Event::Choose(kListScales, Below(72));
    if (roll < 730) {
        // A third of the tonics follow the key last chosen, so that scale presets are often
        // detected from their own key and exact matches come up regularly; a third follow the
        // note last toggled, which is then mostly selected.
        const int pick = Below(3);
        return Event::Choose(kListTonic, pick == 0 ? m_lastKey : pick == 1 ? m_lastToggled : Below(12));
    }
    if (roll < 770)
        return Event::Press(kButtonClear);
    if (roll < 810)
        return Event::Press(kButtonEnharmonics);
    if (roll < 880)
        return Event::Press(kButtonClose);
    if (roll < 900)
        return Event::Press(kButtonAcoustic);
    if (roll < 998) {
        const int code = Below(255);
        return Event::Key(code >= kKeyEscape ? code + 1 : code);  // any code but Esc
    }
    return roll == 998 ? Event::Key(kKeyEscape) : Event::Press(kButtonExit);
}

}  // namespace fretloom::proof
