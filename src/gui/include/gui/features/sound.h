#pragma once

#include <map>
#include <memory>
#include <optional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <QObject>
#include <QPointF>
#include <QString>

#include "app/boarddocument.h"
#include "gui/base/devicetrouble.h"
#include "gui/base/soundoptions.h"
#include "music/noteset.h"
#include "synth/engine.h"

class QTimer;
class QWidget;

namespace fretloom::gui {

// The program's sound: it owns the synthesizer, loads it on a worker thread at the first request
// or as soon as the user heads for something that plays, keeps every request made before it is
// ready and plays it then, and says when what it can do changes.
// Loaded, the synthesizer and its libraries take about 12 MB, so nothing of it loads at start-up.
class Sound : public QObject {
    Q_OBJECT

public:
    enum class State { Idle, Loading, Ready, Unavailable };

    using Options = SoundOptions;

    Sound(const app::BoardDocument& document, Options options, QObject* parent = nullptr);
    ~Sound() override;

    // Starts loading the synthesizer on a worker thread; does nothing once started.
    void Start();
    // Starts loading when the pointer first moves over board (or the Sound menu opens).
    void StartOnApproach(QWidget* board);
    // The user heads for something that plays: reads the mute setting, and starts loading unless
    // the options say to wait for the first request.
    void Prepare();

    State CurrentState() const { return m_state; }
    // Why sound is unavailable; empty otherwise.
    QString Reason() const { return m_trouble.Reason(); }
    // The engine once ready, else null.
    synth::Engine* Engine() const { return m_engine.get(); }

    bool Muted();
    // Remembered between runs.
    void SetMuted(bool muted);

    // String s (1..6) at fret f, as the string is tuned now.
    void PlayFret(int string, int fret);
    // The six open strings, string 6 first.
    void PlayOpenStrings();
    // The selected notes upward over one octave from the tonic list's note, then back down.
    void PlaySelection();
    // A chord's pitches strummed in the order given, lowest first, each ringing on under the next.
    void PlayStrum(const std::vector<int>& pitches);
    // A scale's notes (offsets from root) upward over one octave from root, then back down.
    void PlayScale(music::NoteIndex root, music::NoteSet offsets);
    // One MIDI key at a key's velocity (1..127), ringing on as a plucked string does: the
    // synthesizer has no way to end a note early.
    void PlayPitch(int pitch, int velocity);

    // The loops the program keeps going, one of each at a time.
    enum class LoopId { Metronome = 1, Drone = 2, Playback = 3 };
    // Repeats pattern every periodMs on the synthesizer's own clock, sample-exact, until StopLoop:
    // a metronome, a drone, a progression played over and over. The first period starts startMs
    // from now, or as soon as the synthesizer is ready. Notes sound in the board's instrument's voice
    // unless they name a program of their own (synth::kPercussion for a click). Muting stops every
    // loop; a loop started while muted does not start.
    void StartLoop(LoopId id, std::vector<synth::Note> pattern, int periodMs, int startMs = 0);
    void StopLoop(LoopId id);
    bool Looping(LoopId id) const { return m_loops.count(id) > 0; }
    // Seconds since loop id's first period started on the synthesizer's clock (negative before it
    // starts); none while it does not run or the synthesizer is not ready.
    std::optional<double> LoopSeconds(LoopId id) const;

signals:
    void stateChanged();
    void mutedChanged(bool muted);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Request(std::vector<synth::Note> notes);
    void Loaded(std::unique_ptr<synth::Engine> engine, const QString& reason);
    void GiveUp(const QString& reason, bool tell = true);
    void WatchDriver();
    void ReadMute();

    const app::BoardDocument& m_document;
    Options m_options;
    State m_state = State::Idle;
    DeviceTrouble m_trouble{"no sound"};
    bool m_muted = false;
    bool m_muteRead = false;
    bool m_pointerSeen = false;
    QPointF m_pointerFirst;
    std::unique_ptr<synth::Engine> m_engine;
    std::thread m_loader;
    std::mutex m_loadedMutex;  // guards the two below, which the loader fills
    std::unique_ptr<synth::Engine> m_loadedEngine;
    QString m_loadedReason;
    std::vector<std::vector<synth::Note>> m_waiting;  // requests made while loading
    struct Loop {
        std::vector<synth::Note> pattern;
        int periodMs = 0;
        int startMs = 0;
        std::optional<std::int64_t> firstFrame;  // once the engine runs it
    };
    std::map<LoopId, Loop> m_loops;
    void RunLoop(LoopId id, Loop& loop);
    void InVoice(std::vector<synth::Note>& notes) const;
    QTimer* m_watch = nullptr;
    std::int64_t m_framesAtWatch = 0;
};

}  // namespace fretloom::gui
