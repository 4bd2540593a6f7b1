/*
 * Turns chord names, the chords of a key, shape searches and progressions into plain text: tables
 * and small fret diagrams drawn in characters. Each public function first gathers rows of cells or
 * blocks of lines from the chord library, then Columns lines the rows up in padded columns and
 * SideBySide sets diagram blocks from ShapeDiagram next to each other. Widths are counted in
 * characters, not bytes, and every output line loses its trailing spaces.
 */
#include "music/chordtext.h"

#include <algorithm>
#include <vector>

#include "music/notes.h"

namespace fretloom::music {

namespace {

using Row = std::vector<std::string>;

// The columns text takes: characters, not bytes, so that ° and ø line up.
std::size_t Width(const std::string& s)
{
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so a character of any
    // length counts once: "C°" is three bytes but width 2.
    return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Rows in columns two spaces apart, each line without trailing spaces.
std::string Columns(const std::vector<Row>& rows)
{
    const auto width = Width;
    std::vector<std::size_t> widths;
    for (const Row& r : rows)
        for (std::size_t k = 0; k < r.size(); ++k) {
            // Rows may differ in length; the column count grows to the longest row, and each width
            // is the widest cell in that column over all rows.
            widths.resize(std::max(widths.size(), r.size()));
            widths[k] = std::max(widths[k], width(r[k]));
        }
    std::string text;
    for (const Row& r : rows) {
        std::string line;
        for (std::size_t k = 0; k < r.size(); ++k)
            line += r[k] + std::string(widths[k] - width(r[k]) + 2, ' ');
        // Drops the padding after the last cell, and with it any spaces that cell itself ends in.
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        text += line + '\n';
    }
    return text;
}

std::string SymbolOf(const KeyChord& c, const ChordSpelling& inKey)
{
    // Builds a root-position chord (the root is also the bass) just for its symbol; a chord
    // without a known type shows "?".
    return c.type ? ChordSymbol({c.root, *c.type, c.root}, inKey) : std::string("?");
}

std::string NotesOf(const KeyChord& c, const ChordSpelling& inKey)
{
    if (c.type)
        return ChordNoteNames({{c.root, *c.type, c.root}, {}}, inKey);
    std::vector<SpelledNote> notes;
    // Without a type, walks the twelve semitones up from the root, so notes come out in rising
    // order, each spelled in the key; the spelling must carry a key, as KeyChordsText's does.
    for (int above = 0; above < kNoteCount; ++above)
        if (c.notes.Contains(c.root + above))
            notes.push_back(SpellInKey(c.root + above, *inKey.key));
    return SpelledNames(notes);
}

std::string Joined(const std::vector<KeyChord>& chords, const ChordSpelling& inKey)
{
    std::string text;
    for (const KeyChord& c : chords)
        text += (text.empty() ? "" : " ") + SymbolOf(c, inKey);
    // An empty list gives "-" so that its cell is not blank.
    return text.empty() ? "-" : text;
}

// Blocks of lines side by side, perRow to a row, three spaces apart; a blank line between rows.
std::string SideBySide(const std::vector<std::vector<std::string>>& blocks, int perRow)
{
    std::string text;
    // Takes the blocks perRow at a time; perRow must be at least 1, since 0 would never move start
    // forward.
    for (std::size_t start = 0; start < blocks.size(); start += static_cast<std::size_t>(perRow)) {
        const std::size_t end = std::min(blocks.size(), start + static_cast<std::size_t>(perRow));
        // The tallest block sets the group's height; shorter blocks are padded with empty lines
        // below (see piece).
        std::size_t height = 0;
        for (std::size_t i = start; i < end; ++i)
            height = std::max(height, blocks[i].size());
        for (std::size_t l = 0; l < height; ++l) {
            std::string row;
            for (std::size_t i = start; i < end; ++i) {
                // Each block is as wide as its widest line, so its lines stay in one column across
                // the whole group.
                std::size_t width = 0;
                for (const std::string& b : blocks[i])
                    width = std::max(width, Width(b));
                const std::string piece = l < blocks[i].size() ? blocks[i][l] : std::string();
                row += piece + std::string(width - Width(piece) + 3, ' ');
            }
            while (!row.empty() && row.back() == ' ')
                row.pop_back();
            text += row + "\n";
        }
        // A blank line only separates groups and is not added after the last one.
        if (end < blocks.size())
            text += "\n";
    }
    return text;
}

}  // namespace

std::string NoChordNameText(NoteSet notes, bool sharp) { return "No chord name for " + NamesOf(notes, sharp) + "\n"; }

std::string ChordNamesText(NoteSet notes, std::optional<NoteIndex> bass, const ChordSpelling& spelling)
{
    const std::vector<ChordReading> readings = NameChord(notes, bass);
    if (readings.empty())
        return NoChordNameText(bass ? notes.With(*bass) : notes, spelling.sharp);
    std::vector<Row> rows;
    for (const ChordReading& r : readings) {
        ReadingText t = FormatReading(r, spelling);
        // Five cells per reading; the last says what is left out, and stays empty when nothing is.
        rows.push_back({std::move(t.symbol), std::move(t.name), std::move(t.formula), std::move(t.notes),
                        t.leftOut.empty() ? std::string() : "leaves out " + t.leftOut});
    }
    return Columns(rows);
}

std::string KeyChordsText(const SpelledKey& key)
{
    const std::vector<DegreeChords> degrees = ChordsOfScale(key.tonic.Note(), key.scale);
    const ChordSpelling inKey{key, false, std::nullopt};  // every name as the key writes it
    std::vector<Row> rows;
    // For scales built in thirds, each degree gets one row with its first triad and first seventh,
    // so both lists must be non-empty; other scales list every triad and seventh of a degree
    // joined by spaces.
    if (StacksThirds(key.scale)) {
        rows.push_back({"Numeral", "Triad", "Notes", "Numeral", "Seventh", "Notes"});
        for (const DegreeChords& d : degrees) {
            const KeyChord& t = d.triads.front();
            const KeyChord& s = d.sevenths.front();
            rows.push_back({t.numeral, SymbolOf(t, inKey), NotesOf(t, inKey), s.numeral, SymbolOf(s, inKey),
                            NotesOf(s, inKey)});
        }
    } else {
        rows.push_back({"Degree", "Root", "Triads", "Sevenths"});
        for (const DegreeChords& d : degrees)
            rows.push_back({d.degree, SpelledName(SpellInKey(d.root, key)), Joined(d.triads, inKey),
                            Joined(d.sevenths, inKey)});
    }
    return Columns(rows);
}

std::vector<std::string> ShapeDiagram(const ChordShape& shape, int maxStretch)
{
    const int highest = *std::max_element(shape.frets.begin(), shape.frets.end());
    // If the highest fret fits in maxStretch frets from the nut, the diagram starts at fret 1 and
    // draws the nut; otherwise it starts at the shape's position. With maxStretch 4, frets up to 3
    // give top 1; frets 5 to 8 at position 5 give top 5.
    const int top = highest <= maxStretch ? 1 : shape.position;  // open chords show the nut
    // At least maxStretch rows, more when the shape reaches past them.
    const int rows = std::max(maxStretch, highest - top + 1);
    // The lowest string on the left: the last of the frets.
    const auto line = [&shape](auto cell) {
        std::string text;
        for (auto f = shape.frets.rbegin(); f != shape.frets.rend(); ++f)
            text += (text.empty() ? "" : " ") + std::string(1, cell(*f));
        return text;
    };
    // The first line is the compact fret text and the second marks muted strings x and open ones
    // o.
    std::vector<std::string> lines{CompactFrets(shape.frets)};
    lines.push_back(line([](int f) { return f == kMuted ? 'x' : f == 0 ? 'o' : ' '; }));
    // Matches the width of a line: six strings give 6 characters and 5 spaces, 11 in all.
    const std::size_t width = 2 * shape.frets.size() - 1;
    lines.push_back(std::string(width, top == 1 ? '=' : '-'));
    for (int fret = top; fret < top + rows; ++fret) {
        std::string row = line([fret](int f) { return f == fret ? '*' : '|'; });
        // The starting fret number is written beside the first row only when the nut is not drawn.
        if (fret == top && top > 1)
            row += "  " + std::to_string(top);
        lines.push_back(row);
    }
    // Fretted strings leave a space in the open and muted line, so lines can end in spaces.
    for (std::string& l : lines)
        while (!l.empty() && l.back() == ' ')
            l.pop_back();
    return lines;
}

std::string ShapesText(const Chord& chord, const ShapeSearch& search, const ChordSpelling& spelling, int perRow)
{
    const ChordType& type = ChordTypeAt(chord.type);
    const ChordReading whole{chord, {}};
    ChordSpelling fixed = spelling;
    // Fixes the root's spelling once, so the symbol and the note names spell it alike.
    fixed.root = RootSpelling(chord, spelling);
    std::string text =
        ChordSymbol(chord, fixed) + " (" + std::string(type.name) + "): " + ChordNoteNames(whole, fixed);
    if (!type.optional.Empty())
        text += ", may leave out " + LeftOutText({chord, type.optional});
    text += "\n";
    for (const ShapeGroup& g : search.groups) {
        text += "\n" + g.name;
        // Only groups with a nonzero form show frets: a range when it spans more than one fret
        // (first 3, last 5 gives ", frets 3-5"), else the single fret.
        if (g.form != 0 && g.last > g.first)
            text += ", frets " + std::to_string(g.first) + "-" + std::to_string(g.last);
        else if (g.form != 0)
            text += ", fret " + std::to_string(g.first);
        text += "\n";
        std::vector<std::vector<std::string>> blocks;
        for (const ChordShape& shape : g.shapes)
            blocks.push_back(ShapeDiagram(shape));
        text += SideBySide(blocks, perRow);
    }
    return text;
}

std::string ProgressionText(std::span<const ProgressionChord> chords, const Voicing& voicing, bool sharp, int perRow)
{
    std::vector<Row> rows{{"Numeral", "Chord", "Notes", "Shape", "Moves"}};
    std::vector<std::vector<std::string>> blocks;
    // Stops at the shorter of the chords and the voicing.
    for (std::size_t i = 0; i < chords.size() && i < voicing.chords.size(); ++i) {
        const ProgressionChord& c = chords[i];
        const VoicedChord& v = voicing.chords[i];
        const std::string symbol = ChordSymbol(c.chord, sharp);
        // The first chord has nothing to move from, so its Moves cell stays empty; the extra sixth
        // cell flags chords outside the scale.
        rows.push_back({c.numeral, symbol, ChordNoteNames({c.chord, {}}, sharp), CompactFrets(v.shape.frets),
                        i == 0 ? std::string() : std::to_string(v.movement), c.inScale ? "" : "not in the scale"});
        std::vector<std::string> block = ShapeDiagram(v.shape);
        // Each diagram is headed by its numeral and symbol.
        block.insert(block.begin(), c.numeral + " " + symbol);
        blocks.push_back(std::move(block));
    }
    return Columns(rows) + "\n" + SideBySide(blocks, perRow);
}

}  // namespace fretloom::music
