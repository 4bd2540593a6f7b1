#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include <QObject>
#include <QString>

#include "listen/listen.h"
#include "music/tuner.h"

namespace fretloom::gui {

// The program's ears: the sound server's input, a pitch detector and the tracker, run on a worker
// thread while anyone wants them (the tuner, Listen mode), with the steady readings handed to the
// GUI thread. The listening module is loaded the first time listening starts, on the worker, as is
// the input opened; nothing of it loads at start-up, and nothing here waits on the GUI thread.
class Hearing : public QObject {
    Q_OBJECT

public:
    enum class State { Idle, Starting, Listening, Unavailable };

    struct Options {
        // The module that holds the input and the detector; empty finds it beside the program.
        QString module;
    };

    // What the ears report, about 25 times a second while a note is heard and once when it ends.
    struct Reading {
        std::optional<music::TunerReading> reading;  // empty in silence
        // When the sound this reading belongs to began, as the input delivered it.
        std::chrono::steady_clock::time_point since;
    };

    explicit Hearing(Options options = {}, QObject* parent = nullptr);
    ~Hearing() override;
    // Another module file, for whoever drives the program from outside; before listening starts.
    void SetModule(const QString& module) { m_options.module = module; }

    // Listening runs while at least one user wants it. Wanting it again after it failed tries again.
    void Want(const QObject* user, bool wanted);

    State CurrentState() const { return m_state; }
    // Why listening is unavailable; empty otherwise.
    QString Reason() const { return m_reason; }
    // True once the module is known to be missing: nothing will ever listen in this run.
    bool NeverAvailable() const { return m_noModule; }

    // The lowest frequency to hear, in Hz: a bass's low strings need a longer window than a guitar's.
    // Listening that has started goes on with the new window.
    void SetLowestHz(double hz);
    double LowestHz() const { return m_lowestHz; }

    // The chosen input's name, empty for the server's default; remembered between runs.
    QString Input();
    void SetInput(const QString& name);
    // The inputs as last listed, the default one marked; ListInputs lists them again on a worker.
    const std::vector<listen::Source>& Inputs() const { return m_inputs; }
    void ListInputs();
    // The input listened to, for people: its description, or "the default input".
    QString InputDescription();

    // The newest reading.
    const Reading& Current() const { return m_current; }
    // The analysis window in milliseconds once listening has started, the known part of the delay
    // from a note to its reading; 0 before.
    double WindowMs() const { return m_windowMs; }

signals:
    void stateChanged();
    void inputsChanged();
    void readingChanged();
    // A new steady note, and the end of one: the Listen mode's note-on and note-off.
    void noteHeard(int pitch);
    void noteEnded(int pitch);

private:
    struct Run;
    void Start();
    void Stop();
    void Started(double windowMs);
    void Failed(const QString& reason, bool noModule);
    void Take(const Reading& reading);
    void Finished(Run* run);
    // Runs work on a worker of its own, kept until it ends.
    Run* Spawn(std::function<void(Run&)> work);

    Options m_options;
    double m_lowestHz = music::TunerGates{}.lowestHz;
    State m_state = State::Idle;
    QString m_reason;
    bool m_noModule = false;
    bool m_told = false;  // the one line on stderr has been written
    bool m_inputRead = false;
    QString m_input;
    std::vector<listen::Source> m_inputs;
    std::set<const QObject*> m_users;
    Reading m_current;
    double m_windowMs = 0;
    std::vector<std::unique_ptr<Run>> m_runs;  // the worker listening now, and any still ending
    Run* m_listening = nullptr;
};

}  // namespace fretloom::gui
