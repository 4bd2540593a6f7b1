/*
 * Validates, formats, parses and edits the named tunings a user saves. Names are compared after
 * trimming ASCII whitespace, with ASCII letters folded to lower case, and their length is counted
 * in UTF-8 code points. A tuning's notes are written as flat names separated by single spaces, and
 * are read back only when their count equals the instrument's strings. ReadSavedTunings runs both
 * checks on stored pairs, and the With functions return edited copies that add no second entry
 * with a matching name.
 */
#include "music/savedtunings.h"

#include <algorithm>

#include "music/names.h"
#include "music/notes.h"

namespace fretloom::music {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// Code points of UTF-8 text: every byte that does not continue a sequence starts one.
std::size_t Characters(std::string_view text)
{
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Equal byte lengths are required first, and only ASCII letters fold: "Drop D" matches "DROP d",
// but accented letters must agree byte for byte.
bool SameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

}  // namespace

// The verdicts are tried in order, so an empty name is never reported as taken, and an overlong
// name is reported as too long even if it also clashes. The returned name is the trimmed text, and
// that is what Taken compares: "  Open G " against an existing "open g" is Taken.
TuningNameCheck CheckTuningName(std::string_view typed, std::span<const std::string> existing)
{
    TuningNameCheck check{std::string(Trimmed(typed)), TuningNameVerdict::Fine};
    if (check.name.empty())
        check.verdict = TuningNameVerdict::Empty;
    else if (Characters(check.name) > kLongestTuningName)
        check.verdict = TuningNameVerdict::TooLong;
    else if (std::any_of(existing.begin(), existing.end(), [&](const std::string& e) { return SameName(e, check.name); }))
        check.verdict = TuningNameVerdict::Taken;
    return check;
}

// Fine maps to an empty string, which callers can treat as no message; the Taken wording quotes
// the trimmed name between curly quotation marks.
std::string TuningNameWords(const TuningNameCheck& check)
{
    switch (check.verdict) {
    case TuningNameVerdict::Fine:
        return {};
    case TuningNameVerdict::Empty:
        return "A saved tuning needs a name.";
    case TuningNameVerdict::TooLong:
        return "A tuning's name may be at most " + std::to_string(kLongestTuningName) + " characters long.";
    case TuningNameVerdict::Taken:
        return "A saved tuning is already named \u201c" + check.name + "\u201d.";
    }
    // Reached only for a verdict value outside the four cases.
    return {};
}

std::string TuningText(std::span<const NoteIndex> notes)
{
    std::string text;
    for (NoteIndex n : notes) {
        if (!text.empty())
            text += ' ';
        text += FlatName(n);
    }
    return text;
}

// Tokens may be separated by any run of ASCII whitespace. With strings 6, "E A D G B E" gives six
// notes, while five or seven tokens, or any token ParseNoteName rejects, give nullopt.
std::optional<std::vector<NoteIndex>> ParseTuningText(std::string_view text, int strings)
{
    std::vector<NoteIndex> notes;
    text = Trimmed(text);
    while (!text.empty()) {
        std::size_t end = 0;
        while (end < text.size() && !IsSpace(text[end]))
            ++end;
        const auto note = ParseNoteName(text.substr(0, end));
        // Fails on an unreadable token, or as soon as a token would be one more than the strings
        // allow, without reading the rest.
        if (!note || static_cast<int>(notes.size()) == strings)
            return std::nullopt;
        notes.push_back(*note);
        text = Trimmed(text.substr(end));
    }
    if (static_cast<int>(notes.size()) != strings)
        return std::nullopt;
    return notes;
}

// Entries that fail either check are dropped without notice, and the kept ones stay in order. Only
// kept names enter the clash list, so of two entries named alike the first readable one wins, and
// a later entry may reuse the name of one dropped for bad notes.
std::vector<SavedTuning> ReadSavedTunings(std::span<const std::pair<std::string, std::string>> stored, int strings)
{
    std::vector<SavedTuning> tunings;
    std::vector<std::string> names;
    for (const auto& [name, text] : stored) {
        const TuningNameCheck check = CheckTuningName(name, names);
        const auto notes = ParseTuningText(text, strings);
        if (check.verdict != TuningNameVerdict::Fine || !notes)
            continue;
        names.push_back(check.name);
        tunings.push_back({check.name, *notes});
    }
    return tunings;
}

std::optional<std::size_t> FindSavedTuning(std::span<const SavedTuning> tunings, std::string_view name)
{
    for (std::size_t i = 0; i < tunings.size(); ++i)
        if (SameName(tunings[i].name, name))
            return i;
    return std::nullopt;
}

// Replaces the entry whose name matches, keeping its place in the list and taking the new name's
// letter case, or appends when none matches.
std::vector<SavedTuning> WithTuning(std::vector<SavedTuning> tunings, SavedTuning tuning)
{
    if (const auto at = FindSavedTuning(tunings, tuning.name))
        tunings[*at] = std::move(tuning);
    else
        tunings.push_back(std::move(tuning));
    return tunings;
}

// Any other entry whose name matches the new one is removed, so renaming onto an existing name
// overwrites it; an index past the end returns the list unchanged.
std::vector<SavedTuning> WithRenamed(std::vector<SavedTuning> tunings, std::size_t at, std::string name)
{
    if (at >= tunings.size())
        return tunings;
    // Walking downwards keeps the unvisited indices valid through each erase, and each erase
    // before at shifts it down: at 2 with a clash at 0 ends with the renamed entry at 1.
    for (std::size_t i = tunings.size(); i-- > 0;)
        if (i != at && SameName(tunings[i].name, name)) {
            tunings.erase(tunings.begin() + static_cast<std::ptrdiff_t>(i));
            if (i < at)
                --at;
        }
    tunings[at].name = std::move(name);
    return tunings;
}

// Returns the first stored tuning that equals current element by element and in length, or
// nullopt.
std::optional<std::size_t> MatchingTuning(std::span<const NoteIndex> current,
                                          std::span<const std::vector<NoteIndex>> tunings)
{
    for (std::size_t i = 0; i < tunings.size(); ++i)
        if (std::ranges::equal(tunings[i], current))
            return i;
    return std::nullopt;
}

}  // namespace fretloom::music
