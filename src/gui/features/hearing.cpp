/*
 * Listens to an audio input on worker threads and turns what the listening module detects into
 * note readings that are handled on the GUI thread. Each Start spawns a Run whose thread loads the
 * module, opens the input, builds a detector and reads period after period until its stop flag is
 * set. Results come back as queued calls, and each is dropped unless its Run is still m_listening.
 * Spawn keeps every Run in m_runs until the worker's last queued call, Finished, joins and erases
 * it, so a stopped run winds down without blocking the window. Take turns successive readings into
 * noteHeard, noteEnded and readingChanged.
 */
#include "gui/features/hearing.h"

#include <cstdio>
#include <utility>

#include "gui/base/settings.h"
#include "modules/loader.h"

namespace fretloom::gui {

namespace {

using Clock = std::chrono::steady_clock;

// Readings of a sounding note are handed over when this much has passed: every fourth period of
// 10.7 ms, 23 a second; a new note or its end at once. Each one repaints the tuner, the most of
// what listening costs the window beyond `fretloom tune`.
constexpr auto kReadingEvery = std::chrono::milliseconds(40);

// The listening module's functions, or null with why in error.
const listen::Functions* LoadListening(const std::string& module, std::string& error)
{
    // A missing entry point gives null; otherwise the entry point is called and the table it
    // returns is passed back.
    const auto functions = modules::LoadFunction<listen::FunctionsFunction>(module, listen::kFunctionsSymbol, &error);
    return functions ? functions() : nullptr;
}

// True when both readings are absent, or both are present with the same pitch. A change of cents
// alone is the same note, but a present reading against an absent one is not.
bool SameNote(const std::optional<music::TunerReading>& a, const std::optional<music::TunerReading>& b)
{
    return a.has_value() == b.has_value() && (!a || a->pitch == b->pitch);
}

}  // namespace

// One worker thread and the flag that asks it to leave its loop; the flag is atomic because the
// GUI thread sets it while the worker reads it.
struct Hearing::Run {
    std::thread thread;
    std::atomic<bool> stop{false};
};

Hearing::Hearing(Options options, QObject* parent) : QObject(parent), m_options(std::move(options)) {}

Hearing::~Hearing()
{
    // Every flag is set before any join, so all workers wind down together rather than one after
    // another.
    for (auto& run : m_runs)
        run->stop = true;
    for (auto& run : m_runs)
        run->thread.join();
}

Hearing::Run* Hearing::Spawn(std::function<void(Run&)> work)
{
    // The Run lives on the heap so its address stays fixed while m_runs grows; the worker and its
    // queued calls all hold that address.
    m_runs.push_back(std::make_unique<Run>());
    Run* run = m_runs.back().get();
    run->thread = std::thread([this, run, work = std::move(work)] {
        work(*run);
        // The last thing the worker posts: everything it posted before is handled by then.
        QMetaObject::invokeMethod(this, [this, run] { Finished(run); }, Qt::QueuedConnection);
    });
    return run;
}

void Hearing::Finished(Run* run)
{
    // The worker's last act was posting this call, so the join only waits for its thread to
    // return.
    run->thread.join();
    std::erase_if(m_runs, [run](const auto& r) { return r.get() == run; });
}

QString Hearing::Input()
{
    // The setting is read on first use only. SetInput sets m_inputRead itself, so a choice made
    // before any read is not overwritten by the stored value.
    if (!m_inputRead) {
        m_inputRead = true;
        m_input = Settings::Instance().Get(settings::kListenInput);
    }
    return m_input;
}

void Hearing::SetLowestHz(double hz)
{
    // The detector takes the lowest frequency when it is made, so a running listen is restarted to
    // apply a new one.
    if (hz == m_lowestHz)
        return;
    m_lowestHz = hz;
    if (m_listening) {
        Stop();
        Start();
    }
}

void Hearing::SetInput(const QString& name)
{
    m_inputRead = true;
    if (name == m_input)
        return;
    m_input = name;
    Settings::Instance().Set(settings::kListenInput, name);
    // Listening goes on from the new input.
    if (m_listening) {
        Stop();
        Start();
    }
    emit inputsChanged();
}

QString Hearing::InputDescription()
{
    const QString name = Input();
    // A source matches by name, or, when no input is chosen, by being the default. With no match
    // the bare name is shown, or a generic phrase for the default.
    for (const listen::Source& s : m_inputs)
        if (QString::fromStdString(s.name) == name || (name.isEmpty() && s.isDefault))
            return QString::fromStdString(s.description);
    return name.isEmpty() ? tr("the default input") : name;
}

void Hearing::ListInputs()
{
    const std::string module = m_options.module.isEmpty() ? modules::ModulePath(listen::kModuleFile)
                                                          : m_options.module.toStdString();
    // Loading the module and listing the sources run on a worker; the results are copied into a
    // queued call that updates m_inputs on the GUI thread.
    Spawn([this, module](Run&) {
        std::string error;
        std::vector<listen::Source> sources;
        const listen::Functions* listening = LoadListening(module, error);
        const bool listed = listening && listening->sources(sources, error);
        const bool noModule = !listening;
        QMetaObject::invokeMethod(this, [this, sources, listed, noModule, why = QString::fromStdString(error)] {
            m_inputs = sources;
            // Why listening failed is said already; an input that cannot be opened says more.
            if (!listed && !m_listening && m_state != State::Unavailable)
                Failed(noModule ? tr("the listening module could not be loaded (%1)").arg(why) : why, noModule);
            emit inputsChanged();
        }, Qt::QueuedConnection);
    });
}

void Hearing::Want(const QObject* user, bool wanted)
{
    if (wanted) {
        m_users.insert(user);
        // A module that failed to load once is not tried again, however many users ask.
        if (!m_listening && !m_noModule)
            Start();
    } else if (m_users.erase(user) && m_users.empty()) {
        Stop();
    }
}

void Hearing::Start()
{
    m_state = State::Starting;
    m_reason.clear();
    const std::string module = m_options.module.isEmpty() ? modules::ModulePath(listen::kModuleFile)
                                                          : m_options.module.toStdString();
    listen::InputOptions inputOptions;
    inputOptions.source = Input().toStdString();
    // Copied by value, so the worker keeps the frequency it began with; SetLowestHz handles a
    // later change by restarting.
    const double lowestHz = m_lowestHz;
    // Each posted call checks that its Run is still m_listening, so a run replaced by Stop, Failed
    // or a restart reports nothing more.
    m_listening = Spawn([this, module, inputOptions, lowestHz](Run& run) {
        std::string error;
        const listen::Functions* listening = LoadListening(module, error);
        if (!listening) {
            QMetaObject::invokeMethod(this, [this, &run, why = QString::fromStdString(error)] {
                if (&run == m_listening)
                    Failed(tr("the listening module could not be loaded (%1)").arg(why), true);
            }, Qt::QueuedConnection);
            return;
        }
        listen::Input* input = listening->open(inputOptions, error);
        if (!input) {
            QMetaObject::invokeMethod(this, [this, &run, why = QString::fromStdString(error)] {
                if (&run == m_listening)
                    Failed(why, false);
            }, Qt::QueuedConnection);
            return;
        }
        listen::DetectorOptions detectorOptions;
        detectorOptions.sampleRate = inputOptions.sampleRate;
        detectorOptions.lowestHz = lowestHz;
        listen::Detector* detector = listening->newDetector(detectorOptions);
        const double rate = inputOptions.sampleRate;
        // The detector's window in milliseconds, worked out from its frame count and the sample
        // rate.
        const double windowMs = 1000.0 * listening->windowFrames(detector) / rate;
        QMetaObject::invokeMethod(this, [this, &run, windowMs] {
            if (&run == m_listening)
                Started(windowMs);
        }, Qt::QueuedConnection);

        music::TunerGates gates;
        gates.lowestHz = lowestHz;
        music::TunerState state;
        Reading sent;
        Clock::time_point sentAt, since;
        bool loud = false;
        std::vector<float> frames(static_cast<std::size_t>(inputOptions.periodFrames));
        // Stop only sets the flag, so the loop ends once the read in progress returns.
        while (!run.stop) {
            if (!listening->read(input, frames.data(), inputOptions.periodFrames, error)) {
                QMetaObject::invokeMethod(this, [this, &run, why = QString::fromStdString(error)] {
                    if (&run == m_listening)
                        Failed(tr("the input stopped: %1").arg(why), false);
                }, Qt::QueuedConnection);
                break;
            }
            const Clock::time_point readAt = Clock::now();
            // Each period is cut into whole hops; frames past the last whole hop are not given to
            // the detector.
            for (std::size_t at = 0; at + listen::kHopFrames <= frames.size(); at += listen::kHopFrames) {
                const music::PitchEstimate estimate = listening->detect(detector, &frames[at], listen::kHopFrames);
                // The sound's start, placed within the period by the hop it began in.
                const bool nowLoud = estimate.levelDb > gates.silenceDb;
                // frames.size() - at counts the frames from this hop's start to the period's end.
                // For example, with a period of four hops and the sound beginning in the third (at
                // = two hops), since is set two hops' duration before readAt.
                if (nowLoud && !loud)
                    since = readAt - std::chrono::microseconds(static_cast<long>(
                                         1e6 * static_cast<double>(frames.size() - at) / rate));
                loud = nowLoud;
                state = music::TrackPitch(std::move(state), estimate, gates);
            }
            const bool changed = !SameNote(state.reading, sent.reading);
            // A new note, or the end of one, is sent at once. A held note is sent again only after
            // kReadingEvery has passed since the last send, and continued silence sends nothing.
            if (changed || (state.reading && readAt - sentAt >= kReadingEvery)) {
                sent = {state.reading, since};
                sentAt = readAt;
                QMetaObject::invokeMethod(this, [this, &run, sent] {
                    if (&run == m_listening)
                        Take(sent);
                }, Qt::QueuedConnection);
            }
        }
        // Reached on stop and after a read failure alike, so the detector and the input are
        // released either way.
        listening->deleteDetector(detector);
        listening->close(input);
    });
}

void Hearing::Stop()
{
    // The worker may still be inside read; it sees the flag afterwards, and Finished collects it.
    if (m_listening)
        m_listening->stop = true;
    m_listening = nullptr;
    // Clearing the reading ends any note still sounding with noteEnded.
    Take({});
    // An Unavailable state is kept, so its reason stays shown.
    if (m_state != State::Unavailable) {
        m_state = State::Idle;
        emit stateChanged();
    }
}

void Hearing::Started(double windowMs)
{
    m_windowMs = windowMs;
    m_state = State::Listening;
    emit stateChanged();
    // The inputs are listed once listening works, so the tuner can name the one it hears.
    if (m_inputs.empty())
        ListInputs();
}

void Hearing::Failed(const QString& reason, bool noModule)
{
    m_listening = nullptr;
    // Once set, m_noModule stays true, and Want stops starting new runs.
    m_noModule = m_noModule || noModule;
    m_state = State::Unavailable;
    m_reason = reason;
    Take({});
    // Only the first failure is printed to stderr.
    if (!m_told) {
        m_told = true;
        std::fprintf(stderr, "fretloom: cannot listen: %s.\n", qPrintable(reason));
    }
    emit stateChanged();
}

void Hearing::Take(const Reading& reading)
{
    const Reading before = std::exchange(m_current, reading);
    // Two empty readings in a row change nothing and emit nothing.
    if (!before.reading && !reading.reading)
        return;
    // On a change of note, the old note's end is emitted before the new note's start.
    // readingChanged follows every call that gets this far, including a new cents reading on the
    // same note.
    const bool newNote = !SameNote(before.reading, reading.reading);
    if (newNote && before.reading)
        emit noteEnded(before.reading->pitch);
    if (newNote && reading.reading)
        emit noteHeard(reading.reading->pitch);
    emit readingChanged();
}

}  // namespace fretloom::gui
