#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <QWidget>

#include "app/controls.h"

// The models keep twips and &H00BBGGRR colours exactly as designed; every widget and every painter
// converts them here and nowhere else, as it converts the design's fonts in fonts.h.
namespace fretloom::gui {

// The layout was drawn at 15 twips to the pixel.
inline constexpr int kTwipsPerPixel = 15;

// Rounds to the nearest pixel: the fret columns are measured in twips that are not whole pixels.
constexpr int Px(int twips)
{
    return (twips >= 0 ? twips + kTwipsPerPixel / 2 : twips - kTwipsPerPixel / 2) / kTwipsPerPixel;
}

inline QRect PxRect(const app::Control& c) { return QRect(Px(c.left), Px(c.top), Px(c.width), Px(c.height)); }

// Gives a widget its control's design name and place.
inline void Place(QWidget* widget, const app::Control& c)
{
    widget->setObjectName(QString::fromStdString(c.name));
    widget->setGeometry(PxRect(c));
}

// Red sits in the lowest byte.
inline QColor ToQColor(app::Color c)
{
    return QColor(static_cast<int>(c & 0xFFu), static_cast<int>((c >> 8) & 0xFFu), static_cast<int>((c >> 16) & 0xFFu));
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
