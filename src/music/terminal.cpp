/*
 * Renders the music model as plain terminal text: a detection report, the scale finder table, a
 * fretboard diagram and position panels. Widths are counted in UTF-8 code points, so padded
 * columns line up when names use ♯ and ♭. When colour is asked for, it is added as ANSI escape
 * codes around cells that are already padded. The board and the position panels share Cell and
 * FretNumber, so both follow one layout: a bar before each fret's cell and an extra bar after the
 * nut.
 */
#include "music/terminal.h"

#include <algorithm>
#include <array>
#include <vector>

#include "music/detection.h"
#include "music/notes.h"

namespace fretloom::music {

namespace {

constexpr std::size_t kFewestCellColumns = 4;  // room for a letter name with its brackets: "[Ab]"

// The columns text takes on a terminal: one for each character, so ♯ and ♭ count one, not three.
std::size_t Columns(std::string_view text)
{
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u; }));
}

// text followed by spaces up to width columns.
std::string Padded(std::string text, std::size_t width)
{
    // Text that is already as wide as width or wider is returned unchanged.
    const std::size_t columns = Columns(text);
    return columns < width ? text + std::string(width - columns, ' ') : text;
}

std::string Cell(std::string_view name, Mark mark, bool colour, bool faint, std::size_t width)
{
    // Selected notes are bracketed [..], tonics <..>, and plain notes padded with a space on each
    // side, so every cell keeps the same width.
    const char* open = mark == Mark::Selected ? "[" : mark == Mark::Tonic ? "<" : " ";
    const char* close = mark == Mark::Selected ? "]" : mark == Mark::Tonic ? ">" : " ";
    const std::string cell = Padded(open + std::string(name) + close, width);
    // Plain cells inside the fret window stay uncoloured; plain cells outside it get only the
    // faint weight, with no hue.
    if (!colour || (mark == Mark::Plain && !faint))
        return cell;
    // Bold red and bold bright blue: the window's selected and tonic colours on a terminal. Outside
    // the fret window the same colours, faint instead of bold, as the window dims its markers.
    const std::string weight = faint ? "2" : "1";
    const std::string hue = mark == Mark::Selected ? ";31" : mark == Mark::Tonic ? ";94" : "";
    // The codes wrap the padded cell, so the padding counts only visible characters, and the
    // closing reset code ends the styling after each cell.
    return "\x1b[" + weight + hue + "m" + cell + "\x1b[0m";
}

// A fret's number over the second and third columns of its cell, the bar before the cell included.
std::string FretNumber(int fret, std::size_t width)
{
    const std::string number = std::to_string(fret);
    // Two leading columns, the number right-aligned in two, and width - 3 more make width + 1
    // columns, one bar plus one cell: with width 4, fret 7 gives "   7 ". Only frets of one or two
    // digits fit this layout.
    return "  " + std::string(2 - number.size(), ' ') + number + std::string(width - 3, ' ');
}

}  // namespace

// Shifts the selection so the tonic becomes offset 0 before detecting; the caption comes first,
// then one ReportLine per report row, each line ending in a newline.
std::string DetectionText(NoteSet selected, NoteIndex tonic)
{
    const Detection d = DetectScales(selected.Transposed(-tonic));
    std::string text(OutcomeCaption(d));
    text += '\n';
    for (const ReportRow& row : d.rows)
        text += ReportLine(Scale(row.scale).reportName, row.match.hits, row.match.missing, row.match.percent) + '\n';
    return text;
}

// Lays the finder rows out as a table under a header row, with each column padded to a common
// width.
std::string FinderText(NoteSet selection, NoteIndex tonic, bool sharp, NameSystem system)
{
    using Cells = std::array<std::string, kFinderColumnCount>;
    const std::vector<FinderRow> rows = FindScales(selection, tonic);
    std::vector<Cells> table{{"Group", "Root", "Scale", "Notes", "Missing", "Outside", "Match %", "Same notes as"}};
    for (std::size_t i = 0; i < rows.size(); ++i)
        table.push_back(FinderCells(rows, i, sharp, system));
    // Each column is as wide as its widest cell in code points, header included, plus two spaces
    // of gap.
    std::array<std::size_t, kFinderColumnCount> width{};
    for (const Cells& c : table)
        for (std::size_t k = 0; k < c.size(); ++k)
            width[k] = std::max(width[k], Columns(c[k]));
    std::string text;
    for (const Cells& c : table) {
        std::string line;
        for (std::size_t k = 0; k < c.size(); ++k)
            line += Padded(c[k], width[k] + 2);
        // Trailing padding is trimmed from each line.
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        text += line + '\n';
    }
    return text;
}

