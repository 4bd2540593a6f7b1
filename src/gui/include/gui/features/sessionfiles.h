#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include "app/boarddocument.h"
#include "music/session.h"

class QAction;
class QMenu;
class QWidget;

namespace fretloom::gui {

// Board files in the window: File › Open…, Open Recent, Save and Save As…, a file dropped on the
// window, the title that names the file and marks unsaved changes, and the question about those
// changes before the program ends.
class SessionFiles : public QObject {
    Q_OBJECT

public:
    // Adds its items to the File menu, above its last item (Quit). The window takes dropped files,
    // and its title names the file; it is asked before the program ends with unsaved changes.
    SessionFiles(app::BoardDocument& document, QMenu* fileMenu, QWidget* window);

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


protected:
    // Takes files dropped on the window.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool ConfirmExit();
    // After every change of the board.
    void BoardChanged();
    // Shows s, or says why it cannot be shown; path names the file in the message.
    bool Restore(const QString& path, const music::Session& s, bool waitForWindow);
    // path is the open file from now on, and the board as it stands is what it holds.
    void SetFile(const QString& path, const music::Session& saved);
    void UpdateTitle();
    void FillRecentMenu();
    void Warn(const QString& text);

    app::BoardDocument& m_document;
    app::BoardDocument::Subscription m_following;
    QMenu* m_fileMenu;
    QWidget* m_window;
    QAction* m_recentAction = nullptr;
    QMenu* m_recent = nullptr;
    QString m_path;
    music::Session m_saved;
    bool m_modified = false;
    bool m_takeSaved = false;  // the next change of the board ends an opening
};

}  // namespace fretloom::gui
