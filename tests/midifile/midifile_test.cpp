#include <gtest/gtest.h>
#include <smf.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "midifile/midifile.h"
#include "music/instruments.h"
#include "music/progressions.h"

using namespace fretloom;

namespace {

// A scratch directory that lives as long as the object; its path stays valid until the destructor
// runs.
struct Folder {
    std::filesystem::path path;
    Folder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "fretloom-midi-XXXXXX").string();
        // mkdtemp replaces the trailing XXXXXX in place and creates the directory, so it needs a
        // writable buffer, hence data() on a local string.
        path = mkdtemp(pattern.data());
    }
    // remove_all also deletes every file the case wrote inside.
    ~Folder() { std::filesystem::remove_all(path); }
};

// One note event as heard: on is true only for a note-on with nonzero velocity, because MIDI
// treats a note-on of velocity zero as a release.
struct Heard {
    int pitch;
    int pulses;
    double seconds;
    bool on;
};

// Every note event of the file, in order, as libsmf reads it, with the program it chose.
std::vector<Heard> Read(const std::filesystem::path& file, int& ppqn, int& program)
{
    // Handing smf_delete to the unique_ptr frees the loaded file on every return path.
    std::unique_ptr<smf_t, void (*)(smf_t*)> smf(smf_load(file.c_str()), smf_delete);
    if (!smf) {
        ADD_FAILURE() << "libsmf cannot read " << file;
        return {};
    }
    // Pulses per quarter note; the test counts one quarter note as one beat.
    ppqn = smf->ppqn;
    std::vector<Heard> heard;
    while (smf_event_t* e = smf_get_next_event(smf.get())) {
        if (smf_event_is_metadata(e))
            continue;
        // The high nibble is the message kind and the low nibble the channel, which is ignored:
        // 0xC0 is program change, 0x90 note-on and 0x80 note-off.
        const int status = e->midi_buffer[0] & 0xF0;
        if (status == 0xC0)
            program = e->midi_buffer[1];
        if (status == 0x90 || status == 0x80)
            heard.push_back({e->midi_buffer[1], e->time_pulses, e->time_seconds, status == 0x90 && e->midi_buffer[2] > 0});
    }
    return heard;
}

// ii V I in C, voiced from the nut: each chord's strings sound together on its first beat and stop as
// the next chord strikes, at the tempo written.
TEST(MidiFile, AProgressionReadsBackWithItsNotesOnTheBeat)
{
    const std::vector<int> pitches(music::DesignedGuitar().Standard().pitches.begin(),
                                   music::DesignedGuitar().Standard().pitches.end());
    const std::vector<music::Chord> chords{*music::ParseChordSymbol("Dm"), *music::ParseChordSymbol("G"),
                                           *music::ParseChordSymbol("C")};
    const music::Voicing voicing = music::VoiceProgression(chords, pitches);
    // Two tempos show that the seconds follow the written tempo while the pulse positions stay the
    // same.
    for (const int bpm : {60, 180}) {
        SCOPED_TRACE(std::to_string(bpm) + " beats a minute");
        music::SongOptions options;
        options.beatsPerMinute = bpm;
        options.beatsPerChord = 2;
        options.program = 25;
        Folder folder;
        const std::filesystem::path file = folder.path / "ii-V-I.mid";
        std::string error;
        ASSERT_TRUE(midifile::LinkedFunctions().write(music::ProgressionSong(voicing, pitches, options), file, error))
            << error;

        int ppqn = 0, program = -1;
        const std::vector<Heard> heard = Read(file, ppqn, program);
        EXPECT_EQ(program, 25);
        const double beat = 60.0 / bpm;
        // Six beats pass before the last release, and a tempo held in whole microseconds can drift
        // by under one microsecond a beat.
        const double microsecond = 1e-6 * 6;  // the file keeps a beat in whole microseconds
        std::size_t at = 0;
        for (std::size_t i = 0; i < voicing.chords.size(); ++i) {
            std::vector<int> expected = music::StrumPitches(voicing.chords[i].shape.frets, pitches);
            std::sort(expected.begin(), expected.end());
            std::vector<int> struck, released;
            // Chord i takes every event up to its start pulse i * 2 * ppqn, so the previous
            // chord's releases, falling on that same pulse, are counted here; at 60 beats a minute
            // chord 2 strikes at 4 seconds.
            for (; at < heard.size() && heard[at].pulses <= static_cast<int>(i) * 2 * ppqn; ++at) {
                (heard[at].on ? struck : released).push_back(heard[at].pitch);
                if (heard[at].on) {
                    EXPECT_EQ(heard[at].pulses, static_cast<int>(i) * 2 * ppqn);
                    EXPECT_NEAR(heard[at].seconds, static_cast<double>(i) * 2 * beat, microsecond);
                }
            }
            std::sort(struck.begin(), struck.end());
            EXPECT_EQ(struck, expected) << "chord " << i;
            // Chord 0 has nothing before it to release.
            if (i > 0) {
                EXPECT_EQ(released.size(), music::StrumPitches(voicing.chords[i - 1].shape.frets, pitches).size());
            }
        }
        // The last chord lets go two beats later.
        ASSERT_LT(at, heard.size());
        // Three chords of two beats each put the final release at beat 6.
        for (; at < heard.size(); ++at) {
            EXPECT_FALSE(heard[at].on);
            EXPECT_NEAR(heard[at].seconds, 6 * beat, microsecond);
        }
    }
}

TEST(MidiFile, AFileTakesItsPlaceWholeOrNotAtAll)
{
    Folder folder;
    music::Song song;
    song.notes = {{60, 0, 480, 80}};
    std::string error;
    const std::filesystem::path file = folder.path / "one.mid";
    ASSERT_TRUE(midifile::LinkedFunctions().write(song, file, error)) << error;
    song.notes.push_back({64, 480, 480, 80});
    ASSERT_TRUE(midifile::LinkedFunctions().write(song, file, error)) << error;
    // Replaced, with nothing left beside it.
    int ppqn = 0, program = -1;
    // Two notes give four events, an on and an off each, so nothing of the first single-note write
    // remains.
    EXPECT_EQ(Read(file, ppqn, program).size(), 4u);
    // A single entry in the folder means no temporary or leftover file sits beside the result.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path), std::filesystem::directory_iterator{}), 1);

    // The parent folder does not exist, so the write fails and the error carries the system's
    // reason.
    EXPECT_FALSE(midifile::LinkedFunctions().write(song, (folder.path / "missing" / "x.mid").string(), error));
    EXPECT_NE(error.find("cannot be written: No such file or directory"), std::string::npos) << error;
    // A trailing slash names a directory, which the writer refuses with its own message.
    EXPECT_FALSE(midifile::LinkedFunctions().write(song, folder.path.string() + "/", error));
    EXPECT_NE(error.find("names a folder"), std::string::npos) << error;
}

}  // namespace
