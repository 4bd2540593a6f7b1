#include <QApplication>

#include "cli/commandline.h"
#include "gui/display.h"
#include "gui/fonts.h"
#include "gui/mainwindow.h"
#include "gui/sessionfiles.h"

int main(int argc, char* argv[])
{
    // Commands answer in the terminal and end before anything of the window toolkit starts.
    const fretloom::cli::Launch launch = fretloom::cli::Dispatch(argc, argv);
    if (launch.exitStatus)
        return *launch.exitStatus;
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
    if (!launch.file.isEmpty())
        window.Files()->OpenAtStart(launch.file);
    window.show();
    return application.exec();
}
