#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "music/catalogue.h"
#include "music/notes.h"
#include "music/noteset.h"

// The Scale Finder: every root against every catalogue scale, for a selection of notes.
namespace fretloom::music {

enum class FinderGroup : std::uint8_t {
    Exact,       // nothing missing, nothing outside
    Containing,  // nothing outside, some notes missing
    NearMiss,    // exactly one selected note outside, and at least one inside
};

// One set of notes at one root, with every catalogue entry that names it.
struct FinderRow {
    FinderGroup group = FinderGroup::Exact;
    NoteIndex root = 0;
    std::vector<ScaleIndex> scales;  // catalogue order; the first names the row
    NoteSet notes;                   // the scale's notes at the root
    NoteSet hits;                    // selected notes the scale holds
    NoteSet missing;                 // the scale's notes not selected
    NoteSet outside;                 // selected notes the scale lacks
    int percent = 0;                 // hits of the scale's size, rounded as detection rounds
    std::vector<int> relatives;      // indexes of the rows with the same notes at other roots
    bool operator==(const FinderRow&) const = default;
};

// The rows for selection: exact, then containing, then near misses; within a group by fewest
// missing, then by root counted upwards from tonic, then by catalogue order. Empty for an empty
// selection.
std::vector<FinderRow> FindScales(NoteSet selection, NoteIndex tonic);

// Row i of rows as the finder's columns read it, the window's and the terminal's alike: group
// ("Exact", "Containing", "Near miss"), root, the scale's names joined by " / ", its notes, the
// missing and the outside notes (each named upwards from the root), the match ("71%"), and the rows
// with the same notes ("C Major (Ionian), D Dorian"). Notes are named in system.
inline constexpr std::size_t kFinderColumnCount = 8;
std::array<std::string, kFinderColumnCount> FinderCells(const std::vector<FinderRow>& rows, std::size_t i, bool sharp,
                                                        NameSystem system = NameSystem::Letters);

}  // namespace fretloom::music
