#pragma once

#include <QColor>
#include <QFont>
#include <QRect>

#include "app/controls.h"

// The models keep twips, &H00BBGGRR colours and point sizes exactly as designed; every widget and
// every painter converts them here and nowhere else.
namespace fretloom::gui {

// The layout was drawn at 15 twips to the pixel.
inline constexpr int kTwipsPerPixel = 15;

// Rounds to the nearest pixel: the fret columns are measured in twips that are not whole pixels.
constexpr int Px(int twips)
{
    return (twips >= 0 ? twips + kTwipsPerPixel / 2 : twips - kTwipsPerPixel / 2) / kTwipsPerPixel;
}

inline QRect PxRect(const app::Control& c) { return QRect(Px(c.left), Px(c.top), Px(c.width), Px(c.height)); }

// Red sits in the lowest byte.
inline QColor ToQColor(app::Colour c)
{
    return QColor(static_cast<int>(c & 0xFFu), static_cast<int>((c >> 8) & 0xFFu), static_cast<int>((c >> 16) & 0xFFu));
}

// Sizes go in pixels at the design's 96 dots per inch, so text keeps its place in the fixed layout
// whatever logical DPI the display reports.
inline QFont ToQFont(const app::Font& f)
{
    QFont font(QString::fromStdString(f.face));
    font.setPixelSize(qRound(f.points * 96.0 / 72.0));
    font.setBold(f.bold);
    // Every text the program shows is its own plain ASCII, which any face holds; without merging,
    // Qt does not ask fontconfig for a list of fallback faces for each font.
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

inline Qt::Alignment ToQtAlignment(app::Align a)
{
    // Labels of the design put their text on the top line of their box.
    switch (a) {
    case app::Align::Right:
        return Qt::AlignRight | Qt::AlignTop;
    case app::Align::Centre:
        return Qt::AlignHCenter | Qt::AlignTop;
    case app::Align::Left:
        break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

}  // namespace fretloom::gui
