#pragma once

#include <vector>

#include <QString>

#include "gui/windows/texttablemodel.h"

#include "music/chords.h"
#include "music/notes.h"

namespace fretloom::gui {

// The Chord Finder's readings of the selected notes as a table, best first.
class ChordModel : public TextTableModel {
    Q_OBJECT

public:
    enum Column { Symbol, Root, Bass, Formula, LeftOut, Notes, ColumnCount };

    explicit ChordModel(QObject* parent = nullptr);

    // Takes new readings, the names' spelling and system; returns whether anything shown changed.
    bool Set(std::vector<music::ChordReading> readings, bool sharp, music::NameSystem names = music::NameSystem::Letters);
    const std::vector<music::ChordReading>& Readings() const { return m_readings; }
    bool Sharp() const { return m_sharp; }

    QString Text(int row, int column) const override;

protected:
    int Rows() const override { return static_cast<int>(m_readings.size()); }
    QString ToolTip(int row, int column) const override;

private:
    std::vector<music::ChordReading> m_readings;
    bool m_sharp = false;
    music::NameSystem m_names = music::NameSystem::Letters;
};

// The chords that the shown key and scale build: every triad, then every seventh chord, each from
// the key upwards, as the music layer stacks them.
class KeyChordModel : public TextTableModel {
    Q_OBJECT

public:
    enum Column { Degree, Numeral, Symbol, Notes, ColumnCount };

    explicit KeyChordModel(QObject* parent = nullptr);

    // Takes the chords of a key (empty for none), the names' spelling and system; returns whether
    // anything shown changed. Symbols keep their letters, as chord symbols are written.
    bool Set(std::vector<music::DegreeChords> degrees, bool sharp, music::NameSystem names = music::NameSystem::Letters);
    const std::vector<music::DegreeChords>& Degrees() const { return m_degrees; }
    // The chord a row shows; null for a row outside the table.
    const music::KeyChord* ChordAt(int row) const;

    QString Text(int row, int column) const override;

protected:
    int Rows() const override { return static_cast<int>(m_rows.size()); }
    QString ToolTip(int row, int column) const override;

private:
    struct Row {
        const music::DegreeChords* degree;
        const music::KeyChord* chord;
    };
    std::vector<music::DegreeChords> m_degrees;
    std::vector<Row> m_rows;  // into m_degrees: triads of every degree first, then the sevenths
    bool m_sharp = false;
    music::NameSystem m_names = music::NameSystem::Letters;
};

}  // namespace fretloom::gui
