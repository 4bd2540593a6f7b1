/*
 * Maps picture names to files under :/artwork/ and loads them, trying the @2x file first on
 * displays whose ratio exceeds 1. Artwork caches one pixmap and loads it again only when the ratio
 * crosses 1.
 */
#include "app/gui/artwork.h"

#include <map>

namespace fretloom::gui {

namespace {

QString FileOf(std::string_view name)
{
    static const std::map<std::string_view, QString, std::less<>> files = {
        {"background", QStringLiteral("background.gif")},
        {"results", QStringLiteral("results.gif")},
        {"headstock", QStringLiteral("headstock.jpg")},
        {"fretwire", QStringLiteral("fretwire.gif")},
    };
    const auto it = files.find(name);
    return it == files.end() ? QString() : it->second;
}

QString AtTwice(const QString& file)
{
    const qsizetype dot = file.lastIndexOf(u'.');
    return file.left(dot) + QStringLiteral("@2x") + file.mid(dot);
}

bool Twice(qreal devicePixelRatio) { return devicePixelRatio > 1.0; }

}  // namespace

QPixmap LoadArtwork(std::string_view name, qreal devicePixelRatio)
{
    const QString file = FileOf(name);
    if (file.isEmpty())
        return {};
    QPixmap pixmap;
    // If the @2x file fails to load, the plain file is used at ratio 1, which Resampled then
    // reports as needing smoothing.
    if (Twice(devicePixelRatio) && pixmap.load(QStringLiteral(":/artwork/") + AtTwice(file)))
        pixmap.setDevicePixelRatio(2.0);
    else
        pixmap.load(QStringLiteral(":/artwork/") + file);
    return pixmap;
}

const QPixmap& Artwork::At(qreal devicePixelRatio)
{
    // Ratios 1.5 and 2 share the @2x picture, so moving between them loads nothing again.
    if (!m_loaded || m_twice != Twice(devicePixelRatio)) {
        m_pixmap = LoadArtwork(m_name, devicePixelRatio);
        m_twice = Twice(devicePixelRatio);
        m_loaded = true;
    }
    return m_pixmap;
}

QIcon MainWindowIcon() { return QIcon(QStringLiteral(":/artwork/icon.png")); }

}  // namespace fretloom::gui
