/*
 * Keeps the newest failure reason and prints one stderr line, only if the first report asks to
 * tell.
 */
#include "gui/base/devicetrouble.h"

#include <cstdio>

namespace fretloom::gui {

void DeviceTrouble::Report(const QString& reason, bool tell)
{
    m_reason = reason;
    if (m_told || !tell) {
        m_told = true;
        return;
    }
    m_told = true;
    std::fprintf(stderr, "fretloom: %s: %s\n", m_what, qPrintable(reason));
}

}  // namespace fretloom::gui
