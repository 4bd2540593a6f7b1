/*
 * Decodes a raw MIDI byte stream into key presses and releases, and keeps track of which keys are
 * held. ReadMidiByte is a pure step that takes a MidiReader value (status, count of data bytes,
 * data) and returns the updated reader. ReadMidi carries that reader through a buffer and writes
 * it back, so a message split across two buffers is still read whole. Running status lets data
 * bytes reuse the last channel status. KeyEventOf maps a completed note message to an event, and
 * Apply folds each event into a HeldKeys set of 128 bits held in two words.
 */
#include "music/midi.h"

#include <bit>

namespace fretloom::music {

namespace {

constexpr std::uint8_t kNoteOff = 0x80;
constexpr std::uint8_t kNoteOn = 0x90;
constexpr std::uint8_t kSysEx = 0xF0;
constexpr std::uint8_t kFirstRealTime = 0xF8;

// Data bytes that complete a message of this status.
int DataLength(std::uint8_t status)
{
    switch (status & 0xF0) {
    case 0xC0:  // program change
    case 0xD0:  // channel pressure
        return 1;
    case 0xF0:
        switch (status) {
        case 0xF1:  // time code quarter frame
        case 0xF3:  // song select
            return 1;
        case 0xF2:  // song position
            return 2;
        default:
            return 0;
        }
    default:
        return 2;
    }
}

}  // namespace

std::optional<KeyEvent> KeyEventOf(std::uint8_t status, std::uint8_t key, std::uint8_t velocity)
{
    const std::uint8_t kind = status & 0xF0;
    // A note-on with velocity 0 counts as a release, as running-status senders use it in place of
    // note-off. Key and velocity are masked to seven bits.
    if (kind == kNoteOn && velocity > 0)
        return KeyEvent{KeyEvent::Kind::Press, key & 0x7F, velocity & 0x7F};
    if (kind == kNoteOn || kind == kNoteOff)
        return KeyEvent{KeyEvent::Kind::Release, key & 0x7F, 0};
    return std::nullopt;
}

MidiStep ReadMidiByte(MidiReader reader, std::uint8_t byte)
{
    // Real-time bytes may arrive between any two bytes of a message, so they leave the status and
    // the data collected so far untouched.
    if (byte >= kFirstRealTime)
        return {reader, std::nullopt};
    if (byte & 0x80) {
        reader.count = 0;
        // A system common message without data (tune request, end of exclusive) is complete at once
        // and leaves no status to run on.
        reader.status = byte >= kSysEx && byte != kSysEx && DataLength(byte) == 0 ? 0 : byte;
        return {reader, std::nullopt};
    }
    // Data bytes with no status to belong to, or inside system exclusive, are dropped.
    if (reader.status == 0 || reader.status == kSysEx)
        return {reader, std::nullopt};
    reader.data[static_cast<std::size_t>(reader.count++)] = byte;
    // Count never goes past DataLength, which is at most 2, so the data array only ever receives
    // its first two slots.
    if (reader.count < DataLength(reader.status))
        return {reader, std::nullopt};
    reader.count = 0;
    const std::optional<KeyEvent> event = KeyEventOf(reader.status, reader.data[0], reader.data[1]);
    // A system common message does not keep its status, so stray data bytes after it are dropped.
    // A channel status does keep it: 0x90 60 100 60 0 gives a press and then a release of key 60.
    if (reader.status >= kSysEx)
        reader.status = 0;
    return {reader, event};
}

std::vector<KeyEvent> ReadMidi(MidiReader& reader, std::span<const std::uint8_t> bytes)
{
    std::vector<KeyEvent> events;
    for (std::uint8_t byte : bytes) {
        MidiStep step = ReadMidiByte(reader, byte);
        reader = step.reader;
        if (step.event)
            events.push_back(*step.event);
    }
    return events;
}

bool HeldKeys::Contains(int key) const
{
    // Key / 64 picks the word and key % 64 the bit: key 70 is bit 6 of word 1.
    return key >= 0 && key < 128 && (m_bits[static_cast<std::size_t>(key / 64)] >> (key % 64)) & 1;
}

int HeldKeys::Count() const { return std::popcount(m_bits[0]) + std::popcount(m_bits[1]); }

std::vector<int> HeldKeys::Keys() const
{
    std::vector<int> keys;
    for (int key = 0; key < 128; ++key)
        if (Contains(key))
            keys.push_back(key);
    return keys;
}

HeldKeys Apply(HeldKeys held, const KeyEvent& event)
{
    // Keys outside 0..127 would index past the two words, so they leave the set unchanged.
    if (event.key < 0 || event.key > 127)
        return held;
    const std::uint64_t bit = std::uint64_t{1} << (event.key % 64);
    std::uint64_t& word = held.m_bits[static_cast<std::size_t>(event.key / 64)];
    word = event.kind == KeyEvent::Kind::Press ? word | bit : word & ~bit;
    return held;
}

}  // namespace fretloom::music
