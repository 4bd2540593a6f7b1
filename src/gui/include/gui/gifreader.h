#pragma once

#include <QByteArrayView>
#include <QImage>

namespace fretloom::gui {

// Decodes a GIF whose first image fills its whole logical screen, not interlaced, into an 8-bit
// indexed image with the file's colours (the transparent one, if any, with alpha 0). Null for
// anything else, damaged data included; callers then fall back to Qt's own reader.
//
// Qt's reader produces 32 bits a pixel; kept indexed, the main window's backdrop takes a quarter
// of the memory and is decoded in a fraction of the time, which start-up feels.
QImage ReadGif(QByteArrayView data);

}  // namespace fretloom::gui
