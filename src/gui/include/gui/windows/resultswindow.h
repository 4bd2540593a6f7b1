#pragma once

#include <string>
#include <vector>

#include <QDialog>
#include <QString>

#include "app/boarddocument.h"
#include "gui/features/featurekit.h"
#include "gui/board/artwork.h"
#include "gui/base/display.h"
#include "gui/windows/printout.h"

class QLabel;
class QPushButton;

namespace fretloom::gui {

// The results window: the report of the last detection printed over its own picture, its caption
// and "Close". Created hidden the first time a detection needs it and kept until the program ends;
// every way of closing it goes through the model's "Close".
class ResultsWindow : public QDialog {
    Q_OBJECT

public:
    // Follows the document's results window from now on; made once the first detection made it.
    ResultsWindow(app::BoardDocument& document, QWidget* owner);

    // Mirrors the model after a user event: caption, printed lines, and whether it is shown.
    void Refresh();

    QLabel* Caption() const { return m_caption; }
    QPushButton* CloseButton() const { return m_close; }
    Printout* Printed() const { return m_printout; }
    // The printed lines as they stand on the window, empty ones included.
    const std::vector<std::string>& PrintedLines() const { return m_printout->Lines(); }

public slots:
    // Esc, the cancel key of the window, presses "Close".
    void reject() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // The frame's close button hides the window the way "Close" does and never destroys it.
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowInFront();

    app::BoardDocument& m_document;
    app::BoardDocument::Subscription m_following;
    Printout* m_printout;
    QLabel* m_caption;
    QPushButton* m_close;
    int m_showsSeen = 0;
    bool m_placed = false;
    Artwork m_background{"results"};
    PaintBufferPages m_bufferPages;
};

// Makes the results window the first time a detection needs it, for the window's table of features.
QObject* KeepResultsWindow(const FeatureContext& context);

}  // namespace fretloom::gui
