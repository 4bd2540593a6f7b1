#pragma once

#include <cstdint>
#include <random>
#include <string>

// User events as plain data, so that a sequence can be generated, replayed, cut down and printed.
namespace fretloom::proof {

// Lists in the order of frmMain::Lists(): cboPresets, cbostring1..6, cboKey, cboScales, cboTonic.
inline constexpr int kListCount = 10;
inline constexpr int kListPresets = 0;
inline constexpr int kListKey = 7;
inline constexpr int kListScales = 8;
inline constexpr int kListTonic = 9;
int EntryCount(int list);
// The text of entry index of a list, as start-up fills it.
std::string EntryText(int list, int index);

// Buttons: the twelve note toggles in note order, then these.
inline constexpr int kButtonClear = 12;
inline constexpr int kButtonEnharmonics = 13;
inline constexpr int kButtonDetect = 14;
inline constexpr int kButtonClose = 15;  // the results window's; pressed only once that window exists
inline constexpr int kButtonAcoustic = 16;
inline constexpr int kButtonExit = 17;
inline constexpr int kButtonCount = 18;

inline constexpr int kKeyEscape = 27;

struct Event {
    enum class Kind : std::uint8_t { Choose, Press, Key };
    Kind kind = Kind::Press;
    int target = 0;  // list or button number; unused for keys
    int value = 0;   // entry index for Choose, key code for Key

    static Event Choose(int list, int index) { return {Kind::Choose, list, index}; }
    static Event Press(int button) { return {Kind::Press, button, 0}; }
    static Event Key(int code) { return {Kind::Key, 0, code}; }
    bool Ends() const { return (kind == Kind::Key && value == kKeyEscape) || (kind == Kind::Press && target == kButtonExit); }
    friend bool operator==(const Event&, const Event&) = default;
};

// "choose cboScales 42 (Major (Ionian))", "press cmdHighlightC", "key 65".
std::string Describe(const Event& e);

// The same seed gives the same events on every platform: only the engine's raw output is used,
// never the library's distributions, whose algorithms differ between implementations.
class EventGenerator {
public:
    explicit EventGenerator(std::uint64_t seed) : m_rng(seed) {}
    Event Next();

private:
    int Below(int n) { return static_cast<int>(m_rng() % static_cast<std::uint64_t>(n)); }

    std::mt19937_64 m_rng;
    int m_lastKey = 8;
    int m_lastToggled = 8;
};

}  // namespace fretloom::proof
