#include "synth/engine.h"

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <filesystem>
#include <map>
#include <set>
#include <mutex>
#include <utility>
#include <vector>

#include <fluidsynth.h>

namespace fretloom::synth {

namespace {

// Where Debian's General MIDI soundfonts lie when the synthesizer names no default of its own.
constexpr const char* kSoundfontFallbacks[] = {"/usr/share/sounds/sf2/default-GM.sf2",
                                               "/usr/share/sounds/sf2/TimGM6mb.sf2"};
// The desktop's drivers in the order they are tried: PipeWire's own, then PulseAudio's (which
// PipeWire desktops serve too), then the bare sound card.
constexpr const char* kDesktopDrivers[] = {"pipewire", "pulseaudio", "alsa"};
// Notes start and stop on these boundaries: 1.5 ms at 44.1 kHz.
constexpr int kChunkFrames = 64;

// The synthesizer reports through a global log; its messages become the reason we give instead
// of lines on stderr, which the program writes itself, once.
std::mutex g_logMutex;
std::string g_lastError;

void KeepLastError(int level, const char* message, void*)
{
    if (level > FLUID_WARN || !message)
        return;
    const std::lock_guard lock(g_logMutex);
    g_lastError = message;
}

std::string TakeLastError()
{
    const std::lock_guard lock(g_logMutex);
    return std::exchange(g_lastError, {});
}

void IgnoreSoundCardError(const char*, int, const char*, int, const char*, ...) {}

void QuietLogs()
{
    for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
        fluid_set_log_function(level, KeepLastError, nullptr);
    // The sound card library prints its own complaints about missing devices unless told not to.
    // It is loaded with the synthesizer, so it is looked up rather than linked.
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(RTLD_DEFAULT, "snd_lib_error_set_handler")))
        set(IgnoreSoundCardError);
}

std::vector<std::string> DriverOptions(fluid_settings_t* settings)
{
    std::vector<std::string> names;
    fluid_settings_foreach_option(settings, "audio.driver", &names, [](void* data, const char*, const char* option) {
        static_cast<std::vector<std::string>*>(data)->emplace_back(option);
    });
    return names;
}

std::string DefaultSoundfont(fluid_settings_t* settings)
{
    char* named = nullptr;
    if (fluid_settings_dupstr(settings, "synth.default-soundfont", &named) == FLUID_OK && named) {
        std::string path = named;
        fluid_free(named);
        if (std::filesystem::exists(path))
            return path;
    }
    for (const char* path : kSoundfontFallbacks)
        if (std::filesystem::exists(path))
            return path;
    return {};
}

class FluidEngine final : public Engine {
public:
    ~FluidEngine() override
    {
        if (m_driver)
            delete_fluid_audio_driver(m_driver);
        if (m_synth)
            delete_fluid_synth(m_synth);
        if (m_settings)
            delete_fluid_settings(m_settings);
    }

    bool Open(const Options& options, std::string& error)
    {
        QuietLogs();
        m_settings = new_fluid_settings();
        if (!m_settings) {
            error = "the synthesizer could not start";
            return false;
        }
        // One thread renders; the guitar's samples alone are read from the soundfont.
        fluid_settings_setint(m_settings, "synth.cpu-cores", 1);
        fluid_settings_setint(m_settings, "synth.dynamic-sample-loading", 1);
        fluid_settings_setint(m_settings, "synth.reverb.active", 0);
        fluid_settings_setint(m_settings, "synth.chorus.active", 0);
        fluid_settings_setnum(m_settings, "synth.gain", 0.6);
        fluid_settings_setint(m_settings, "audio.period-size", options.periodFrames);
        fluid_settings_setint(m_settings, "audio.periods", 2);
        m_synth = new_fluid_synth(m_settings);
        if (!m_synth) {
            error = "the synthesizer could not start: " + TakeLastError();
            return false;
        }
        double rate = 44100;
        fluid_settings_getnum(m_settings, "synth.sample-rate", &rate);
        m_sampleRate = static_cast<int>(rate);

        const std::string soundfont = options.soundfont.empty() ? DefaultSoundfont(m_settings) : options.soundfont;
        if (soundfont.empty()) {
            error = "no General MIDI soundfont is installed";
            return false;
        }
        const int id = fluid_synth_sfload(m_synth, soundfont.c_str(), 1);
        m_soundfontId = id;
        if (id == FLUID_FAILED) {
            error = "the soundfont " + soundfont + " could not be read";
            return false;
        }
        if (fluid_synth_program_select(m_synth, 0, id, 0, kSteelStringGuitar) != FLUID_OK) {
            error = "the soundfont " + soundfont + " has no steel-string guitar";
            return false;
        }
        TakeLastError();
        return options.driver.empty() || OpenDriver(options.driver, error);
    }

