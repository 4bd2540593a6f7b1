#include "gui/features/sound.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include "app/selection.h"
#include "gui/base/settings.h"
#include "modules/loader.h"
#include "music/instruments.h"
#include "music/pitch.h"

namespace fretloom::gui {

namespace {

constexpr int kStruckMs = 1500;     // a marker's note rings this long
constexpr int kStrumStepMs = 500;   // open strings one after another, each heard on its own
constexpr int kRunStepMs = 300;     // a scale's notes
constexpr int kLastNoteMs = 1200;   // the last note of a strum or run rings on
constexpr int kStrumChordStepMs = 60;  // a chord's strings, low to high, as a hand strums them
constexpr int kChordRingMs = 1500;     // how long a strummed chord rings after its last string
constexpr int kPlayedRingMs = 2000;    // a key played on a MIDI instrument

// Notes one after another, each held until the next and the last held on.
std::vector<synth::Note> InTurn(const std::vector<int>& pitches, int stepMs)
{
    std::vector<synth::Note> notes;
    for (std::size_t i = 0; i < pitches.size(); ++i) {
        const bool last = i + 1 == pitches.size();
        notes.push_back({pitches[i], static_cast<int>(i) * stepMs, last ? kLastNoteMs : stepMs});
    }
    return notes;
}

}  // namespace

Sound::Sound(const app::BoardDocument& document, Options options, QObject* parent)
    : QObject(parent), m_document(document), m_options(std::move(options))
{
}

// The settings are read when sound is first wanted, not while the window is built.
void Sound::ReadMute()
{
    if (m_muteRead)
        return;
    m_muteRead = true;
    m_muted = Settings::Instance().Get(settings::kSoundMuted);
    emit mutedChanged(m_muted);
}

void Sound::Prepare()
{
    ReadMute();
    if (m_options.preload)
        Start();
}

bool Sound::Muted()
{
    ReadMute();
    return m_muted;
}

Sound::~Sound()
{
    if (m_loader.joinable())
        m_loader.join();
}

void Sound::Start()
{
    if (m_state != State::Idle)
        return;
    ReadMute();
    if (m_options.driver == "none") {
        GiveUp(tr("sound is turned off"), false);  // asked for, so nothing to report
        return;
    }
    m_state = State::Loading;
    synth::Options options;
    options.driver = m_options.driver;
    options.soundfont = m_options.soundfont;
    if (options.soundfont.empty())
        options.soundfont = qEnvironmentVariable("FRETLOOM_SOUNDFONT", Settings::Instance().Get(settings::kSoundfont))
                                .toStdString();
    const std::string module = m_options.module.isEmpty() ? modules::ModulePath("fretloom_synth.so")
                                                          : m_options.module.toStdString();
    m_loader = std::thread([this, options, module] {
        QString reason;
        std::unique_ptr<synth::Engine> engine;
        std::string error;
        // The module stays loaded for the rest of the run: the engine's code lives in it.
        if (auto open = modules::LoadFunction<synth::OpenFunction>(module, synth::kOpenSymbol, &error)) {
            engine.reset(open(&options, &error));
            reason = QString::fromStdString(error);
        } else {
            reason = tr("the synthesizer module could not be loaded (%1)").arg(QString::fromStdString(error));
        }
        {
            const std::lock_guard lock(m_loadedMutex);
            m_loadedEngine = std::move(engine);
            m_loadedReason = reason;
        }
        QMetaObject::invokeMethod(this, [this] {
            std::unique_ptr<synth::Engine> engine;
            QString reason;
            {
                const std::lock_guard lock(m_loadedMutex);
                engine = std::move(m_loadedEngine);
                reason = m_loadedReason;
            }
            Loaded(std::move(engine), reason);
        }, Qt::QueuedConnection);
    });
}

void Sound::StartOnApproach(QWidget* board)
{
    if (m_options.preload)
        board->installEventFilter(this);
}

bool Sound::eventFilter(QObject* watched, QEvent* event)
{
    // A window can open under a resting pointer, which then reports itself without moving; only a
    // pointer that moves over the board counts.
    if (event->type() != QEvent::MouseMove)
        return false;
    const QPointF at = static_cast<QMouseEvent*>(event)->globalPosition();
    if (!m_pointerSeen) {
        m_pointerSeen = true;
        m_pointerFirst = at;
    } else if (at != m_pointerFirst) {
        watched->removeEventFilter(this);
        // Queued: the move itself is handled first.
        QMetaObject::invokeMethod(this, &Sound::Start, Qt::QueuedConnection);
    }
    return false;
}

void Sound::Loaded(std::unique_ptr<synth::Engine> engine, const QString& reason)
{
    m_loader.join();
    if (!engine) {
        GiveUp(reason);
        return;
    }
    m_engine = std::move(engine);
    m_state = State::Ready;
    for (auto& notes : std::exchange(m_waiting, {}))
        Request(std::move(notes));
    for (auto& [id, loop] : m_loops)
        RunLoop(id, loop);
    emit stateChanged();
}

void Sound::GiveUp(const QString& reason, bool tell)
{
    m_state = State::Unavailable;
    m_waiting.clear();
    m_loops.clear();
    m_trouble.Report(reason, tell);
    emit stateChanged();
}

void Sound::SetMuted(bool muted)
{
    m_muteRead = true;
    m_muted = muted;
    Settings::Instance().Set(settings::kSoundMuted, muted);
    if (muted) {
        m_waiting.clear();
        m_loops.clear();
        if (m_engine && m_state == State::Ready)
            m_engine->Silence();
    }
    emit mutedChanged(muted);
}

void Sound::Request(std::vector<synth::Note> notes)
{
    Start();
    if (m_muted || notes.empty())
        return;
    InVoice(notes);
    switch (m_state) {
    case State::Idle:
    case State::Loading:
        m_waiting.push_back(std::move(notes));
        break;
    case State::Ready:
        m_engine->Play(notes);
        WatchDriver();
        break;
    case State::Unavailable:
        break;
    }
}

// A driver that stops asking for audio gives no sign of it, so the engine's clock is watched.
void Sound::WatchDriver()
{
    if (m_engine->Driver().empty() || m_options.stallMs <= 0)
        return;
    if (!m_watch) {
        m_watch = new QTimer(this);
        m_watch->setSingleShot(true);
        connect(m_watch, &QTimer::timeout, this, [this] {
            if (m_state == State::Ready && m_engine->RenderedFrames() == m_framesAtWatch)
                GiveUp(tr("the audio output stopped"));
        });
    }
    if (m_watch->isActive())
        return;
    m_framesAtWatch = m_engine->RenderedFrames();
    m_watch->start(m_options.stallMs);
}

// Everything sounds on the instrument the board stands for, but what names a voice of its own.
void Sound::InVoice(std::vector<synth::Note>& notes) const
{
    for (synth::Note& note : notes)
        if (note.program == synth::kSteelStringGuitar)
            note.program = m_document.State().instrument->program;
}

void Sound::StartLoop(LoopId id, std::vector<synth::Note> pattern, int periodMs, int startMs)
{
    Start();
    if (m_muted || pattern.empty() || periodMs <= 0 || m_state == State::Unavailable)
        return;
    InVoice(pattern);
    Loop& loop = m_loops[id] = Loop{std::move(pattern), periodMs, startMs, std::nullopt};
    if (m_state == State::Ready)
        RunLoop(id, loop);
}

void Sound::RunLoop(LoopId id, Loop& loop)
{
    loop.firstFrame = m_engine->StartLoop(static_cast<int>(id), loop.pattern, loop.periodMs, loop.startMs);
    WatchDriver();
}

void Sound::StopLoop(LoopId id)
{
    if (m_loops.erase(id) && m_engine && m_state == State::Ready)
        m_engine->StopLoop(static_cast<int>(id));
}

std::optional<double> Sound::LoopSeconds(LoopId id) const
{
    const auto it = m_loops.find(id);
    if (it == m_loops.end() || !it->second.firstFrame || !m_engine)
        return std::nullopt;
    return static_cast<double>(m_engine->RenderedFrames() - *it->second.firstFrame) / m_engine->SampleRate();
}

void Sound::PlayFret(int string, int fret)
{
    const app::BoardState& state = m_document.State();
    if (string < 1 || string > state.strings)
        return;
    const int open = state.tuning[static_cast<std::size_t>(string - 1)];
    if (music::IsNote(open))
        Request({{music::FretPitch(*state.instrument, string, open, fret), 0, kStruckMs}});
}

void Sound::PlayOpenStrings()
{
    const app::BoardState& state = m_document.State();
    if (!state.open)
        return;
    Request(InTurn(music::OpenStringPitches(*state.instrument, state.open->notes), kStrumStepMs));
}

void Sound::PlaySelection()
{
    const app::BoardState& state = m_document.State();
    if (const auto tonic = state.Tonic())
        PlayScale(*tonic, state.selection.Transposed(-*tonic));
}

void Sound::PlayStrum(const std::vector<int>& pitches)
{
    // Each string rings on under the next, as a strummed chord does, and all stop together.
    std::vector<synth::Note> notes;
    const int count = static_cast<int>(pitches.size());
    for (int i = 0; i < count; ++i)
        notes.push_back({pitches[static_cast<std::size_t>(i)], i * kStrumChordStepMs,
                         (count - i) * kStrumChordStepMs + kChordRingMs});
    Request(std::move(notes));
}

void Sound::PlayScale(music::NoteIndex root, music::NoteSet offsets)
{
    Request(InTurn(music::UpAndDown(music::RunRootPitch(root), offsets), kRunStepMs));
}

void Sound::PlayPitch(int pitch, int velocity)
{
    if (pitch >= 0 && pitch <= 127 && velocity > 0)
        Request({{pitch, 0, kPlayedRingMs, std::min(velocity, 127)}});
}

}  // namespace fretloom::gui
