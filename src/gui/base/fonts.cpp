#include "gui/base/fonts.h"

#include <dlfcn.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>

namespace fretloom::gui {

namespace {

// Liberation Sans has Arial's metrics, so the fixed-size labels keep their text where designed.
constexpr const char* kFreeSans = "Liberation Sans";
// Holds the signs ♯ and ♭ that solfege names use and the design's faces lack; narrow enough for
// "Sol♯" in a marker.
constexpr const char* kSignsFace = "DejaVu Sans Condensed";

// The family to ask Qt for: the design's own face where it is installed, else the free one. Named
// directly rather than through QFont's substitutes, because Qt first asks fontconfig for the
// fallbacks of a missing family, a costly sort of every font, before it tries a substitute.
QString InstalledFace(const std::string& face)
{
    // Fonts are only ever made on the GUI thread. The list of families comes with the font list
    // that Qt reads for the first font anyway; hasFamily would run fontconfig's substitution rules.
    static const QStringList installed = QFontDatabase::families();
    static std::map<std::string, QString, std::less<>> known;
    auto it = known.find(face);
    if (it == known.end()) {
        const QString name = QString::fromStdString(face);
        const bool present = installed.contains(name, Qt::CaseInsensitive);
        it = known.emplace(face, present ? name : QString::fromLatin1(kFreeSans)).first;
    }
    return it->second;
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

QFont ToQFont(const app::Font& f)
{
    QFont font(InstalledFace(f.face));
    font.setPixelSize(qRound(f.points * 96.0 / 72.0));
    font.setBold(f.bold);
    // Every text the program shows is its own plain ASCII, which any face holds; without merging,
    // Qt does not ask fontconfig for a list of fallback faces for each font.
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

const app::Font& DefaultDesignFont()
{
    static const app::Font font{"MS Sans Serif", 8.25, false};
    return font;
}

QFont DefaultFont() { return ToQFont(DefaultDesignFont()); }

app::Font FittedNameFont(const app::Font& design, const QString& name, int width)
{
    using Key = std::tuple<std::string, double, bool, QString, int>;
    static std::map<Key, app::Font> fitted;
    const Key key{design.face, design.points, design.bold, name, width};
    if (const auto it = fitted.find(key); it != fitted.end())
        return it->second;
    app::Font font = design;
    const QFontMetricsF designed(ToQFont(design));
    const auto ucs4 = name.toUcs4();
    if (!std::all_of(ucs4.begin(), ucs4.end(), [&](char32_t c) { return designed.inFontUcs4(c); }))
        font.face = kSignsFace;
    constexpr int kSmallest = 7;  // pixels; below this a name is no longer read at a glance
    for (int pixels = qRound(design.points * 96.0 / 72.0); pixels >= kSmallest; --pixels) {
        font.points = pixels * 72.0 / 96.0;
        if (QFontMetricsF(ToQFont(font)).horizontalAdvance(name) <= width)
            break;
    }
    // A name that fits in the design's own face keeps its font exactly.
    if (font.face == design.face && font.points == design.points)
        font = design;
    fitted.emplace(key, font);
    return font;
}

app::Font NoteNameFont(const app::Font& design, music::NameSystem system, int width)
{
    if (system == music::NameSystem::Letters)
        return design;
    // Measured once per design, system and width.
    using Key = std::tuple<std::string, double, bool, music::NameSystem, int>;
    static std::map<Key, app::Font> fitted;
    const Key key{design.face, design.points, design.bold, system, width};
    if (const auto it = fitted.find(key); it != fitted.end())
        return it->second;

    QStringList names;
    for (music::NoteIndex n = 0; n < music::kNoteCount; ++n)
        for (bool sharp : {false, true}) {
            const std::string_view name = music::NoteName(n, sharp, system);
            names << QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
        }
    const auto holdsAll = [&](const QFont& font) {
        const QFontMetricsF metrics(font);
        for (const QString& name : names)
            for (const char32_t c : name.toUcs4())
                if (!metrics.inFontUcs4(c))
                    return false;
        return true;
    };
    app::Font font = design;
    if (!holdsAll(ToQFont(design)))
        font.face = kSignsFace;
    constexpr int kSmallest = 7;  // pixels; below this a name is no longer read at a glance
    for (int pixels = qRound(design.points * 96.0 / 72.0); pixels >= kSmallest; --pixels) {
        font.points = pixels * 72.0 / 96.0;
        const QFontMetricsF metrics(ToQFont(font));
        if (std::all_of(names.begin(), names.end(),
                        [&](const QString& name) { return metrics.horizontalAdvance(name) <= width; }))
            break;
    }
    fitted.emplace(key, font);
    return font;
}

}  // namespace fretloom::gui
