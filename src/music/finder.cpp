#include "music/finder.h"

#include <algorithm>
#include <array>

#include "music/detection.h"
#include "music/notes.h"

namespace fretloom::music {

namespace {

// The catalogue's named entries grouped by their offsets, in catalogue order of each group's first
// entry; built once, since entries sharing offsets share every result.
struct OffsetGroup {
    NoteSet offsets;
    std::vector<ScaleIndex> scales;
};

const std::vector<OffsetGroup>& OffsetGroups()
{
    static const std::vector<OffsetGroup> groups = [] {
        std::vector<OffsetGroup> g;
        for (ScaleIndex i = kFirstNamedScale; i < kScaleCount; ++i) {
            const NoteSet offsets = Scale(i).offsets;
            auto it = std::find_if(g.begin(), g.end(), [&](const OffsetGroup& o) { return o.offsets == offsets; });
            if (it == g.end())
                g.push_back({offsets, {i}});
            else
                it->scales.push_back(i);
        }
        return g;
    }();
    return groups;
}

}  // namespace

std::vector<FinderRow> FindScales(NoteSet selection, NoteIndex tonic)
{
    std::vector<FinderRow> rows;
    if (selection.Empty())
        return rows;

    // Sorted as light candidates first, so that only the rows that stay are built, and built once.
    struct Candidate {
        std::uint32_t order;  // group, missing, root from the tonic, catalogue order
        std::uint16_t group;  // index into OffsetGroups()
        std::uint8_t root;
    };
    const auto& groups = OffsetGroups();
    std::vector<Candidate> candidates;
    candidates.reserve(static_cast<std::size_t>(kNoteCount) * groups.size());
    for (NoteIndex root = 0; root < kNoteCount; ++root) {
        for (std::size_t g = 0; g < groups.size(); ++g) {
            const NoteSet notes = groups[g].offsets.Transposed(root);
            const NoteSet outside = selection - notes;
            // A near miss holds all but one selected note, and at least one: otherwise a single
            // selected note would make every scale without it a near miss.
            if (outside.Count() > 1 || outside == selection)
                continue;
            const int missing = (notes - selection).Count();
            const FinderGroup kind = !outside.Empty() ? FinderGroup::NearMiss
                                     : missing == 0   ? FinderGroup::Exact
                                                      : FinderGroup::Containing;
            const auto order = static_cast<std::uint32_t>(
                (static_cast<int>(kind) << 24) | (missing << 16) | (Mod12(root - tonic) << 8) | groups[g].scales.front());
            candidates.push_back({order, static_cast<std::uint16_t>(g), static_cast<std::uint8_t>(root)});
        }
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.order < b.order; });

    rows.resize(candidates.size());
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const OffsetGroup& group = groups[candidates[i].group];
        FinderRow& row = rows[i];
        row.root = candidates[i].root;
        row.scales = group.scales;
        row.notes = group.offsets.Transposed(row.root);
        row.hits = selection & row.notes;
        row.missing = row.notes - selection;
        row.outside = selection - row.notes;
        row.percent = RoundPercent(row.hits.Count(), row.notes.Count());
        row.group = static_cast<FinderGroup>(candidates[i].order >> 24);
    }

    // Relatives share their notes; at most twelve rows share any one set, so one pass per row.
    std::vector<std::pair<std::uint16_t, int>> byNotes;
    byNotes.reserve(rows.size());
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
        byNotes.emplace_back(rows[static_cast<std::size_t>(i)].notes.Bits(), i);
    std::sort(byNotes.begin(), byNotes.end());
    for (std::size_t a = 0; a < byNotes.size();) {
        std::size_t b = a;
        while (b < byNotes.size() && byNotes[b].first == byNotes[a].first)
            ++b;
        for (std::size_t i = a; i < b; ++i) {
            auto& relatives = rows[static_cast<std::size_t>(byNotes[i].second)].relatives;
            relatives.reserve(b - a - 1);
            for (std::size_t j = a; j < b; ++j)
                if (i != j)
                    relatives.push_back(byNotes[j].second);
        }
        a = b;
    }
    return rows;
}

std::array<std::string, kFinderColumnCount> FinderCells(const std::vector<FinderRow>& rows, std::size_t i, bool sharp,
                                                        NameSystem system)
{
    const FinderRow& r = rows.at(i);
    std::array<std::string, kFinderColumnCount> c;
    c[0] = r.group == FinderGroup::Exact ? "Exact" : r.group == FinderGroup::Containing ? "Containing" : "Near miss";
    c[1] = NoteName(r.root, sharp, system);
    for (ScaleIndex s : r.scales)
        c[2] += (c[2].empty() ? "" : " / ") + std::string(Scale(s).listName);
    c[3] = NamesOf(r.notes, sharp, r.root, system);
    c[4] = NamesOf(r.missing, sharp, r.root, system);
    c[5] = NamesOf(r.outside, sharp, r.root, system);
    c[6] = std::to_string(r.percent) + "%";
    for (int j : r.relatives) {
        const FinderRow& other = rows.at(static_cast<std::size_t>(j));
        c[7] += (c[7].empty() ? "" : ", ") + std::string(NoteName(other.root, sharp, system)) + " " +
                std::string(Scale(other.scales.front()).listName);
    }
    return c;
}

}  // namespace fretloom::music
