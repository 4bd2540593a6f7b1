#include "music/terminal.h"

#include <algorithm>
#include <array>
#include <vector>

#include "music/detection.h"
#include "music/notes.h"

namespace fretloom::music {

namespace {

constexpr int kCellWidth = 4;  // room for the longest name with its brackets: "[Ab]"

std::string Cell(std::string_view name, Mark mark, bool colour, bool faint)
{
    const char* open = mark == Mark::Selected ? "[" : mark == Mark::Tonic ? "<" : " ";
    const char* close = mark == Mark::Selected ? "]" : mark == Mark::Tonic ? ">" : " ";
    std::string cell = open + std::string(name) + close;
    cell.resize(kCellWidth, ' ');
    if (!colour || (mark == Mark::Plain && !faint))
        return cell;
    // Bold red and bold bright blue: the window's selected and tonic colours on a terminal. Outside
    // the fret window the same colours, faint instead of bold, as the window dims its markers.
    const std::string weight = faint ? "2" : "1";
    const std::string hue = mark == Mark::Selected ? ";31" : mark == Mark::Tonic ? ";94" : "";
    return "\x1b[" + weight + hue + "m" + cell + "\x1b[0m";
}

std::string FretNumber(int fret)
{
    const std::string number = std::to_string(fret);
    return "  " + std::string(2 - number.size(), ' ') + number + " ";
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
    using Cells = std::array<std::string, kFinderColumnCount>;
    const std::vector<FinderRow> rows = FindScales(selection, tonic);
    std::vector<Cells> table{{"Group", "Root", "Scale", "Notes", "Missing", "Outside", "Match %", "Same notes as"}};
    for (std::size_t i = 0; i < rows.size(); ++i)
        table.push_back(FinderCells(rows, i, sharp));
    std::array<std::size_t, kFinderColumnCount> width{};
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

std::string BoardText(const Tuning& strings, const NoteMarks& marks, bool sharp, bool colour,
                      const BoardView& view, std::optional<NoteIndex> reference)
{
    const bool labelled = view.labels != Labels::NoteNames && reference.has_value();
    std::string text = labelled ? LabelsCaption(view.labels, *reference, sharp) + '\n' : std::string();

    // The numbers stand over the names, in the columns the rows below use: a bar and a cell for
    // each fret, and one more bar at the nut.
    std::string numbers;
    if (view.leftHanded) {
        for (int fret = kLastFret; fret >= 1; --fret)
            numbers += FretNumber(fret);
        numbers += " " + FretNumber(0);
    } else {
        numbers = "  " + FretNumber(0) + " ";
        for (int fret = 1; fret <= kLastFret; ++fret)
            numbers += FretNumber(fret);
    }
    while (numbers.back() == ' ')
        numbers.pop_back();
    text += numbers + '\n';

    for (int row = 1; row <= kStringCount; ++row) {
        const int s = ViewRow(view, row);  // the rows trade places as the strings do
        const NoteIndex open = strings[static_cast<std::size_t>(s - 1)];
        const auto cell = [&](int fret) {
            const NoteIndex note = NoteAtFret(open, fret);
            const std::string_view label = labelled ? RelativeLabel(view.labels, note, *reference) : NoteName(note, sharp);
            return "|" + Cell(label, marks[static_cast<std::size_t>(note)], colour, !InFretWindow(view.fretWindow, fret));
        };
        if (view.leftHanded) {
            for (int fret = kLastFret; fret >= 1; --fret)
                text += cell(fret);
            text += "|" + cell(0) + "| " + std::to_string(s) + "\n";
        } else {
            text += std::to_string(s) + " " + cell(0) + "|";  // the nut
            for (int fret = 1; fret <= kLastFret; ++fret)
                text += cell(fret);
            text += "|\n";
        }
    }
    return text;
}

}  // namespace fretloom::music
