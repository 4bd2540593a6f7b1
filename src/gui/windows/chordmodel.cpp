/*
 * Two read-only text table models for the chord finder. ChordModel has one row per chord reading,
 * with columns for symbol, root, bass, formula, left-out notes and notes. KeyChordModel lists a
 * key's chords: every degree's triads first, then every degree's sevenths. Each model keeps the
 * sharp flag and name system beside its data, and Set resets the model only when something
 * differs, returning whether it did. Cell text and tooltips are built on request from the stored
 * data.
 */
#include "gui/windows/chordmodel.h"

#include "music/notes.h"

namespace fretloom::gui {

namespace {

QString FromStd(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

ChordModel::ChordModel(QObject* parent)
    : TextTableModel({tr("Symbol"), tr("Root"), tr("Bass"), tr("Formula"), tr("Left out"), tr("Notes")}, parent)
{
}

// A false return tells the caller the rows, the current index and the view's state were left
// alone.
bool ChordModel::Set(std::vector<music::ChordReading> readings, bool sharp, music::NameSystem names)
{
    if (readings == m_readings && sharp == m_sharp && names == m_names)
        return false;
    beginResetModel();
    m_readings = std::move(readings);
    m_sharp = sharp;
    m_names = names;
    endResetModel();
    return true;
}

QString ChordModel::Text(int row, int column) const
{
    const music::ChordReading& r = m_readings.at(static_cast<std::size_t>(row));
    // Root, bass and notes need only note naming. The other columns share one FormatReading call,
    // which is made only when one of them is asked for.
    switch (column) {
    case Root:
        return FromStd(music::NoteName(r.chord.root, m_sharp, m_names));
    case Bass:
        return FromStd(music::NoteName(r.chord.bass, m_sharp, m_names));
    case Notes:
        return FromStd(music::ChordNoteNames(r, m_sharp, m_names));
    default:
        break;
    }
    const music::ReadingText text = music::FormatReading(r, m_sharp);
    switch (column) {
    case Symbol:
        return FromStd(text.symbol);
    case Formula:
        return FromStd(text.formula);
    case LeftOut:
        return FromStd(text.leftOut);
    default:
        return {};
    }
}

QString ChordModel::ToolTip(int row, int column) const
{
    if (column != Symbol)
        return {};
    return FromStd(music::FormatReading(m_readings.at(static_cast<std::size_t>(row)), m_sharp).name);
}

KeyChordModel::KeyChordModel(QObject* parent)
    : TextTableModel({tr("Degree"), tr("Numeral"), tr("Symbol"), tr("Notes")}, parent)
{
}

const music::KeyChord* KeyChordModel::ChordAt(int row) const
{
    // Rows out of range give null, which ChooseKeyChord checks for.
    return row >= 0 && row < static_cast<int>(m_rows.size()) ? m_rows[static_cast<std::size_t>(row)].chord : nullptr;
}

bool KeyChordModel::Set(std::vector<music::DegreeChords> degrees, bool sharp, music::NameSystem names)
{
    if (degrees == m_degrees && sharp == m_sharp && names == m_names)
        return false;
    beginResetModel();
    m_degrees = std::move(degrees);
    m_sharp = sharp;
    m_names = names;
    m_rows.clear();
    // m_rows holds pointers into m_degrees, so it is rebuilt only after m_degrees has its new
    // value, and it stays valid until the next Set. For example, 7 degrees with one triad and one
    // seventh each give 14 rows, the 7 triads first.
    for (const music::DegreeChords& d : m_degrees)
        for (const music::KeyChord& c : d.triads)
            m_rows.push_back({&d, &c});
    for (const music::DegreeChords& d : m_degrees)
        for (const music::KeyChord& c : d.sevenths)
            m_rows.push_back({&d, &c});
    endResetModel();
    return true;
}

QString KeyChordModel::Text(int row, int column) const
{
    const Row& r = m_rows.at(static_cast<std::size_t>(row));
    const music::KeyChord& c = *r.chord;
    switch (column) {
    case Degree:
        return FromStd(r.degree->degree);
    case Numeral:
        return FromStd(c.numeral);
    case Symbol:
        // A stack of thirds that no catalogue type names is still listed, unnamed.
        return c.type ? FromStd(music::ChordSymbol({c.root, *c.type, c.root}, m_sharp)) : QStringLiteral("?");
    case Notes:
        // A named chord lists its notes through the chord naming. An unnamed stack lists its note
        // set starting from its root.
        return c.type ? FromStd(music::ChordNoteNames({{c.root, *c.type, c.root}, {}}, m_sharp, m_names))
                      : FromStd(music::NamesOf(c.notes, m_sharp, c.root, m_names));
    default:
        return {};
    }
}

QString KeyChordModel::ToolTip(int row, int column) const
{
    const music::KeyChord& c = *m_rows.at(static_cast<std::size_t>(row)).chord;
    // Only the Symbol cell of a named chord has a tooltip: the catalogue name of its type.
    if (column != Symbol || !c.type)
        return {};
    return FromStd(music::ChordTypeAt(*c.type).name);
}

}  // namespace fretloom::gui
