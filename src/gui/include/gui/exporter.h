#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>

#include "app/frmmain.h"
#include "music/boardview.h"
#include "music/diagram.h"
#include "printing/printing.h"

class QAction;
class QDialog;
class QMenu;

namespace fretloom::gui {

class MainWindow;

// SVG drawings and printing, from the module that holds them, loaded the first time either is
// wanted. Null, with the reason in *why, when the module cannot be loaded.
const printing::Functions* Printing(QString* why);
// Where Printing() loads the module from from now on; empty finds it beside the program.
void SetPrintingModule(const QString& path);

// Writes the board that form shows under view to choice.fileName, atomically: a failed export
// leaves an existing file as it was. PNG and SVG look like the screen, PDF is ink for paper.
// Returns one sentence naming the file and the reason when it fails, else an empty string.
QString ExportDiagram(const app::frmMain& form, const music::BoardView& view, const music::ExportChoice& choice);

// File › Export... and File › Print...: the board as the window shows it, in a file or on paper.
class Exporter : public QObject {
    Q_OBJECT

public:
    explicit Exporter(MainWindow& window);

    // Adds Export... and Print... above the menu's Quit, with a separator before Quit.
    void AddActions(QMenu* fileMenu);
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

    MainWindow& m_window;
    QAction* m_export = nullptr;
    QAction* m_print = nullptr;
    QPointer<QMessageBox> m_message;
};

}  // namespace fretloom::gui
