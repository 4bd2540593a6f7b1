/*
 * Shows the standard about box, with the build's version string in its heading and a short
 * description of the program.
 */
#include "gui/shell/aboutbox.h"

#include <QMessageBox>

namespace fretloom::gui {

void ShowAboutBox(QWidget* parent)
{
    // The text goes through tr, so translations replace it whole, and the version fills its %1 at
    // run time.
    QMessageBox::about(parent, QObject::tr("About Fretloom"),
                       QObject::tr("<h3>Fretloom %1</h3>"
                                   "<p>Where every note lies on a six-string guitar, for any tuning, and which "
                                   "scales hold the notes you choose.</p>"
                                   "<p>Copyright © 2026 Quarvel. Released under the MIT License.</p>")
                           .arg(QStringLiteral(FRETLOOM_VERSION)));
}

}  // namespace fretloom::gui
