#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/frmmain.h"
#include "events.h"
#include "oracle.h"

// Drives a main window through user events and checks it after every one against an expected
// state kept here, apart from the window.
namespace fretloom::proof {

struct Failure {
    std::string check;   // which rule broke; a shortened sequence must break the same one
    std::string detail;  // what was seen against what was expected
};

enum class Color : std::uint8_t { Plain, Selected, Tonic };

// What the window must show, updated event by event from the rules of each control.
struct Expected {
    int preset = 3;
    std::array<int, 6> tuning{6, 1, 9, 4, 11, 6};  // "Down One Step", strings 1 to 6
    int key = 8;
    int scale = 0;
    int tonic = 8;
    std::array<Color, 12> colours{};
    bool sharp = false;
    std::string mainCaption;
    bool resultsCreated = false;
    bool resultsVisible = false;
    std::string resultsCaption;
    std::vector<std::string> resultsLines;

    NoteSet SelectedNotes() const;
};

struct Stats {
    std::uint64_t events = 0;
    std::uint64_t windows = 0;
    std::uint64_t detections = 0;
    std::uint64_t exactMatches = 0;
    std::uint64_t noPerfectMatch = 0;
    std::uint64_t tonicNotSelected = 0;
};

class Session {
public:
    // Creates and loads a window and checks what start-up left.
    Session();
    ~Session();

    // Failure of the start-up check of the first window, if any.
    const std::optional<Failure>& StartFailure() const { return m_startFailure; }

    // Applies one event to the window and to the expected state, then checks the window. An
    // ending event is checked to end the program, and a fresh window is started in its place.
    std::optional<Failure> Apply(const Event& e);

    const Stats& stats() const { return m_stats; }

private:
    std::optional<Failure> StartWindow();
    void ApplyToModel(const Event& e);
    void ApplyToExpected(const Event& e);
    void RecolourPreset();
    std::optional<Failure> CheckEnding();
    std::optional<Failure> CheckAll(const Event* e) const;

    std::unique_ptr<app::frmMain> m_form;
    Expected m_expected;
    Stats m_stats;
    std::optional<Failure> m_startFailure;
    int m_changedCalls = 0;
    int m_exitCalls = 0;
};

// Runs events on a fresh session and stops at the first failure.
struct RunFailure {
    std::size_t eventsApplied = 0;  // the failure showed after this many events (0: at start-up)
    Failure failure;
};
std::optional<RunFailure> Run(const std::vector<Event>& events);

}  // namespace fretloom::proof
