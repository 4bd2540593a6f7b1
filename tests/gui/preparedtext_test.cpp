// A prepared caption must look exactly like QPainter::drawText in a box: the board draws its
// captions through it, and the design's layout is given in those terms.

#include <gtest/gtest.h>

#include <QPainter>

#include "gui/base/fonts.h"
#include "gui/board/preparedtext.h"
#include "gui/base/units.h"

namespace fretloom::guitest {
namespace {

// A 120 x 40 window-pixel picture at the given device pixel ratio, filled with one dark colour, so
// both drawings of a case start from identical pixels.
QImage Blank(qreal ratio)
{
    // The size is scaled and rounded, so at ratio 1.5 the picture is 180 x 60 device pixels.
    QImage image((QSizeF(120, 40) * ratio).toSize(), QImage::Format_RGB32);
    // With the ratio set, a painter on this image works in window pixels, so each box means the
    // same at every ratio.
    image.setDevicePixelRatio(ratio);
    image.fill(QColor(20, 4, 5));
    return image;
}

TEST(PreparedText, DrawsAsDrawTextInABox)
{
    const app::Font fonts[] = {{"Arial", 9.75, true}, {"Arial", 12, true}, {"MS Sans Serif", 8.25, false}};
    const char* captions[] = {"C", "Db", "F#", "10", "24", "Augumented"};
    // Boxes that fit, and ones narrower or lower than the text, which drawText cuts.
    const QRect boxes[] = {{7, 5, 20, 19}, {31, 3, 9, 19}, {50, 10, 60, 8}};
    // Every ratio, font, caption, box and alignment is tried: 3 x 3 x 6 x 3 x 3 gives 486
    // comparisons.
    for (const qreal ratio : {1.0, 1.5, 2.0})
        for (const app::Font& f : fonts)
            for (const char* caption : captions)
                for (const QRect& box : boxes)
                    for (const app::Align alignment : {app::Align::Left, app::Align::Centre, app::Align::Right}) {
                        SCOPED_TRACE(std::string(caption) + " in " + f.face + " " + std::to_string(f.points) +
                                     " at ratio " + std::to_string(ratio) + ", box at " +
                                     std::to_string(box.x()) + ", alignment " +
                                     std::to_string(static_cast<int>(alignment)));
                        const QFont font = gui::ToQFont(f);
                        const QString text = QString::fromLatin1(caption);

                        QImage expected = Blank(ratio);
                        {
                            QPainter painter(&expected);
                            painter.setFont(font);
                            painter.setPen(Qt::white);
                            // The reference uses the Qt alignment that matches the app::Align the
                            // prepared text is given.
                            painter.drawText(box, static_cast<int>(gui::ToQtAlignment(alignment)), text);
                        }
                        QImage drawn = Blank(ratio);
                        {
                            const gui::PreparedText prepared(text, font);
                            QPainter painter(&drawn);
                            // The painter takes the font the prepared text reports, not the one it
                            // was made from; the pixels must still match.
                            painter.setFont(prepared.Font());
                            painter.setPen(Qt::white);
                            prepared.Draw(painter, box, alignment);
                        }
                        // Whole images are compared, so a single differing pixel fails the case
                        // that the trace names.
                        EXPECT_TRUE(drawn == expected);
                    }
}

}  // namespace
}  // namespace fretloom::guitest
