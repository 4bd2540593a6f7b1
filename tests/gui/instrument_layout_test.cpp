// The window's layout on every instrument in every mirrored view: the tuning lists, the markers
// and the board band stand clear of each other and of the controls around the board. Built into
// the scaled test program too, so it runs at 1, 1.5 and 2 device pixels per pixel.

#include <string>
#include <vector>

#include "fixture.h"
#include "gui/board/boardpainter.h"
#include "gui/board/fretboardview.h"
#include "music/instruments.h"

namespace fretloom::guitest {
namespace {

using InstrumentLayout = WindowTest;

std::string Show(const QRect& r)
{
    return std::to_string(r.width()) + "x" + std::to_string(r.height()) + " at " + std::to_string(r.x()) + "," +
           std::to_string(r.y());
}

TEST_F(InstrumentLayout, NothingOverlapsOnAnyInstrumentInAnyView)
{
    // The controls above and below the board, which the board band must not reach.
    std::vector<const char*> around = {"lblTuning", "cboPresets", "lblPresetScales", "cboKey", "cboScales",
                                       "cmdClear",  "cmdEnharmonics", "cmdDetectScale", "cboTonic"};
    for (const char* toggle : kToggles)
        around.push_back(toggle);

    for (const music::Instrument& instrument : music::Instruments()) {
        document.ChooseInstrument(instrument);
        for (int flags = 0; flags < 4; ++flags) {
            music::BoardView view;
            view.leftHanded = flags & 1;
            view.lowStringOnTop = flags & 2;
            ASSERT_TRUE(document.SetView(view));
            QCoreApplication::processEvents();
            SCOPED_TRACE(std::string(instrument.id) + (view.leftHanded ? ", left-handed" : "") +
                         (view.lowStringOnTop ? ", low string on top" : ""));
            const int strings = instrument.Strings();

            const QRect band = gui::BoardBand(window->Document().State());
            EXPECT_EQ(band, window->Fretboard()->geometry());
            for (const char* name : around)
                EXPECT_FALSE(band.intersects(Get(name)->geometry())) << name << " " << Show(Get(name)->geometry())
                                                                     << ", band " << Show(band);

            std::vector<QRect> lists;
            for (int s = 1; s <= strings; ++s) {
                QWidget* list = Get(("cbostring" + std::to_string(s)).c_str());
                EXPECT_TRUE(list->isVisible()) << s;
                EXPECT_TRUE(band.contains(list->geometry())) << "string list " << s << " " << Show(list->geometry());
                for (std::size_t other = 0; other < lists.size(); ++other)
                    EXPECT_FALSE(lists[other].intersects(list->geometry())) << "string lists " << other + 1 << " and " << s;
                lists.push_back(list->geometry());
            }

            const std::vector<gui::BoardMarker>& markers = window->Fretboard()->Markers();
            ASSERT_EQ(static_cast<int>(markers.size()), strings * music::kFretColumnCount);
            for (std::size_t i = 0; i < markers.size(); ++i) {
                EXPECT_TRUE(band.contains(markers[i].box)) << "string " << markers[i].string << ", fret " << markers[i].fret;
                // A list stands over its own string's open marker, as designed, and clear of the others.
                for (std::size_t s = 0; s < lists.size(); ++s)
                    if (static_cast<int>(s) + 1 != markers[i].string && lists[s].intersects(markers[i].box))
                        ADD_FAILURE() << "string " << markers[i].string << ", fret " << markers[i].fret
                                      << " under string list " << s + 1;
                // Markers of one row stand apart by fret; the next row must clear this one.
                const std::size_t below = i + music::kFretColumnCount;
                if (below < markers.size()) {
                    EXPECT_FALSE(markers[i].box.intersects(markers[below].box))
                        << "string " << markers[i].string << " and string " << markers[below].string << ", fret "
                        << markers[i].fret;
                }
                if (i % music::kFretColumnCount != 0) {
                    EXPECT_FALSE(markers[i - 1].box.intersects(markers[i].box)) << "fret " << markers[i].fret;
                }
            }
            if (HasFailure())
                return;
        }
    }
}

}  // namespace
}  // namespace fretloom::guitest
