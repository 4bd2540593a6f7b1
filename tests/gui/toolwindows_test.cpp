// Tool windows open beside the main window where the screen has room, and wholly on the screen
// where it has not. The program runs on an offscreen screen of 2200 x 1400 (FRETLOOM_TEST_SCREEN).

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

#include "fixture.h"
#include "gui/features/featurekit.h"

namespace fretloom::guitest {
namespace {

TEST(PlaceToolWindow, BesideTheOwnerWhereThereIsRoomAndAlwaysOnTheScreen)
{
    const QRect screen(0, 0, 2200, 1400);
    const QRect centred(588, 305, 1024, 790);
    const QRect leftish(40, 100, 1024, 790);
    const struct {
        const char* what;
        QRect owner;
        QSize frame;
        QRect available;
        int index;
        QRect place;
    } rows[] = {
        {"room on the right", leftish, {720, 720}, screen, 0, {1072, 100, 720, 720}},
        {"further windows step down", leftish, {720, 720}, screen, 2, {1072, 180, 720, 720}},
        {"no room right, none left: at the right edge", centred, {720, 720}, screen, 0, {1480, 305, 720, 720}},
        {"no room right, room left", QRect(1100, 305, 1024, 790), {720, 720}, screen, 0, {372, 305, 720, 720}},
        {"too low: lifted onto the screen", QRect(40, 1000, 1024, 300), {720, 720}, screen, 1, {1072, 680, 720, 720}},
        {"larger than the screen: shrunk to it", centred, {940, 1600}, screen, 0, {1260, 0, 940, 1400}},
        {"a screen not at the origin", QRect(2300, 100, 1024, 790), {720, 600}, QRect(2200, 0, 1920, 1080), 0,
         {3332, 100, 720, 600}},
    };
    for (const auto& r : rows) {
        const QRect place = gui::PlaceToolWindow(r.owner, r.frame, r.available, r.index);
        EXPECT_EQ(place, r.place) << r.what;
        EXPECT_TRUE(r.available.contains(place)) << r.what;
    }
}

// On a 2200 x 1400 screen with the main window centred, the Chord Finder once opened 139 pixels off
// the right edge, Clear Chord among them.
TEST_F(WindowTest, EveryToolWindowOpensWhollyOnTheScreen)
{
    const QRect available = window->screen()->availableGeometry();
    ASSERT_EQ(available.size(), QSize(2200, 1400));
    window->move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window->frameGeometry().size(), available)
                     .topLeft());
    for (const char* id : {"finder", "chordFinder", "tuner"}) {
        QWidget* tool = window->Show(id);
        ASSERT_NE(tool, nullptr) << id;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(tool)) << id;
        EXPECT_TRUE(available.contains(tool->frameGeometry())) << id;
        // Shown again, it keeps the place the user left it in.
        tool->move(tool->pos() + QPoint(-5, 7));
        const QPoint left = tool->pos();
        tool->hide();
        EXPECT_EQ(window->Show(id), tool) << id;
        EXPECT_EQ(tool->pos(), left) << id;
    }
}

}  // namespace
}  // namespace fretloom::guitest
