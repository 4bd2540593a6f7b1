#include "music/finder.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "music/detection.h"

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

    for (NoteIndex root = 0; root < kNoteCount; ++root) {
        for (const OffsetGroup& group : OffsetGroups()) {
            const NoteSet notes = group.offsets.Transposed(root);
            const NoteSet outside = selection - notes;
            // A near miss holds all but one selected note, and at least one: otherwise a single
            // selected note would make every scale without it a near miss.
            if (outside.Count() > 1 || outside == selection)
                continue;
            FinderRow row;
            row.root = root;
            row.scales = group.scales;
            row.notes = notes;
            row.hits = selection & notes;
            row.missing = notes - selection;
            row.outside = outside;
            row.percent = RoundPercent(row.hits.Count(), notes.Count());
            row.group = !outside.Empty()       ? FinderGroup::NearMiss
                        : row.missing.Empty() ? FinderGroup::Exact
                                              : FinderGroup::Containing;
            rows.push_back(std::move(row));
        }
    }

    const auto key = [tonic](const FinderRow& r) {
        return std::make_tuple(r.group, r.missing.Count(), Mod12(r.root - tonic), r.scales.front());
    };
    std::sort(rows.begin(), rows.end(), [&](const FinderRow& a, const FinderRow& b) { return key(a) < key(b); });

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
        for (std::size_t i = a; i < b; ++i)
            for (std::size_t j = a; j < b; ++j)
                if (i != j)
                    rows[static_cast<std::size_t>(byNotes[i].second)].relatives.push_back(byNotes[j].second);
        a = b;
    }
    return rows;
}

}  // namespace fretloom::music