    void Play(std::span<const Note> notes) override
    {
        const std::lock_guard lock(m_mutex);
        const std::int64_t now = m_frames.load();
        for (const Note& n : notes)
            Schedule(n, now, 0);
    }

    void Silence() override
    {
        const std::lock_guard lock(m_mutex);
        m_events.clear();
        m_loops.clear();
        fluid_synth_all_sounds_off(m_synth, -1);
    }

    std::int64_t StartLoop(int id, std::span<const Note> pattern, int periodMs, int startMs) override
    {
        const std::lock_guard lock(m_mutex);
        EndLoop(id);
        Loop loop;
        loop.pattern.assign(pattern.begin(), pattern.end());
        loop.periodFrames = std::max<std::int64_t>(Frames(std::max(periodMs, 1)), kChunkFrames);
        loop.next = m_frames.load() + Frames(std::max(startMs, 0));
        const std::int64_t first = loop.next;
        m_loops[id] = std::move(loop);
        Extend(m_frames.load());
        return first;
    }

    void StopLoop(int id) override
    {
        const std::lock_guard lock(m_mutex);
        EndLoop(id);
    }

    void Render(float* left, float* right, int frames) override
    {
        for (int done = 0; done < frames;) {
            const int n = std::min(kChunkFrames, frames - done);
            StartDue();
            fluid_synth_write_float(m_synth, n, left + done, 0, 1, right + done, 0, 1);
            m_frames += n;
            done += n;
        }
    }

    std::int64_t RenderedFrames() const override { return m_frames.load(); }
    int SampleRate() const override { return m_sampleRate; }
    int PeriodFrames() const override { return m_driver ? m_period : 0; }
    std::string Driver() const override { return m_driverName; }

private:
    struct Event {
        int pitch;
        int velocity;  // 0 ends the note
        int channel;
        int loop = 0;  // the loop it belongs to; 0 for none
    };

    struct Loop {
        std::vector<Note> pattern;
        std::int64_t periodFrames = 0;
        std::int64_t next = 0;  // the frame on which the next period not yet scheduled starts
    };

    // Loops are scheduled a period at a time, a little ahead of the frame about to be rendered, so
    // that each note starts on its own frame. Called locked.
    static constexpr int kLoopIdOffset = 1;  // event loop tags are id + 1, so that 0 means none

    void Schedule(const Note& n, std::int64_t at, int loopTag)
    {
        const int channel = ChannelOf(n.program);
        const std::int64_t on = at + Frames(n.startMs);
        m_events.emplace(on, Event{n.pitch, n.velocity, channel, loopTag});
        m_events.emplace(on + Frames(n.lengthMs), Event{n.pitch, 0, channel, loopTag});
    }

    void Extend(std::int64_t now)
    {
        for (auto& [id, loop] : m_loops)
            while (loop.next <= now + loop.periodFrames) {
                for (const Note& n : loop.pattern)
                    Schedule(n, loop.next, id + kLoopIdOffset);
                loop.next += loop.periodFrames;
            }
    }

    void EndLoop(int id)
    {
        if (m_loops.erase(id) == 0)
            return;
        const int tag = id + kLoopIdOffset;
        // A note that has begun still has its end queued: it ends now; the rest are dropped.
        std::vector<Event> begun;
        std::multiset<int> started;  // channel and pitch of the notes whose start is still queued
        for (auto it = m_events.begin(); it != m_events.end();) {
            if (it->second.loop != tag) {
                ++it;
                continue;
            }
            if (it->second.velocity > 0)
                started.insert(it->second.channel * 128 + it->second.pitch);
            else if (started.count(it->second.channel * 128 + it->second.pitch) == 0)
                begun.push_back(it->second);
            else
                started.erase(started.find(it->second.channel * 128 + it->second.pitch));
            it = m_events.erase(it);
        }
        for (const Event& e : begun)
            fluid_synth_noteoff(m_synth, e.channel, e.pitch);
    }