std::string BoardText(std::span<const NoteIndex> strings, const NoteMarks& marks, bool sharp, bool colour,
                      const BoardView& view, std::optional<NoteIndex> reference, NameSystem system)
{
    // Relative labels need a reference note; without one, note names are shown whatever
    // view.labels says, and no caption line is written.
    const bool labelled = view.labels != Labels::NoteNames && reference.has_value();
    std::string text = labelled ? LabelsCaption(view.labels, *reference, sharp, system) + '\n' : std::string();
    const auto label = [&](NoteIndex note) {
        return labelled ? RelativeLabel(view.labels, note, *reference) : NoteName(note, sharp, system);
    };
    // Every cell as wide as the longest label the board could show, so the columns stay straight.
    std::size_t width = kFewestCellColumns;
    // The + 2 leaves room for the brackets, so a three-column label makes every cell five wide.
    for (NoteIndex n = 0; n < kNoteCount; ++n)
        width = std::max(width, Columns(label(n)) + 2);

    // The numbers stand over the names, in the columns the rows below use: a bar and a cell for
    // each fret, and one more bar at the nut.
    std::string numbers;
    // Left-handed, the frets run from the last down to 1, then a space for the doubled nut bar,
    // then fret 0. Right-handed, two columns for the string number and its space come first.
    if (view.leftHanded) {
        for (int fret = kLastFret; fret >= 1; --fret)
            numbers += FretNumber(fret, width);
        numbers += " " + FretNumber(0, width);
    } else {
        numbers = "  " + FretNumber(0, width) + " ";
        for (int fret = 1; fret <= kLastFret; ++fret)
            numbers += FretNumber(fret, width);
    }
    // Trailing spaces are trimmed; the line always holds at least one fret number.
    while (numbers.back() == ' ')
        numbers.pop_back();
    text += numbers + '\n';

    const int count = static_cast<int>(strings.size());
    for (int row = 1; row <= count; ++row) {
        const int s = ViewRow(view, row, count);  // the rows trade places as the strings do
        // Strings are numbered from 1, so string s sits at index s - 1.
        const NoteIndex open = strings[static_cast<std::size_t>(s - 1)];
        const auto cell = [&](int fret) {
            const NoteIndex note = NoteAtFret(open, fret);
            // The mark is looked up by the note the fret sounds, so every fret of a marked note
            // shows as marked; Dimmed decides whether the cell is drawn faint.
            return "|" + Cell(label(note), marks[static_cast<std::size_t>(note)], colour,
                              Dimmed(view, s, fret, note), width);
        };
        // Left-handed rows end with the nut's double bar and the string number on the right;
        // right-handed rows start with the number, and the nut is the bar after cell 0.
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

namespace {

// Writes counts one to five as words and any other count as digits.
std::string CountText(int count)
{
    static constexpr std::array<std::string_view, 5> kWords = {"One", "Two", "Three", "Four", "Five"};
    return count >= 1 && count <= 5 ? std::string(kWords[static_cast<std::size_t>(count - 1)]) : std::to_string(count);
}

}  // namespace

// Prints a heading with the pattern's frets, then two panels side by side over those frets: the
// held notes' names and the fingers that hold them.
std::string PositionText(std::span<const NoteIndex> strings, NoteIndex key, const Position& position, bool sharp,
                         bool colour)
{
    std::string text = position.name;
    // Only CAGED positions, whose form is a letter, are prefixed with their number.
    if (position.form != 0)
        text = "Position " + std::to_string(position.number) + ": " + text;
    text += ", ";
    text += position.first == position.last ? "fret " + std::to_string(position.first)
                                            : "frets " + std::to_string(position.first) + "-" + std::to_string(position.last);
    // A pattern that does not fit the neck is cut at the nut when it starts at fret 0 and at the
    // last fret otherwise.
    if (!position.whole)
        text += position.first == 0 ? ", cut short by the nut" : ", cut short by the last fret";
    text += '\n';

    // Cells fit the longest note name plus its brackets, as on the board.
    std::size_t width = kFewestCellColumns;
    for (NoteIndex n = 0; n < kNoteCount; ++n)
        width = std::max(width, Columns(NoteName(n, sharp)) + 2);
    constexpr std::size_t kFingerWidth = 3;
    // Finds the note the position holds on that string and fret, or null.
    const auto held = [&position](int string, int fret) -> const PositionNote* {
        for (const PositionNote& n : position.notes)
            if (n.string == string && n.fret == fret)
                return &n;
        return nullptr;
    };
    // A panel of cells in the board's columns: a bar before each fret, one more after the nut.
    const auto panel = [&position](auto cell, auto number, int row) {
        std::string line;
        for (int fret = position.first; fret <= position.last; ++fret) {
            // Row 0 is the fret-number row; the other rows are strings.
            line += "|" + (row == 0 ? number(fret) : cell(row, fret));
            if (fret == 0)
                line += "|";
        }
        return line + "|";
    };
    const auto nameCell = [&](int string, int fret) {
        const NoteIndex note = NoteAtFret(strings[static_cast<std::size_t>(string - 1)], fret);
        if (!held(string, fret))
            return std::string(width, ' ');
        // The key note is marked as tonic and every other held note as selected; unheld frets are
        // blank at full cell width.
        return Cell(NoteName(note, sharp), note == key ? Mark::Tonic : Mark::Selected, colour, false, width);
    };
    const auto fingerCell = [&](int string, int fret) {
        const PositionNote* n = held(string, fret);
        // Each finger number is centred in three columns.
        return n ? " " + std::to_string(n->finger) + " " : std::string(kFingerWidth, ' ');
    };
    const int count = static_cast<int>(strings.size());
    for (int row = 0; row <= count; ++row) {
        // substr(1) drops FretNumber's bar column, since panel writes its own bar.
        std::string names = panel(nameCell, [width](int fret) { return FretNumber(fret, width).substr(1); }, row);
        // A finger under the units of its fret's number.
        std::string fingers = panel(fingerCell, [](int fret) {
            const std::string number = std::to_string(fret);
            // Right-aligned in two columns plus a space, three in all like a finger cell, so the
            // units digit sits above the finger: " 5 ", "12 ".
            return (number.size() == 1 ? " " + number : number) + " ";
        }, row);
        std::string line;
        if (row == 0) {
            // The numbers stand over the cells, the bars' places blank.
            for (char& c : names)
                c = c == '|' ? ' ' : c;
            for (char& c : fingers)
                c = c == '|' ? ' ' : c;
            // Both panels get the two-column prefix the string rows use and are separated by four
            // spaces.
            line = "  " + names + "    " + "  " + fingers;
        } else {
            // The string number labels both panels; the two-column prefix fits one-digit string
            // numbers.
            line = std::to_string(row) + " " + names + "    " + std::to_string(row) + " " + fingers;
        }
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        text += line + '\n';
    }
    return text;
}

// Writes a one-line summary of the search by position system, then each position's panels.
std::string PositionsText(std::span<const NoteIndex> strings, NoteIndex key, const PositionSearch& search,
                          const PositionOptions& options, bool sharp, bool colour)
{
    const std::string numbered = options.numbering == PositionNumbering::FromTonic ? "numbered from the tonic"
                                                                                   : "numbered from the lowest fret";
    std::string text;
    switch (options.system) {
    case PositionSystem::NotesPerString:
        text = CountText(search.notesPerString) + (search.notesPerString == 1 ? " note" : " notes") + " per string, " +
               std::to_string(search.patterns) + " patterns " + numbered + "\n";
        break;
    case PositionSystem::Caged:
        text = "CAGED boxes, " + std::to_string(search.patterns) + " patterns " + numbered + "\n";
        break;
    case PositionSystem::Span:
        // A span is four frets plus the stretch setting.
        text = "Spans of " + std::to_string(4 + options.stretch) + " frets, numbered by the index finger's fret\n";
        break;
    }
    // A blank line goes before every position.
    for (const Position& p : search.positions)
        text += "\n" + PositionText(strings, key, p, sharp, colour);
    return text;
}

}  // namespace fretloom::music
