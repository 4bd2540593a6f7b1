/*
 * Tests how MIDI bytes become key events, and how the keys held down follow them. MidiReader keeps
 * running status and any part-read message between calls to ReadMidi, so a message split across
 * reads is still read whole. The tests also cover bytes that must be skipped: system messages,
 * real-time bytes, and data with no status before it. HeldKeys is updated by Apply, one event at a
 * time, and returns a new value each time.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "music/midi.h"

using namespace fretloom::music;

namespace {

using Bytes = std::vector<std::uint8_t>;
using Events = std::vector<KeyEvent>;

// A release always carries velocity 0, matching what the reader gives for both a note-off and a
// zero-velocity note-on.
KeyEvent Press(int key, int velocity) { return {KeyEvent::Kind::Press, key, velocity}; }
KeyEvent Release(int key) { return {KeyEvent::Kind::Release, key, 0}; }

// Turns events into text such as "on 60/100; off 60/0; ", so the comparison and any failure
// message show the whole sequence readably.
std::string Describe(const Events& events)
{
    std::string text;
    for (const KeyEvent& e : events)
        text += (e.kind == KeyEvent::Kind::Press ? "on " : "off ") + std::to_string(e.key) + "/" +
                std::to_string(e.velocity) + "; ";
    return text;
}

TEST(Midi, BytesReadAsKeyEvents)
{
    struct Case { const char* what; Bytes bytes; Events events; };
    // In "a new status starts a new message", the note-on cut short by 0x80 yields nothing. After
    // system exclusive, song position or tune request, the trailing "61 100" or "61 1" is not read
    // as a note, because running status has ended.
    const Case cases[] = {
        {"note-on", {0x90, 60, 100}, {Press(60, 100)}},
        {"note-off, its release velocity dropped", {0x80, 60, 64}, {Release(60)}},
        {"note-on of velocity 0 is a release", {0x90, 60, 0}, {Release(60)}},
        {"any channel", {0x9F, 40, 1, 0x85, 40, 0, 0x93, 127, 127}, {Press(40, 1), Release(40), Press(127, 127)}},
        {"running status", {0x90, 60, 90, 64, 80, 60, 0}, {Press(60, 90), Press(64, 80), Release(60)}},
        {"running status after a note-off", {0x80, 60, 0, 62, 0}, {Release(60), Release(62)}},
        {"a new status starts a new message", {0x90, 60, 0x80, 61, 0}, {Release(61)}},
        {"real-time bytes inside a message", {0x90, 0xF8, 60, 0xFE, 100, 0xFA, 62, 0xFC, 70},
         {Press(60, 100), Press(62, 70)}},
        {"data before any status", {60, 100, 0x90, 61, 1}, {Press(61, 1)}},
        {"other channel messages keep their own length", {0xB0, 64, 127, 0xC0, 25, 0xD0, 3, 0xE0, 0, 64, 0xA0, 60, 50},
         {}},
        {"running status of a program change is one byte", {0xC0, 25, 26, 0x90, 60, 1}, {Press(60, 1)}},
        {"system exclusive is skipped and ends running status", {0x90, 60, 1, 0xF0, 0x7E, 60, 100, 0xF7, 61, 100},
         {Press(60, 1)}},
        {"song position's data is no note", {0x90, 60, 1, 0xF2, 60, 100, 61, 100}, {Press(60, 1)}},
        {"time code and song select take one data byte", {0xF1, 5, 0xF3, 2, 0x90, 60, 1}, {Press(60, 1)}},
        {"tune request ends running status", {0x90, 60, 1, 0xF6, 61, 1}, {Press(60, 1)}},
        {"a message cut short gives nothing", {0x90, 60}, {}},
    };
    for (const Case& c : cases) {
        // A fresh reader for each case keeps running status from one case out of the next.
        MidiReader reader;
        EXPECT_EQ(Describe(ReadMidi(reader, c.bytes)), Describe(c.events)) << c.what;
    }
}

// The module hands bytes over as they arrive, so a message may be split between two reads.
TEST(Midi, AMessageSplitBetweenReadsIsReadWhole)
{
    // Running status continues on channel 3, with a clock byte (0xF8) inside the second message.
    // The three events are: press 60/100, press 64/90, release 60.
    const Bytes stream{0x92, 60, 100, 64, 0xF8, 90, 60, 0};
    const Events whole = [&] {
        MidiReader reader;
        return ReadMidi(reader, stream);
    }();
    ASSERT_EQ(whole.size(), 3u);
    // The cut runs from 0 to the stream's size inclusive, so both an empty first read and an empty
    // second read are tested. The same reader carries its state across the two reads.
    for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
        MidiReader reader;
        Events events = ReadMidi(reader, std::span(stream).first(cut));
        const Events rest = ReadMidi(reader, std::span(stream).subspan(cut));
        events.insert(events.end(), rest.begin(), rest.end());
        EXPECT_EQ(Describe(events), Describe(whole)) << "cut at " << cut;
    }
}

TEST(Midi, HeldKeysFollowPressesAndReleases)
{
    HeldKeys held;
    // Pressing 60 twice keeps it once, and releasing 61, which was never pressed, changes nothing.
    // Releasing 0 removes it, leaving 60 and 127 in ascending order.
    for (const KeyEvent& e : {Press(0, 1), Press(60, 100), Press(127, 5), Press(60, 30), Release(61), Release(0)})
        held = Apply(held, e);
    EXPECT_EQ(held.Keys(), (std::vector<int>{60, 127}));
    EXPECT_EQ(held.Count(), 2);
    EXPECT_TRUE(held.Contains(127));
    // 128 and -1 lie outside the MIDI key range 0 to 127, and are never held.
    EXPECT_FALSE(held.Contains(128));
    EXPECT_FALSE(held.Contains(-1));
    held = Apply(held, Release(60));  // once, however often it was pressed
    EXPECT_EQ(held.Keys(), (std::vector<int>{127}));
    // Through the reader: a note-on of velocity 0 lets the key go.
    MidiReader reader;
    // 0x90 127 0 releases 127, and running status then reads 64 1 as a press of 64.
    for (const KeyEvent& e : ReadMidi(reader, Bytes{0x90, 127, 0, 64, 1}))
        held = Apply(held, e);
    EXPECT_EQ(held.Keys(), (std::vector<int>{64}));
}

}  // namespace
