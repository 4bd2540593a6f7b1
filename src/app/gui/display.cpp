/*
 * Checks, before the toolkit starts, that any display variable is set, then installs a message
 * handler in front of Qt's. A fatal message about the platform plugin becomes one sentence naming
 * the display variables that are set, and the program exits with status 1. The plugin messages
 * leading up to it are dropped, and every other message goes to the previous handler or, failing
 * one, to stderr in Qt's format.
 */
#include "app/gui/display.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <QString>
#include <QtGlobal>

namespace fretloom::gui {

namespace {

// Null until PrepareDisplay installs OnMessage; after that, the handler it replaced, which
// receives every message OnMessage does not swallow.
QtMessageHandler g_nextHandler = nullptr;

std::string Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The display the toolkit was asked for, as the user set it.
std::string Requested()
{
    std::string what;
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const std::string value = Variable(name);
        if (value.empty())
            continue;
        what += what.empty() ? "" : ", ";
        what += std::string(name) + " is \"" + value + "\"";
    }
    return what;
}

void OnMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const QString category = QString::fromLatin1(context.category ? context.category : "");
    if (type == QtFatalMsg && message.contains(QLatin1String("platform plugin"))) {
        std::fprintf(stderr, "Fretloom could not open a graphical display (%s).\n", Requested().c_str());
        std::fflush(stderr);
        // _Exit ends the program at once, running no destructors or atexit handlers.
        std::_Exit(1);
    }
    // The details that lead up to the failure above; the one sentence says it all.
    if (category.startsWith(QLatin1String("qt.qpa.plugin")) ||
        (category.startsWith(QLatin1String("qt.qpa.xcb")) && message.contains(QLatin1String("could not connect"))))
        return;
    if (g_nextHandler) {
        g_nextHandler(type, context, message);
        return;
    }
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

}  // namespace

bool PrepareDisplay()
{
    // A variable set to a display that cannot be opened passes this check and is caught by
    // OnMessage instead.
    if (Variable("QT_QPA_PLATFORM").empty() && Variable("DISPLAY").empty() && Variable("WAYLAND_DISPLAY").empty()) {
        std::fprintf(stderr,
                     "Fretloom needs a graphical display, and none was found (DISPLAY and WAYLAND_DISPLAY are "
                     "unset).\n");
        return false;
    }
    g_nextHandler = qInstallMessageHandler(OnMessage);
    return true;
}

}  // namespace fretloom::gui
