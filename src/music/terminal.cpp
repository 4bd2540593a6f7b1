#include "music/terminal.h"

#include <algorithm>
#include <array>
#include <vector>

#include "music/detection.h"
#include "music/notes.h"

namespace fretloom::music {

namespace {

constexpr int kCellWidth = 4;  // room for the longest name with its brackets: "[Ab]"

std::string Cell(std::string_view name, Mark mark, bool colour)
{
    const char* open = mark == Mark::Selected ? "[" : mark == Mark::Tonic ? "<" : " ";
    const char* close = mark == Mark::Selected ? "]" : mark == Mark::Tonic ? ">" : " ";
    std::string cell = open + std::string(name) + close;
    cell.resize(kCellWidth, ' ');
    if (!colour || mark == Mark::Plain)
        return cell;
    // Bold red and bold bright blue: the window's selected and tonic colours on a terminal.
    return (mark == Mark::Selected ? "\x1b[1;31m" : "\x1b[1;94m") + cell + "\x1b[0m";
}

}  // namespace

std::string DetectionText(NoteSet selected, NoteIndex tonic)
{
    const Detection d = DetectScales(selected.Transposed(-tonic));
    std::string text(OutcomeCaption(d));
    text += '\n';
    for (const ReportRow& row : d.rows)
        text += ReportLine(Scale(row.scale).reportName, row.match.hits, row.match.missing, row.match.percent) + '\n';
    return text;
}

std::string FinderText(NoteSet selection, NoteIndex tonic, bool sharp)
{
    using Cells = std::array<std::string, 8>;
    const std::vector<FinderRow> rows = FindScales(selection, tonic);
    std::vector<Cells> table{{"Group", "Root", "Scale", "Notes", "Missing", "Outside", "Match %", "Same notes as"}};
    for (const FinderRow& r : rows) {
        Cells c;
        c[0] = r.group == FinderGroup::Exact ? "Exact" : r.group == FinderGroup::Containing ? "Containing" : "Near miss";
        c[1] = NoteName(r.root, sharp);
        for (ScaleIndex i : r.scales)
            c[2] += (c[2].empty() ? "" : " / ") + std::string(Scale(i).listName);
        c[3] = NamesOf(r.notes, sharp, r.root);
        c[4] = NamesOf(r.missing, sharp, r.root);
        c[5] = NamesOf(r.outside, sharp, r.root);
        c[6] = std::to_string(r.percent) + "%";
        for (int j : r.relatives) {
            const FinderRow& other = rows[static_cast<std::size_t>(j)];
            c[7] += (c[7].empty() ? "" : ", ") + std::string(NoteName(other.root, sharp)) + " " +
                    std::string(Scale(other.scales.front()).listName);
        }
        table.push_back(std::move(c));
    }
    std::array<std::size_t, 8> width{};
    for (const Cells& c : table)
        for (std::size_t k = 0; k < c.size(); ++k)
            width[k] = std::max(width[k], c[k].size());
    std::string text;
    for (const Cells& c : table) {
        std::string line;
        for (std::size_t k = 0; k < c.size(); ++k)
            line += c[k] + std::string(width[k] - c[k].size() + 2, ' ');
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        text += line + '\n';
    }
    return text;
}

std::string BoardText(const Tuning& strings, const NoteMarks& marks, bool sharp, bool colour)
{
    // The numbers stand over the names, in the columns the rows below use.
    std::string text = "  ";
    for (int fret = 0; fret <= kLastFret; ++fret) {
        const std::string number = std::to_string(fret);
        text += "  " + std::string(2 - number.size(), ' ') + number + " ";
        if (fret == 0)
            text += " ";
    }
    while (text.back() == ' ')
        text.pop_back();
    text += '\n';

    for (int s = 1; s <= kStringCount; ++s) {
        const NoteIndex open = strings[static_cast<std::size_t>(s - 1)];
        text += std::to_string(s) + " ";
        for (int fret = 0; fret <= kLastFret; ++fret) {
            const NoteIndex note = NoteAtFret(open, fret);
            text += "|";
            text += Cell(NoteName(note, sharp), marks[static_cast<std::size_t>(note)], colour);
            if (fret == 0)
                text += "|";  // the nut
        }
        text += "|\n";
    }
    return text;
}

}  // namespace fretloom::music
