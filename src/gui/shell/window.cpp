#include <type_traits>

#include <QAccessible>
#include <QApplication>

#include "gui/base/display.h"
#include "gui/base/fonts.h"
#include "gui/features/sessionfiles.h"
#include "gui/shell/mainwindow.h"
#include "launcher/window.h"

// The window program: everything the launcher does not answer in the terminal comes here.
extern "C" __attribute__((visibility("default"))) int fretloom_window_main(int& argc, char** argv,
                                                                           const QString& file)
{
    static_assert(std::is_same_v<decltype(&fretloom_window_main), fretloom::launcher::WindowMain>);
    if (!fretloom::gui::PrepareDisplay())
        return 1;
    fretloom::gui::FontConfigurationWarmUp fonts;
    QApplication application(argc, argv);
    // Lets desktops match the window to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("com.quarvel.Fretloom"));
    QCoreApplication::setOrganizationName(QStringLiteral("Quarvel"));
    QCoreApplication::setApplicationName(QStringLiteral("Fretloom"));
    // The first accessibility query connects to the session bus, and where none is named that
    // means forking a helper. Asked before the window is built, the fork copies a smaller process,
    // and fewer of its pages are written again afterwards.
    QAccessible::isActive();
    fonts.Wait();
    fretloom::app::BoardDocument document;
    fretloom::gui::MainWindow window(document);
    if (!file.isEmpty())
        window.Find<fretloom::gui::SessionFiles>()->OpenAtStart(file);
    window.show();
    return application.exec();
}
