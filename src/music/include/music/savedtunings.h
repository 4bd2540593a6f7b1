#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "music/noteset.h"

// Tunings the user names and keeps for an instrument: the rules for their names, the text they are
// kept as, and the lists they live in. Notes run string 1 first, as the tuning lists do.
namespace fretloom::music {

inline constexpr std::size_t kLongestTuningName = 40;  // characters, not bytes

struct SavedTuning {
    std::string name;
    std::vector<NoteIndex> notes;
    bool operator==(const SavedTuning&) const = default;
};

enum class TuningNameVerdict { Fine, Empty, TooLong, Taken };

// A typed name as it is kept (spaces around it dropped) and what stands against keeping it.
struct TuningNameCheck {
    std::string name;
    TuningNameVerdict verdict = TuningNameVerdict::Fine;
};

// Checks typed against the names already kept: empty once trimmed, longer than kLongestTuningName
// characters of UTF-8, or the name of another tuning in existing (compared ignoring ASCII case, so
// "Open C" and "open c" never stand side by side). Empty and too long outrank taken.
TuningNameCheck CheckTuningName(std::string_view typed, std::span<const std::string> existing);

// What a user is told about a verdict other than Fine, about the name checked; empty for Fine.
std::string TuningNameWords(const TuningNameCheck& check);

// The tuning as it is kept: flat names one space apart, string 1 first ("E B G D A E").
std::string TuningText(std::span<const NoteIndex> notes);

// The notes of a tuning's text, names in any case, flat or sharp, any spaces between them; none
// unless there are exactly strings names and each is a note.
std::optional<std::vector<NoteIndex>> ParseTuningText(std::string_view text, int strings);

// The tunings kept for an instrument of strings strings from their (name, text) pairs as stored:
// those whose name passes the checks (a later one of a name already taken is dropped) and whose
// text parses for the strings, in their order. A hand-edited file loses only its bad entries.
std::vector<SavedTuning> ReadSavedTunings(std::span<const std::pair<std::string, std::string>> stored,
                                          int strings);

// The position in tunings of the one named name, ignoring ASCII case.
std::optional<std::size_t> FindSavedTuning(std::span<const SavedTuning> tunings, std::string_view name);

// tunings with tuning kept: in place of the one of the same name, else at the end.
std::vector<SavedTuning> WithTuning(std::vector<SavedTuning> tunings, SavedTuning tuning);

// tunings with entry at named name; another entry of that name (which the user agreed to replace)
// goes. An index out of range changes nothing.
std::vector<SavedTuning> WithRenamed(std::vector<SavedTuning> tunings, std::size_t at, std::string name);

// The first of tunings whose notes are current, for the one a menu ticks.
std::optional<std::size_t> MatchingTuning(std::span<const NoteIndex> current,
                                          std::span<const std::vector<NoteIndex>> tunings);

}  // namespace fretloom::music
