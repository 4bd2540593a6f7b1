/*
 * Writes a music::Song as a single-track Standard MIDI File through libsmf, never leaving a
 * half-written file at the target path. Write first makes a hidden temporary file beside the
 * target with the permissions the result should have. It then gathers the tempo, time signature,
 * program and note events as Timed records, sorts them by tick and kind, and adds them to the
 * track. Finally it saves to the temporary file and renames it over the target. While it runs,
 * GLib's default log handler keeps libsmf's last message for the error text.
 */
#include <glib.h>
#include <smf.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <tuple>
#include <vector>

#include "midifile/midifile.h"

namespace fretloom::midifile {

namespace {

constexpr int kNoteOff = 0x80;
constexpr int kNoteOn = 0x90;
constexpr int kProgramChange = 0xC0;
constexpr int kReleaseVelocity = 64;

std::string Quoted(const std::string& text) { return "\u201c" + text + "\u201d"; }

// libsmf reports through GLib's log, which would print on stderr; a write keeps the last message
// for its own error instead.
void KeepMessage(const gchar*, GLogLevelFlags, const gchar* message, gpointer kept)
{
    *static_cast<std::string*>(kept) = message;
}

// One event before sorting: its absolute tick, a rank that settles the order of events at the same
// tick, and its raw bytes.
struct Timed {
    int tick = 0;
    int order = 0;  // at one tick: the meta events, then the releases, then the notes struck
    std::vector<unsigned char> bytes;
};

smf_event_t* EventOf(const std::vector<unsigned char>& bytes)
{
    // The const_cast is needed because libsmf takes a non-const pointer.
    return smf_event_new_from_pointer(const_cast<unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
}

bool Write(const music::Song& song, const std::string& path, std::string& error)
{
    // "song.mid" gives folder "." and name "song.mid", "/song.mid" gives folder "/", and "dir/"
    // gives an empty name, which is rejected.
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty()) {
        error = Quoted(path) + " names a folder, not a file";
        return false;
    }
    // A hidden name beside the target, such as "dir/.song.mid.XXXXXX", keeps the final rename
    // within one folder.
    std::string temporary = folder + "/." + name + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        error = "the folder " + Quoted(folder) + " cannot be written: " + std::strerror(errno);
        return false;
    }
    // The file gets the permissions a new file would, or those of the file it replaces.
    struct stat existing {};
    mode_t mode = 0;
    if (stat(path.c_str(), &existing) == 0) {
        // Keeps the permission bits of the file being replaced, dropping its file-type bits.
        mode = existing.st_mode & 07777;
    } else {
        // umask can only be read by setting it, so it is set and then restored at once.
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    fchmod(fd, mode);
    // The descriptor is closed here because libsmf reopens the file by its name when it saves.
    close(fd);

    std::unique_ptr<smf_t, void (*)(smf_t*)> smf(smf_new(), smf_delete);
    std::string message;
    // The previous handler is restored once the save has been attempted, whatever the outcome.
    const GLogFunc previous = g_log_set_default_handler(KeepMessage, &message);
    bool ok = smf && smf_set_ppqn(smf.get(), song.ticksPerBeat) == 0;
    if (ok) {
        smf_track_t* track = smf_track_new();
        smf_add_track(smf.get(), track);
        // Microseconds per beat, rounded to the nearest: 90 beats per minute gives (60000000 + 45)
        // / 90 = 666667.
        const int microseconds = (60'000'000 + song.beatsPerMinute / 2) / song.beatsPerMinute;
        // The tempo value goes out as three big-endian bytes; at 120 beats per minute, 500000
        // becomes 0x07, 0xA1, 0x20.
        std::vector<Timed> events{
            {0, 0,
             {0xFF, 0x51, 0x03, static_cast<unsigned char>(microseconds >> 16),
              static_cast<unsigned char>(microseconds >> 8), static_cast<unsigned char>(microseconds)}},
            {0, 0, {0xFF, 0x58, 0x04, 4, 2, 24, 8}},  // 4/4, a click every quarter note
            {0, 0, {static_cast<unsigned char>(kProgramChange), static_cast<unsigned char>(song.program)}},
        };
        for (const music::SongNote& n : song.notes) {
            const auto pitch = static_cast<unsigned char>(n.pitch);
            // Strikes rank 2 and releases rank 1, so a note ending on a tick is released before
            // one struck on that same tick.
            events.push_back({n.start, 2, {kNoteOn, pitch, static_cast<unsigned char>(n.velocity)}});
            events.push_back({n.start + n.length, 1, {kNoteOff, pitch, kReleaseVelocity}});
        }
        // A stable sort keeps the three opening events, which share tick 0 and rank 0, in the
        // order listed.
        std::stable_sort(events.begin(), events.end(),
                         [](const Timed& a, const Timed& b) { return std::tie(a.tick, a.order) < std::tie(b.tick, b.order); });
        for (const Timed& e : events) {
            smf_event_t* event = EventOf(e.bytes);
            if (!event) {
                ok = false;
                break;
            }
            smf_track_add_event_pulses(track, event, e.tick);
        }
    }
    ok = ok && smf_save(smf.get(), temporary.c_str()) == 0;
    g_log_set_default_handler(previous, nullptr);
    if (!ok) {
        error = "cannot write " + Quoted(path) + (message.empty() ? std::string() : ": " + message);
        // The temporary file is removed on any failure, so the target keeps its old contents.
        std::remove(temporary.c_str());
        return false;
    }
    // A rename within one folder replaces the target in a single step, so readers see either the
    // old file or the whole new one.
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = "cannot write " + Quoted(path) + ": " + std::strerror(errno);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace

const Functions& LinkedFunctions()
{
    static const Functions functions{Write};
    return functions;
}

}  // namespace fretloom::midifile