    // The channel that sounds program: the guitar's is channel 0, each other program gets the next
    // free melodic channel the first time it is asked for (channel 9 is for drums). Called locked.
    int ChannelOf(int program)
    {
        if (program == kSteelStringGuitar)
            return 0;
        if (program == kPercussion)
            return 9;
        for (std::size_t c = 0; c < m_channelPrograms.size(); ++c)
            if (m_channelPrograms[c] == program)
                return static_cast<int>(c);
        std::size_t channel = m_channelPrograms.size();
        if (channel == 9)
        {
            m_channelPrograms.push_back(-1);
            ++channel;
        }
        if (channel >= 16 || fluid_synth_program_select(m_synth, static_cast<int>(channel), m_soundfontId, 0, program) != FLUID_OK)
            return 0;  // a program the soundfont lacks sounds as the guitar
        m_channelPrograms.push_back(program);
        return static_cast<int>(channel);
    }

    std::int64_t Frames(int ms) const { return static_cast<std::int64_t>(ms) * m_sampleRate / 1000; }

    bool OpenDriver(const std::string& wanted, std::string& error)
    {
        const std::vector<std::string> available = DriverOptions(m_settings);
        std::vector<std::string> tries;
        if (wanted == "auto") {
            for (const char* name : kDesktopDrivers)
                if (std::find(available.begin(), available.end(), name) != available.end())
                    tries.emplace_back(name);
        } else if (std::find(available.begin(), available.end(), wanted) != available.end()) {
            tries.push_back(wanted);
        } else {
            error = "the audio driver \"" + wanted + "\" is not available";
            return false;
        }
        std::string reasons;
        for (const std::string& name : tries) {
            fluid_settings_setstr(m_settings, "audio.driver", name.c_str());
            m_driver = new_fluid_audio_driver2(m_settings, FromDriver, this);
            if (m_driver) {
                m_driverName = name;
                fluid_settings_getint(m_settings, "audio.period-size", &m_period);
                return true;
            }
            const std::string why = TakeLastError();
            reasons += (reasons.empty() ? "" : "; ") + name + (why.empty() ? "" : ": " + why);
        }
        error = tries.empty() ? std::string("the synthesizer has none of the desktop's audio drivers")
                              : "no audio output could be opened (" + reasons + ")";
        return false;
    }

    // Runs on the driver's thread, one period at a time.
    static int FromDriver(void* data, int len, int nfx, float* fx[], int nout, float* out[])
    {
        auto* self = static_cast<FluidEngine*>(data);
        for (int i = 0; i < nout; ++i)
            std::fill(out[i], out[i] + len, 0.0f);
        for (int i = 0; i < nfx; ++i)
            std::fill(fx[i], fx[i] + len, 0.0f);
        for (int done = 0; done < len;) {
            const int n = std::min(kChunkFrames, len - done);
            self->StartDue();
            float* outs[2] = {out[0] + done, out[1] + done};
            if (fluid_synth_process(self->m_synth, n, 0, nullptr, std::min(nout, 2), outs) != FLUID_OK)
                return FLUID_FAILED;
            self->m_frames += n;
            done += n;
        }
        return FLUID_OK;
    }

    // Starts and ends every note due by the frame about to be rendered.
    void StartDue()
    {
        const std::lock_guard lock(m_mutex);
        const std::int64_t now = m_frames.load();
        Extend(now);
        auto it = m_events.begin();
        for (; it != m_events.end() && it->first <= now; ++it) {
            if (it->second.velocity > 0)
                fluid_synth_noteon(m_synth, it->second.channel, it->second.pitch, it->second.velocity);
            else
                fluid_synth_noteoff(m_synth, it->second.channel, it->second.pitch);
        }
        m_events.erase(m_events.begin(), it);
    }

    fluid_settings_t* m_settings = nullptr;
    fluid_synth_t* m_synth = nullptr;
    fluid_audio_driver_t* m_driver = nullptr;
    std::string m_driverName;
    int m_sampleRate = 44100;
    int m_soundfontId = -1;
    std::vector<int> m_channelPrograms{kSteelStringGuitar};  // by channel; -1 for one left unused
    int m_period = 0;
    std::atomic<std::int64_t> m_frames{0};
    std::mutex m_mutex;
    std::multimap<std::int64_t, Event> m_events;  // by frame; at one frame, in the order given
    std::map<int, Loop> m_loops;                  // by id
};

}  // namespace

std::unique_ptr<Engine> Open(const Options& options, std::string& error)
{
    auto engine = std::make_unique<FluidEngine>();
    if (!engine->Open(options, error))
        return nullptr;
    return engine;
}

}  // namespace fretloom::synth
