#pragma once

#include <QSettings>
#include <QString>

// Every key the program keeps between runs, in one convention: a group and a name, both in
// CamelCase ("Sound/Muted"). Keys of earlier versions are read once and carried over.
namespace fretloom::gui {

namespace settings {
inline const QString kRecentFiles = QStringLiteral("Files/Recent");
inline const QString kSoundMuted = QStringLiteral("Sound/Muted");
inline const QString kSoundfont = QStringLiteral("Sound/Soundfont");
inline const QString kExportFolder = QStringLiteral("Export/Folder");
inline const QString kExportFormat = QStringLiteral("Export/Format");
inline const QString kViewLabels = QStringLiteral("View/Labels");
inline const QString kViewNoteNames = QStringLiteral("View/NoteNames");
inline const QString kViewLeftHanded = QStringLiteral("View/LeftHanded");
inline const QString kViewLowStringOnTop = QStringLiteral("View/LowStringOnTop");
inline const QString kViewDimOutsideChord = QStringLiteral("View/DimOutsideChord");
inline const QString kViewFretWindow = QStringLiteral("View/FretWindow");
inline const QString kViewFretWindowFirst = QStringLiteral("View/FretWindowFirst");
inline const QString kViewFretWindowLast = QStringLiteral("View/FretWindowLast");
inline const QString kListenInput = QStringLiteral("Listen/Input");
inline const QString kListenHold = QStringLiteral("Listen/Hold");
inline const QString kListenPauseSeconds = QStringLiteral("Listen/PauseSeconds");
inline const QString kTunerByNote = QStringLiteral("Tuner/ByNote");
inline const QString kInstrumentId = QStringLiteral("Instrument/Id");
// The tunings a user saved for an instrument: an array under "Tunings/<instrument id>", each entry a
// name and its notes as text, string 1 first ("E B G D A E").
inline QString TuningsArray(const QString& instrumentId) { return QStringLiteral("Tunings/") + instrumentId; }
inline const QString kTuningName = QStringLiteral("Name");
inline const QString kTuningNotes = QStringLiteral("Notes");
}  // namespace settings

// The program's settings. The first one made in a run for a settings file moves values kept under an earlier key to
// their key of today, where today's key holds nothing yet, so nothing a user set is lost.
class Preferences : public QSettings {
public:
    Preferences();
};

// Moves the values of earlier keys in s to today's keys; returns how many it moved.
int CarryOverOldKeys(QSettings& s);

}  // namespace fretloom::gui
