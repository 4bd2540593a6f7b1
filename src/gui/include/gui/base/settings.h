#pragma once

#include <string>
#include <utility>
#include <vector>

#include <QObject>
#include <QSettings>
#include <QString>
#include <QStringList>

// Everything the program keeps between runs, with one owner. Each value is declared once below:
// its key (a group and a name, both CamelCase: "Sound/Muted"), its default and the values it may
// take. Settings reads and writes them typed, reads anything outside the allowed values as the
// default, and tells whoever listens when one changes. Keys of earlier versions are read once and
// carried over.
namespace fretloom::gui {

// A yes or no. One rule reads every one of them: true, 1, yes and on (in any case) are yes; false,
// 0, no and off are no; anything else is the default.
struct FlagSetting {
    QString key;
    bool fallback = false;
};

// A whole number from lowest to highest.
struct NumberSetting {
    QString key;
    int fallback = 0;
    int lowest = 0;
    int highest = 0;
};

// A real number from lowest to highest.
struct RealSetting {
    QString key;
    double fallback = 0;
    double lowest = 0;
    double highest = 0;
};

// A text; with words given, only one of them (in any case, kept as listed), else any text.
struct TextSetting {
    QString key;
    QString fallback;
    QStringList words;
};

// A list of texts, at most longest of them.
struct TextListSetting {
    QString key;
    int longest = 0;
};

namespace settings {
inline const TextListSetting kRecentFiles{QStringLiteral("Files/Recent"), 8};
inline const FlagSetting kSoundMuted{QStringLiteral("Sound/Muted"), false};
inline const TextSetting kSoundfont{QStringLiteral("Sound/Soundfont"), {}, {}};
inline const TextSetting kExportFolder{QStringLiteral("Export/Folder"), {}, {}};
// The export dialog's filter: PNG at 1x, 2x and 4x, SVG, PDF.
inline const NumberSetting kExportFormat{QStringLiteral("Export/Format"), 0, 0, 4};
inline const TextSetting kViewLabels{QStringLiteral("View/Labels"), QStringLiteral("notes"),
                                     {QStringLiteral("notes"), QStringLiteral("intervals"), QStringLiteral("degrees")}};
inline const TextSetting kViewNoteNames{QStringLiteral("View/NoteNames"), QStringLiteral("letters"),
                                        {QStringLiteral("letters"), QStringLiteral("german"), QStringLiteral("solfege")}};
inline const FlagSetting kViewLeftHanded{QStringLiteral("View/LeftHanded"), false};
inline const FlagSetting kViewLowStringOnTop{QStringLiteral("View/LowStringOnTop"), false};
inline const FlagSetting kViewDimOutsideChord{QStringLiteral("View/DimOutsideChord"), true};
inline const FlagSetting kViewFretWindow{QStringLiteral("View/FretWindow"), false};
// The fret window's range is checked as a whole (music::IsFretWindow) where it is read.
inline const NumberSetting kViewFretWindowFirst{QStringLiteral("View/FretWindowFirst"), -1, -1, 24};
inline const NumberSetting kViewFretWindowLast{QStringLiteral("View/FretWindowLast"), -1, -1, 24};
inline const TextSetting kListenInput{QStringLiteral("Listen/Input"), {}, {}};
inline const FlagSetting kListenHold{QStringLiteral("Listen/Hold"), false};
inline const RealSetting kListenPauseSeconds{QStringLiteral("Listen/PauseSeconds"), 2.0, 0.5, 10.0};
inline const FlagSetting kTunerByNote{QStringLiteral("Tuner/ByNote"), false};
inline const TextSetting kInstrumentId{QStringLiteral("Instrument/Id"), {}, {}};
// The tunings a user saved for an instrument: an array under "Tunings/<instrument id>", each entry a
// name and its notes as text, string 1 first ("E B G D A E").
inline QString TuningsArray(const QString& instrumentId) { return QStringLiteral("Tunings/") + instrumentId; }
inline const QString kTuningName = QStringLiteral("Name");
inline const QString kTuningNotes = QStringLiteral("Notes");
}  // namespace settings

// The one reading of a yes or no, for settings and whoever else reads one.
bool ReadFlag(const QVariant& value, bool fallback);

// The program's settings file. The first one made in a run for a settings file moves values kept
// under an earlier key to their key of today, where today's key holds nothing yet, so nothing a user
// set is lost. Features use Settings, which reads through it.
class Preferences : public QSettings {
public:
    Preferences();
};

// Moves the values of earlier keys in s to today's keys; returns how many it moved.
int CarryOverOldKeys(QSettings& s);

// The one owner of the program's settings.
class Settings : public QObject {
    Q_OBJECT

public:
    // The program's; made on first use, on the GUI thread.
    static Settings& Instance();

    bool Get(const FlagSetting& s) const;
    int Get(const NumberSetting& s) const;
    double Get(const RealSetting& s) const;
    QString Get(const TextSetting& s) const;
    QStringList Get(const TextListSetting& s) const;
    // Each keeps value (a number clamped into its range, a text outside its words not at all, a list
    // cut to its length) and tells changed(key) when what is kept changed.
    void Set(const FlagSetting& s, bool value);
    void Set(const NumberSetting& s, int value);
    void Set(const RealSetting& s, double value);
    void Set(const TextSetting& s, const QString& value);
    void Set(const TextListSetting& s, const QStringList& value);
    // Back to the default.
    void Reset(const QString& key);

    // The tunings saved for an instrument, as (name, notes) texts in the order they were saved.
    std::vector<std::pair<std::string, std::string>> SavedTunings(const QString& instrumentId) const;
    void SetSavedTunings(const QString& instrumentId, const std::vector<std::pair<std::string, std::string>>& tunings);

signals:
    void changed(const QString& key);

private:
    explicit Settings(QObject* parent = nullptr);
    void Store(const QString& key, const QVariant& value, bool same);
};

}  // namespace fretloom::gui
