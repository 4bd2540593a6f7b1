/*
 * Checks the instrument catalogue, the pitch rules built on it, and the board drawn as terminal
 * text. The tuning table is tied to the catalogue by a count, so adding a tuning to Instruments()
 * without a row fails the test. The six-string rules serve as the reference that the designed
 * guitar must match, and the pitch tests walk every string, note and fret. The BoardText tests
 * read the drawing back through Lines, CellsOf and Trimmed, which ExpectBoard combines to find
 * each fret's cell under its number.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "music/colouring.h"
#include "music/instruments.h"
#include "music/names.h"
#include "music/pitch.h"
#include "music/terminal.h"
#include "music/tunings.h"

using namespace fretloom::music;

namespace {

// Joins the names with single spaces, always spelled with sharps, so the table must write D#4 and
// never Eb4. An empty vector gives an empty string.
std::string PitchNames(const std::vector<int>& pitches)
{
    std::string names;
    for (int p : pitches)
        names += (names.empty() ? "" : " ") + PitchName(p, true);
    return names;
}

std::vector<int> PitchesOf(const InstrumentTuning& t) { return {t.pitches.begin(), t.pitches.end()}; }

// Every instrument's every tuning as a musician writes it, string 1 first, and where it starts.
TEST(Instruments, EveryTuningSoundsInItsOctaves)
{
    struct Row { const char* id; const char* name; int program; const char* preset; const char* pitches; bool start; };
    const Row rows[] = {
        {"guitar6", "Guitar, 6 strings", 25, "Standard", "E4 B3 G3 D3 A2 E2", false},
        {"guitar6", "Guitar, 6 strings", 25, "Down One-Half Step", "D#4 A#3 F#3 C#3 G#2 D#2", false},
        {"guitar6", "Guitar, 6 strings", 25, "Down One Step", "D4 A3 F3 C3 G2 D2", true},
        {"guitar6", "Guitar, 6 strings", 25, "Dropped D", "E4 B3 G3 D3 A2 D2", false},
        {"guitar6", "Guitar, 6 strings", 25, "DADGAD", "D4 A3 G3 D3 A2 D2", false},
        {"guitar6", "Guitar, 6 strings", 25, "Open G", "D4 B3 G3 D3 G2 D2", false},
        {"guitar6", "Guitar, 6 strings", 25, "Open D", "D4 A3 F#3 D3 A2 D2", false},
        {"guitar6", "Guitar, 6 strings", 25, "Open E", "E4 B3 G#3 E3 B2 E2", false},
        {"guitar6", "Guitar, 6 strings", 25, "Drop C", "D4 A3 F3 C3 G2 C2", false},
        {"guitar7", "Guitar, 7 strings", 27, "Standard", "E4 B3 G3 D3 A2 E2 B1", true},
        {"guitar7", "Guitar, 7 strings", 27, "Drop A", "E4 B3 G3 D3 A2 E2 A1", false},
        {"guitar8", "Guitar, 8 strings", 27, "Standard", "E4 B3 G3 D3 A2 E2 B1 F#1", true},
        {"guitar8", "Guitar, 8 strings", 27, "Drop E", "E4 B3 G3 D3 A2 E2 B1 E1", false},
        {"bass4", "Bass, 4 strings", 33, "Standard", "G2 D2 A1 E1", true},
        {"bass4", "Bass, 4 strings", 33, "Drop D", "G2 D2 A1 D1", false},
        {"bass5", "Bass, 5 strings", 33, "Standard", "G2 D2 A1 E1 B0", true},
        {"bass6", "Bass, 6 strings", 33, "Standard", "C3 G2 D2 A1 E1 B0", true},
        {"ukulele", "Ukulele", 24, "Standard", "A4 E4 C4 G4", true},
        {"ukulele", "Ukulele", 24, "D Tuning", "B4 F#4 D4 A4", false},
        {"ukulele-low-g", "Ukulele, low G", 24, "Low G", "A4 E4 C4 G3", true},
        {"baritone-ukulele", "Baritone ukulele", 24, "Standard", "E4 B3 G3 D3", true},
        {"mandolin", "Mandolin", 25, "Standard", "E5 A4 D4 G3", true},
    };
    // The presets and morePresets of every instrument are counted. Their total must equal the
    // number of rows, so a tuning missing from the table is caught.
    std::size_t tunings = 0;
    for (const Instrument& i : Instruments())
        tunings += i.presets.size() + i.morePresets.size();
    EXPECT_EQ(tunings, std::size(rows)) << "a tuning the table lacks";

    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.id) + ", " + row.preset);
        const Instrument* i = FindInstrument(row.id);
        ASSERT_NE(i, nullptr);
        EXPECT_EQ(i->name, row.name);
        EXPECT_EQ(i->program, row.program);
        const InstrumentTuning* t = FindPreset(*i, row.preset);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(PitchNames(PitchesOf(*t)), row.pitches);
        // This compares addresses: Start() must return the very element FindPreset found, and must
        // do so only on the row marked start.
        EXPECT_EQ(&i->Start() == t, row.start);
        // Tuned to the preset's notes, every string sounds the preset's pitch: the retuning rule
        // and the table agree.
        const std::vector<NoteIndex> notes = NotesOf(*t);
        ASSERT_EQ(static_cast<int>(notes.size()), i->Strings());
        // Retuning a string to its preset note through OpenPitch must land exactly on the table's
        // pitch. A wrong octave choice would fail here.
        for (int s = 1; s <= i->Strings(); ++s)
            EXPECT_EQ(OpenPitch(*i, s, notes[static_cast<std::size_t>(s - 1)]), t->pitches[static_cast<std::size_t>(s - 1)])
                << "string " << s;
    }
    // The five-string bass's fifth string is B0. Its frequency must lie within 0.005 of 30.87.
    EXPECT_NEAR(Frequency(StandardOpenPitch(*FindInstrument("bass5"), 5)), 30.87, 0.005) << "the bass's low B";
}

TEST(Instruments, LookUpByIdAndPresetByName)
{
    std::vector<std::string> ids;
    for (const Instrument& i : Instruments())
        ids.emplace_back(i.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"guitar6", "guitar7", "guitar8", "bass4", "bass5", "bass6", "ukulele",
                                             "ukulele-low-g", "baritone-ukulele", "mandolin"}));
    // Lookup ignores case: "BASS5" finds element 4. The designed guitar is the same object as the
    // "guitar6" entry, not a copy.
    EXPECT_EQ(FindInstrument("BASS5"), &Instruments()[4]);
    EXPECT_EQ(FindInstrument("guitar6"), &DesignedGuitar());
    // Only a whole id matches. "guitar" is a prefix of "guitar6", and "bass 4" adds a space, yet
    // both find nothing.
    for (const char* unknown : {"", "guitar", "guitar9", "bass 4", "banjo"})
        EXPECT_EQ(FindInstrument(unknown), nullptr) << unknown;

    const Instrument& guitar = DesignedGuitar();
    // Preset lookup ignores case and searches both presets and morePresets. It stays within one
    // instrument, so the bass has no "Open G" even though the guitar does.
    EXPECT_EQ(FindPreset(guitar, "open g"), &guitar.morePresets[1]);
    EXPECT_EQ(FindPreset(guitar, "DROPPED D"), &guitar.presets[3]);
    EXPECT_EQ(FindPreset(guitar, "Custom Tuning"), nullptr) << "changes nothing, so it is no tuning";
    EXPECT_EQ(FindPreset(*FindInstrument("bass4"), "Open G"), nullptr) << "another instrument's preset";
    EXPECT_EQ(FindPreset(*FindInstrument("bass4"), "drop d")->name, "Drop D");

    // Of 0 to 10, only the counts 4 through 8 are accepted as string counts.
    for (int count = 0; count <= 10; ++count)
        EXPECT_EQ(IsStringCount(count), count >= 4 && count <= 8) << count;
}

// The designed guitar is the window's: its preset list is the designed one in order, and every
// pitch rule gives what the six-string rules give.
TEST(Instruments, TheDesignedGuitarKeepsTheDesignedPresetsAndPitches)
{
    const Instrument& guitar = DesignedGuitar();
    ASSERT_EQ(guitar.presets.size() + 1, static_cast<std::size_t>(kPresetCount));
    // By the size check above, the designed list holds one entry ahead of the instrument's
    // presets. Designed preset p is therefore presets[p - 1].
    for (int p = kStandardTuning; p < kPresetCount; ++p) {
        const InstrumentTuning& t = guitar.presets[static_cast<std::size_t>(p - 1)];
        EXPECT_EQ(t.name, TuningPresetNames()[static_cast<std::size_t>(p)]);
        const Tuning designed = *TuningPreset(p);
        EXPECT_EQ(NotesOf(t), std::vector<NoteIndex>(designed.begin(), designed.end())) << t.name;
        EXPECT_EQ(OpenStringPitches(guitar, designed), OpenStringPitches(designed)) << t.name;
    }
    EXPECT_EQ(guitar.Start().name, TuningPresetNames()[kDownOneStep]);
    // The extra guitar tunings must not appear in the designed preset list, so that list stays as
    // designed.
    for (const InstrumentTuning& t : guitar.morePresets)
        EXPECT_FALSE(FindTuningPreset(t.name)) << t.name << " stays out of the designed list";

    for (int s = 1; s <= kStringCount; ++s) {
        EXPECT_EQ(StandardOpenPitch(guitar, s), StandardOpenPitch(s));
        for (NoteIndex n = 0; n < kNoteCount; ++n)
            for (int fret : {0, 7, 24})
                ASSERT_EQ(FretPitch(guitar, s, n, fret), FretPitch(s, n, fret)) << s << " " << n << " " << fret;
    }
}

// Any note on any string of any instrument: the note each fret sounds is the note its marker names,
// and a retuned string stays within a tritone of its standard pitch, the lower at exactly six.
TEST(Instruments, EveryNoteOnEveryStringSoundsNearItsStandardPitch)
{
    for (const Instrument& i : Instruments())
        for (int s = 1; s <= i.Strings(); ++s)
            for (NoteIndex n = 0; n < kNoteCount; ++n) {
                // A retuned string moves at most six semitones down or five up from its standard
                // pitch. A note exactly a tritone away is therefore reached by tuning down six,
                // never up six.
                const int away = OpenPitch(i, s, n) - StandardOpenPitch(i, s);
                ASSERT_TRUE(away >= -6 && away <= 5) << i.id << " string " << s << " note " << n;
                for (int fret = 0; fret <= kLastFret; ++fret) {
                    const int pitch = FretPitch(i, s, n, fret);
                    // Each fret adds one semitone to the open pitch. The note of that pitch must
                    // agree with NoteAtFret, so pitch numbers and note indices count alike.
                    ASSERT_EQ(pitch, OpenPitch(i, s, n) + fret);
                    ASSERT_EQ(NoteOfPitch(pitch), NoteAtFret(n, fret)) << i.id << " string " << s << " fret " << fret;
                }
            }
}

TEST(Instruments, StrumsFromTheBottomRowAndRefusesOtherStrings)
{
    const Instrument& ukulele = *FindInstrument("ukulele");
    const Instrument& lowG = *FindInstrument("ukulele-low-g");
    const std::vector<NoteIndex> gcea = NotesOf(ukulele.Standard());
    // OpenStringPitches lists the last string first. On the re-entrant ukulele, string 4's G4 (67)
    // therefore comes before string 3's C4 (60). The low-G ukulele gives the same notes with that
    // string at 55.
    EXPECT_EQ(OpenStringPitches(ukulele, gcea), (std::vector<int>{67, 60, 64, 69})) << "re-entrant: G4 C4 E4 A4";
    EXPECT_EQ(OpenStringPitches(lowG, gcea), (std::vector<int>{55, 60, 64, 69})) << "the same notes, G3 below";
    // From its standard G4 (67), string 4 goes up two semitones to 69. That stays within the -6 to
    // 5 rule.
    EXPECT_EQ(OpenPitch(ukulele, 4, 1), 69) << "tuned up to A: A4, the pitch of string 1";
    EXPECT_EQ(OpenStringPitches(*FindInstrument("bass5"), NotesOf(FindInstrument("bass5")->Standard())),
              (std::vector<int>{23, 28, 33, 38, 43}));

    // Six notes for a four-string instrument are refused, and so are string numbers outside 1 to
    // Strings(). The eight-string guitar's string 8 is F#1, which is 30.
    EXPECT_THROW(OpenStringPitches(ukulele, std::vector<NoteIndex>(6, 1)), std::invalid_argument);
    EXPECT_THROW(StandardOpenPitch(ukulele, 0), std::out_of_range);
    EXPECT_THROW(StandardOpenPitch(ukulele, 5), std::out_of_range);
    EXPECT_EQ(StandardOpenPitch(*FindInstrument("guitar8"), 8), 30);
    // The six-string StandardOpenPitch keeps its own limit and refuses string 7, even though other
    // instruments have one.
    EXPECT_THROW(StandardOpenPitch(7), std::out_of_range) << "the six-string rule keeps its six strings";
}

TEST(Pitch, NamesWithTheirOctaveFromC)
{
    struct Case { int pitch; bool sharp; NameSystem system; const char* name; };
    // The octave number changes at C, so 59 is B3 and 60 is C4. Pitches below 12 reach octave -1,
    // and -1 falls to B-2. German names give 59 as H and 58 as B.
    const Case cases[] = {
        {60, false, NameSystem::Letters, "C4"},      {59, false, NameSystem::Letters, "B3"},
        {23, false, NameSystem::Letters, "B0"},      {24, false, NameSystem::Letters, "C1"},
        {30, true, NameSystem::Letters, "F#1"},      {30, false, NameSystem::Letters, "Gb1"},
        {12, false, NameSystem::Letters, "C0"},      {11, false, NameSystem::Letters, "B-1"},
        {0, false, NameSystem::Letters, "C-1"},      {-1, false, NameSystem::Letters, "B-2"},
        {59, false, NameSystem::German, "H3"},       {58, false, NameSystem::German, "B3"},
        {61, true, NameSystem::Solfege, "Do♯4"},     {76, false, NameSystem::Solfege, "Mi5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PitchName(c.pitch, c.sharp, c.system), c.name) << c.pitch;
}

// ---- The board in the terminal, for any number of strings and any names.

// A line split at its bars into cells, each with the column (in characters, not bytes) it starts at.
struct Cell { std::size_t column; std::string text; };
// A byte counts as a new character unless its top two bits are 10, so a multi-byte ♯ takes one
// column. A bar closes the current cell, and the next cell starts one column past the bar. Empty
// cells, such as the gap inside "||", are dropped. Looping to i == size closes the last cell. For
// example, "1 |ab|" gives {0, "1 "} and {3, "ab"}.
std::vector<Cell> CellsOf(const std::string& line)
{
    std::vector<Cell> cells;
    std::size_t column = 0;
    Cell cell{0, {}};
    for (std::size_t i = 0; i <= line.size(); ++i) {
        if (i == line.size() || line[i] == '|') {
            if (!cell.text.empty())
                cells.push_back(cell);
            cell = {column + 1, {}};
        } else {
            cell.text += line[i];
        }
        if (i < line.size() && (static_cast<unsigned char>(line[i]) & 0xC0u) != 0x80u)
            ++column;
    }
    return cells;
}

// Strips spaces and the mark brackets from both ends. A text made only of those characters becomes
// empty, because find_last_not_of's npos plus one wraps to 0.
std::string Trimmed(std::string s, const char* strip = " []<>")
{
    s.erase(0, s.find_first_not_of(strip));
    s.erase(s.find_last_not_of(strip) + 1);
    return s;
}

// Keeps only text that ends in '\n'. A last piece without a newline is dropped, so a board must
// end its final row with one.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// Reads a board back: under each fret's number, on each string's row, the name of the note that
// fret sounds; rows in string order (the last string first when flipped), each numbered.
void ExpectBoard(const std::string& text, const std::vector<NoteIndex>& strings, bool sharp, NameSystem system,
                 bool flipped, const NoteMarks& marks)
{
    const std::vector<std::string> lines = Lines(text);
    // The first line carries the fret numbers, followed by one line per string.
    ASSERT_EQ(lines.size(), strings.size() + 1);
    const int count = static_cast<int>(strings.size());
    for (int row = 1; row <= count; ++row) {
        // When flipped, row 1 shows the last string and the rows count back to string 1.
        const int s = flipped ? count + 1 - row : row;
        const std::string& line = lines[static_cast<std::size_t>(row)];
        // Reading two characters holds only for one-digit string numbers. Every string count
        // accepted here is 4 to 8.
        ASSERT_EQ(line.substr(0, 2), std::to_string(s) + " ") << "row " << row;
        std::vector<Cell> cells = CellsOf(line);
        cells.erase(cells.begin());  // the string's number
        ASSERT_EQ(cells.size(), static_cast<std::size_t>(kLastFret + 1)) << line;
        for (int fret = 0; fret <= kLastFret; ++fret) {
            const Cell& c = cells[static_cast<std::size_t>(fret)];
            const NoteIndex note = NoteAtFret(strings[static_cast<std::size_t>(s - 1)], fret);
            EXPECT_EQ(Trimmed(c.text), NoteName(note, sharp, system)) << "string " << s << ", fret " << fret;
            const Mark mark = marks[static_cast<std::size_t>(note)];
            // The cell's first character shows the mark: '[' for selected, '<' for tonic, and a
            // space otherwise.
            EXPECT_EQ(c.text[0], mark == Mark::Selected ? '[' : mark == Mark::Tonic ? '<' : ' ');
            // The fret's number stands within its cell's columns.
            std::size_t width = 0;
            // Measures the cell's width in characters, then collects the header characters in the
            // same columns. Those characters, once trimmed, must read the fret's number.
            for (char ch : c.text)
                width += (static_cast<unsigned char>(ch) & 0xC0u) != 0x80u;
            std::string over;
            std::size_t column = 0;
            for (char ch : lines[0]) {
                if (column >= c.column && column < c.column + width)
                    over += ch;
                column += (static_cast<unsigned char>(ch) & 0xC0u) != 0x80u;
            }
            EXPECT_EQ(Trimmed(over), std::to_string(fret)) << "string " << s << ", fret " << fret;
        }
    }
}

// Every tuning of every instrument drawn in the terminal: every fret of every string names its note.
TEST(BoardText, DrawsEveryInstrumentInEveryTuning)
{
    const NoteMarks marks = PresetMarks(1, NoteSet{0, 3, 5, 7, 10});  // A minor pentatonic
    for (const Instrument& i : Instruments())
        for (auto list : {i.presets, i.morePresets})
            for (const InstrumentTuning& t : list) {
                SCOPED_TRACE(std::string(i.id) + ", " + std::string(t.name));
                const std::vector<NoteIndex> notes = NotesOf(t);
                ExpectBoard(BoardText(notes, marks, false, false), notes, false, NameSystem::Letters, false, marks);
                BoardView flipped;
                flipped.lowStringOnTop = true;
                // The flipped drawing is also asked for sharps, so ExpectBoard must be given both
                // the same sharp flag and flipped as true.
                ExpectBoard(BoardText(notes, marks, true, false, flipped), notes, true, NameSystem::Letters, true, marks);
            }
}

// Names of every system and switch: longer names widen every cell alike, so the columns stay under
// their numbers; letters keep the designed four-column cells.
TEST(BoardText, NamesInEverySystemStayUnderTheirFrets)
{
    const NoteMarks marks = PresetMarks(4, NoteSet{0, 2, 4, 5, 7, 9, 11});  // C major
    const std::vector<NoteIndex> mandolin = NotesOf(FindInstrument("mandolin")->Standard());
    struct Case { NameSystem system; bool sharp; std::size_t cell; };
    const Case cases[] = {
        {NameSystem::Letters, false, 4}, {NameSystem::Letters, true, 4}, {NameSystem::German, false, 5},
        {NameSystem::German, true, 5},   {NameSystem::Solfege, false, 6}, {NameSystem::Solfege, true, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(NameSystemName(c.system)) + (c.sharp ? ", sharps" : ", flats"));
        const std::string text = BoardText(mandolin, marks, c.sharp, false, {}, std::nullopt, c.system);
        ExpectBoard(text, mandolin, c.sharp, c.system, false, marks);
        const std::vector<Cell> cells = CellsOf(Lines(text)[1]);
        // On string 1's row, cell 0 is the string number and cell 1 is fret 0, so cells 2 and 3
        // are frets 1 and 2. Their distance is the cell width plus one bar: 5 columns for letters,
        // 6 for German and 7 for solfège.
        EXPECT_EQ(cells[3].column - cells[2].column, c.cell + 1) << "frets 1 and 2";
    }
    // Labels keep their own width whatever the system; their caption names the reference in it.
    BoardView degrees;
    degrees.labels = Labels::Degrees;
    const std::string labelled = BoardText(mandolin, marks, false, false, degrees, 3, NameSystem::German);
    EXPECT_EQ(Lines(labelled)[0], "Degrees from H");
    // Fret 0's cell "[4] " is four columns wide, as with letters, even though German names widen
    // their own cells to five. The "||" after it yields an empty cell that CellsOf drops.
    EXPECT_EQ(Lines(labelled)[2].substr(0, 9), "1 |[4] ||");
}

}  // namespace
