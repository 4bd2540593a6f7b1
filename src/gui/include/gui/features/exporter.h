#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>

#include "app/boarddocument.h"
#include "music/boardview.h"
#include "music/diagram.h"

class QAction;
class QDialog;
class QMenu;
class QWidget;

namespace fretloom::gui {

// Writes the board that state shows to choice.fileName, atomically: a failed export
// leaves an existing file as it was. PNG and SVG look like the screen, PDF is ink for paper.
// Returns one sentence naming the file and the reason when it fails, else an empty string.
QString ExportDiagram(const app::BoardState& state, const music::ExportChoice& choice);

// File › Export... and File › Print...: the board as the window shows it, in a file or on paper.
class Exporter : public QObject {
    Q_OBJECT

public:
    // Adds Export... and Print... above the File menu's Quit, with a separator before Quit; owner
    // holds the dialogs and messages.
    Exporter(const app::BoardDocument& document, QMenu* fileMenu, QWidget* owner);
    QAction* ExportAction() const { return m_export; }
    QAction* PrintAction() const { return m_print; }

    // Asks for a file and a format, remembering the folder and the format for next time.
    void Export();
    // Writes the board as the window shows it; tells the user when that fails. Returns whether
    // the file was written.
    bool ExportTo(const QString& fileName, int filter);
    // Opens the print preview, from which the user prints; null after telling the user why
    // printing is unavailable.
    QDialog* Print();
    // The last failure told to the user while it is open, else null.
    QMessageBox* Message() const { return m_message.data(); }

private:
    void Tell(const QString& title, const QString& text);

    const app::BoardDocument& m_document;
    QWidget* m_owner;
    QAction* m_export = nullptr;
    QAction* m_print = nullptr;
    QPointer<QMessageBox> m_message;
};

}  // namespace fretloom::gui
