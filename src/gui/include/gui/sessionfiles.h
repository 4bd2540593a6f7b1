#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include "music/session.h"

class QAction;
class QMenu;

namespace fretloom::gui {

class MainWindow;

// Board files in the window: File › Open…, Open Recent, Save and Save As…, a file dropped on the
// window, the title that names the file and marks unsaved changes, and the question about those
// changes before the program ends.
class SessionFiles : public QObject {
    Q_OBJECT

public:
    // Adds its items to the File menu, above its last item (Quit).
    explicit SessionFiles(MainWindow& window);

    // Shows the board of the file through the form's own events. A bad file changes nothing and
    // gets one message that names it and says why.
    bool Open(const QString& path);
    // Open for the file named on the command line: a bad file's message waits for the window.
    void OpenAtStart(const QString& path);
    // Writes the board to path; a failed save says why and leaves any old file whole.
    bool SaveTo(const QString& path);
    // To the open file, or through Save As… when none is open.
    bool Save();
    bool SaveAs();

    QString FilePath() const { return m_path; }
    // The board differs from the open file; never true while no file is open.
    bool Modified() const { return m_modified; }
    // Open Recent, made on first use.
    QMenu* RecentMenu();
    static QStringList RecentFiles();

    // After every user event, and after every change of the view.
    void FormChanged();

protected:
    // Takes files dropped on the window.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool ConfirmExit();
    // The board the window shows, with its view.
    music::Session Capture() const;
    void Restore(const music::Session& s);
    void SetFile(const QString& path);
    void UpdateTitle();
    void FillRecentMenu();
    void Warn(const QString& text);

    MainWindow& m_window;
    QAction* m_recentAction = nullptr;
    QMenu* m_recent = nullptr;
    QString m_path;
    music::Session m_saved;
    bool m_modified = false;
};

}  // namespace fretloom::gui
