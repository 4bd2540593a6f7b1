#include "app/gui/fonts.h"

#include <dlfcn.h>

#include "app/gui/units.h"

namespace fretloom::gui {

namespace {

// Liberation Sans has Arial's metrics, so the fixed-size labels keep their text where designed.
constexpr const char* kFreeSans = "Liberation Sans";

// Qt tries a face itself before its substitutes, so an installed original still wins, and the
// window need not read the whole font list before it has anything to draw.
void SubstituteIfMissing(const QString& face)
{
    if (QFont::substitutes(face).isEmpty())
        QFont::insertSubstitution(face, kFreeSans);
}

}  // namespace

FontConfigurationWarmUp::FontConfigurationWarmUp()
{
    // The first call into fontconfig parses its dozens of XML files, the largest part of what text
    // costs at start-up, while the main thread mostly waits for the display server. Looked up at
    // run time: the library comes with Qt, and the program need not link it.
    using Init = int (*)();
    if (const auto init = reinterpret_cast<Init>(dlsym(RTLD_DEFAULT, "FcInit")))
        m_thread = std::thread(init);
}

FontConfigurationWarmUp::~FontConfigurationWarmUp() { Wait(); }

void FontConfigurationWarmUp::Wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

void InstallFontSubstitutes()
{
    SubstituteIfMissing(QStringLiteral("Arial"));
    SubstituteIfMissing(QStringLiteral("MS Sans Serif"));
}

QFont DefaultFont()
{
    InstallFontSubstitutes();
    return ToQFont(app::Font{"MS Sans Serif", 8.25, false});
}

}  // namespace fretloom::gui
