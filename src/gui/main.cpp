#include <QApplication>

#include "gui/display.h"
#include "gui/fonts.h"
#include "gui/mainwindow.h"

int main(int argc, char* argv[])
{
    if (!fretloom::gui::PrepareDisplay())
        return 1;
    fretloom::gui::FontConfigurationWarmUp fonts;
    QApplication application(argc, argv);
    // Lets desktops match the window to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("com.quarvel.Fretloom"));
    QCoreApplication::setOrganizationName(QStringLiteral("Quarvel"));
    QCoreApplication::setApplicationName(QStringLiteral("Fretloom"));
    fonts.Wait();
    fretloom::app::frmMain form;
    fretloom::gui::MainWindow window(form);
    window.show();
    return application.exec();
}
