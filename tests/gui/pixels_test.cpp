// What the screen shows: marker text colours read back from a grab of the main window, the
// printed report on the results window, and repaints only where something changed.

#include <algorithm>

#include "gui/board/fretboardview.h"
#include "gui/base/units.h"
#include "fixture.h"
#include "music/fretboard.h"
#include "pixels.h"

namespace fretloom::guitest {
namespace {

// Pixels of the printed lines: regular text is thin, so its strokes are rarely one whole pixel;
// anything near white on the dark picture is text.
int CountLight(const QImage& image, const QRect& box)
{
    int n = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            n += std::min({qRed(p), qGreen(p), qBlue(p)}) >= 190 ? 1 : 0;
        }
    return n;
}

using Screen = WindowTest;

TEST_F(Screen, MarkersShowTheirSelectionColourAtTheirFretColumns)
{
    DetectAMinorPentatonic();
    const QImage image = Grab();

    int drawn = 0;
    for (int n = 0; n < 12; ++n) {
        const QRgb expected = n == A ? kLightBlue : (n == C || n == D || n == E || n == G) ? kRed : kWhite;
        for (const app::Label& marker : Form().Markers(n)) {
            if (marker.left >= app::frmMain::kClientWidth)
                continue;
            // Every marker on the board stands in one of the 25 fret columns.
            bool inColumn = false;
            for (int f = 0; f <= 24; ++f)
                inColumn = inColumn || marker.left == music::FretColumnLeft(f);
            EXPECT_TRUE(inColumn) << marker.name;
            EXPECT_EQ(TextColourIn(image, gui::PxRect(marker)), expected) << marker.name;
            ++drawn;
        }
    }
    EXPECT_EQ(drawn, 6 * 25) << "one marker per string and fret";
}

TEST_F(Screen, SelectedMarkersMoveWithATuningPreset)
{
    Toggle(D);
    // "Down One Step": string 1 is D, so D stands at frets 0, 12 and 24, and fret 10 holds C.
    QImage image = Grab();
    EXPECT_EQ(TextColourIn(image, MarkerBox(12, 1)), kRed);
    EXPECT_EQ(TextColourIn(image, MarkerBox(10, 1)), kWhite);

    Pick("cboPresets", 1);  // "Standard": string 1 on E, D moves to frets 10 and 22
    image = Grab();
    EXPECT_EQ(TextColourIn(image, MarkerBox(10, 1)), kRed);
    EXPECT_EQ(TextColourIn(image, MarkerBox(22, 1)), kRed);
    EXPECT_EQ(TextColourIn(image, MarkerBox(12, 1)), kWhite);
    // String 6 follows the same way, string 4 (D in "Standard") now has D on the open string.
    EXPECT_EQ(TextColourIn(image, MarkerBox(10, 6)), kRed);
    EXPECT_EQ(TextColourIn(image, MarkerBox(0, 4)), kRed);
}

TEST_F(Screen, ParkedMarkersAndUnchangedBoardsAreNotPainted)
{
    gui::FretboardView* board = window->Fretboard();
    const int before = board->RepaintRequests();

    Pick("cboTonic", C);        // the board does not show the tonic list
    Click("cmdAcoustic");       // no handler
    EXPECT_EQ(board->RepaintRequests(), before);

    Toggle(C);                  // 18 markers recoloured: one repaint
    EXPECT_EQ(board->RepaintRequests(), before + 1);
    Pick("cboPresets", 2);      // six strings re-placed in one event: one repaint
    EXPECT_EQ(board->RepaintRequests(), before + 2);

    // Nothing of the board is drawn right of the window, where the unused markers are parked.
    EXPECT_LE(board->geometry().right(), window->Client()->rect().right());
}

TEST_F(Screen, ResultsWindowShowsItsCaptionAndPrintedLines)
{
    DetectAMinorPentatonic();
    gui::ResultsWindow* results = window->Find<gui::ResultsWindow>();
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->size(), QSize(374, 473));
    EXPECT_TRUE(results->windowTitle().trimmed().isEmpty());
    EXPECT_TRUE(results->windowIcon().isNull());
    EXPECT_EQ(results->Caption()->geometry(), QRect(8, 8, 353, 33));
    EXPECT_EQ(results->CloseButton()->geometry(), QRect(248, 432, 105, 25));
    EXPECT_EQ(results->CloseButton()->text(), QStringLiteral("Close"));

    const QImage image = results->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_GT(Count(image, results->Caption()->geometry(), kRed), 20) << "the red caption";
    // Three empty lines, then nine report lines in white; nothing printed below them.
    const int line = QFontMetrics(results->font()).lineSpacing();
    auto band = [&](int i) { return QRect(0, i * line, 374, line); };
    EXPECT_EQ(CountLight(image, band(2)), 0);
    for (int i = 3; i < 12; ++i)
        EXPECT_GT(CountLight(image, band(i)), 40) << "line " << i;
    EXPECT_EQ(CountLight(image, QRect(0, 12 * line, 374, 400 - 12 * line)), 0);
}

}  // namespace
}  // namespace fretloom::guitest
