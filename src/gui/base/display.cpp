#include "gui/base/display.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <QBackingStore>
#include <QImage>
#include <QString>
#include <QWidget>
#include <QtGlobal>

namespace fretloom::gui {

namespace {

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
    if (Variable("QT_QPA_PLATFORM").empty() && Variable("DISPLAY").empty() && Variable("WAYLAND_DISPLAY").empty()) {
        std::fprintf(stderr,
                     "Fretloom needs a graphical display, and none was found (DISPLAY and WAYLAND_DISPLAY are "
                     "unset).\n");
        return false;
    }
    g_nextHandler = qInstallMessageHandler(OnMessage);
    return true;
}

bool PaintBufferPages::Prefault(QWidget* window)
{
    QBackingStore* store = window->backingStore();
    // Where the window system paints into memory of its own there is nothing to ask for.
    const auto* image = dynamic_cast<const QImage*>(store ? store->paintDevice() : nullptr);
    if (!image || image->constBits() == m_buffer)
        return false;
    m_buffer = image->constBits();
#ifdef MADV_POPULATE_WRITE
    // Whole pages around the buffer: populating changes no byte, so a neighbour's share of the
    // first or last page comes to no harm. Kernels before 5.14 refuse, and faults go on as before.
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto first = reinterpret_cast<std::uintptr_t>(image->constBits()) & ~(page - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(image->constBits()) +
                      static_cast<std::uintptr_t>(image->sizeInBytes()) + page - 1) & ~(page - 1);
    return madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE) == 0;
#else
    return false;
#endif
}

}  // namespace fretloom::gui
