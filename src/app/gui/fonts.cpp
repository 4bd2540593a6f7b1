#include "app/gui/fonts.h"

#include <QFontDatabase>

#include "app/gui/units.h"

namespace fretloom::gui {

namespace {

// Liberation Sans has Arial's metrics, so the fixed-size labels keep their text where designed.
constexpr const char* kFreeSans = "Liberation Sans";

void SubstituteIfMissing(const QString& face)
{
    if (!QFontDatabase::hasFamily(face) && QFont::substitutes(face).isEmpty())
        QFont::insertSubstitution(face, kFreeSans);
}

}  // namespace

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
