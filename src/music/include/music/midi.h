#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// What a MIDI instrument's bytes mean to the program: keys pressed and released. The sequencer
// module hands over the bytes of each message as an instrument sends them; reading them is here,
// as values, so the rules are the same whether the bytes come from a device or from a test.
// Keys are MIDI key numbers, the same numbers as pitches (music/pitch.h).
namespace fretloom::music {

struct KeyEvent {
    enum class Kind : std::uint8_t { Press, Release };
    Kind kind = Kind::Press;
    int key = 0;       // 0..127
    int velocity = 0;  // 1..127 for a press, 0 for a release

    friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

// The key event of one channel message, on any channel; nothing for other messages. A note-on of
// velocity 0 is a release: instruments send it so to keep the running status of their note-ons.
std::optional<KeyEvent> KeyEventOf(std::uint8_t status, std::uint8_t key, std::uint8_t velocity);

// Where a reader of a MIDI byte stream stands between two bytes.
struct MidiReader {
    std::uint8_t status = 0;  // the running status, or the message under way; 0 for none
    std::array<std::uint8_t, 2> data{};
    int count = 0;  // data bytes of the message read so far

    friend bool operator==(const MidiReader&, const MidiReader&) = default;
};

struct MidiStep {
    MidiReader reader;
    std::optional<KeyEvent> event;  // the key event this byte completed
};

// The reader after one more byte. Data bytes after a channel message reuse its status (running
// status); real-time bytes may come anywhere, even inside a message, and change nothing; system
// exclusive and system common messages end the running status and their bytes are skipped, as are
// data bytes with no status before them.
MidiStep ReadMidiByte(MidiReader reader, std::uint8_t byte);

// The key events in bytes, in order, reading on from reader.
std::vector<KeyEvent> ReadMidi(MidiReader& reader, std::span<const std::uint8_t> bytes);

// The keys held down, all 128 of them.
class HeldKeys {
public:
    bool Contains(int key) const;
    int Count() const;
    // Every key held, lowest first.
    std::vector<int> Keys() const;

    friend bool operator==(const HeldKeys&, const HeldKeys&) = default;

private:
    friend HeldKeys Apply(HeldKeys held, const KeyEvent& event);
    std::array<std::uint64_t, 2> m_bits{};
};

// The keys held after event: a press holds its key, a release lets it go.
HeldKeys Apply(HeldKeys held, const KeyEvent& event);

}  // namespace fretloom::music
