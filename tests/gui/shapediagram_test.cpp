// A chord shape drawn small by the board painter: each sounding string's note where its fret is,
// the root coloured as a key, a muted string's x, and the fret the diagram starts at.

#include <QFontMetricsF>
#include <QSignalSpy>

#include "app/colors.h"
#include "fixture.h"
#include "gui/base/fonts.h"
#include "gui/board/shapediagram.h"

namespace fretloom::guitest {
namespace {

const std::vector<music::NoteIndex> kStandard{E, B, G, D, A, E};  // string 1 first

std::vector<std::pair<QString, app::Color>> Marks(const gui::BoardScene& scene)
{
    std::vector<std::pair<QString, app::Color>> marks;
    for (const gui::BoardText& t : scene.texts)
        marks.emplace_back(t.caption, t.colour);
    return marks;
}

TEST(ShapeDiagram, AnOpenCShowsItsNotesFromString1WithTheRootAsAKey)
{
    const music::ChordShape c{{0, 1, 0, 2, 3, music::kMuted}, 0, 5, 3};
    const gui::BoardScene scene = gui::ShapeScene(c, kStandard, C, false);
    const std::vector<std::pair<QString, app::Color>> expected{
        {QStringLiteral("E"), app::ColorSelected}, {QStringLiteral("C"), app::ColorTonic},
        {QStringLiteral("G"), app::ColorSelected}, {QStringLiteral("E"), app::ColorSelected},
        {QStringLiteral("C"), app::ColorTonic},    {QStringLiteral("x"), app::ColorPlain}};
    EXPECT_EQ(Marks(scene), expected);
    // Rows go down string by string; fretted notes stand further right the higher their fret.
    EXPECT_LT(scene.texts[0].box.top(), scene.texts[1].box.top());
    EXPECT_LT(scene.texts[1].box.left(), scene.texts[3].box.left());
    EXPECT_LT(scene.texts[3].box.left(), scene.texts[4].box.left());
}

TEST(ShapeDiagram, AShapeUpTheNeckNamesItsFirstFretAndSharpsFollowTheSwitch)
{
    // A barre A-minor shape at fret 4: C#m, x46654.
    const music::ChordShape cSharpMinor{{4, 5, 6, 6, 4, music::kMuted}, 4, 5, 3};
    const gui::BoardScene scene = gui::ShapeScene(cSharpMinor, kStandard, Db, true);
    ASSERT_FALSE(scene.texts.empty());
    EXPECT_EQ(scene.texts.front().caption, QStringLiteral("4fr"));
    EXPECT_EQ(scene.texts[1].caption, QStringLiteral("G#"));  // string 1, fret 4
    EXPECT_EQ(scene.texts[2].caption, QStringLiteral("E"));   // string 2, fret 5
    EXPECT_EQ(scene.texts[3].caption, QStringLiteral("C#"));  // string 3, fret 6: the root
    EXPECT_EQ(scene.texts[3].colour, app::ColorTonic);
    // The first column is fret 4, so string 1's note stands in it, left of string 2's at fret 5.
    EXPECT_LT(scene.texts[1].box.left(), scene.texts[2].box.left());
}

// In solfège the notes take their syllables, in a font in which the longest fits its place.
TEST(ShapeDiagram, NamesNotesInTheBoardsSystem)
{
    const music::ChordShape cSharpMinor{{4, 5, 6, 6, 4, music::kMuted}, 4, 5, 3};
    const gui::BoardScene scene = gui::ShapeScene(cSharpMinor, kStandard, Db, true, music::NameSystem::Solfege);
    ASSERT_GE(scene.texts.size(), 4u);
    EXPECT_EQ(scene.texts[1].caption, QStringLiteral("Sol\u266f"));
    EXPECT_EQ(scene.texts[3].caption, QStringLiteral("Do\u266f"));
    for (std::size_t i = 1; i < scene.texts.size() - 1; ++i) {
        const gui::BoardText& t = scene.texts[i];
        const QFontMetricsF metrics(gui::ToQFont({t.face, t.points, t.bold}));
        EXPECT_LE(metrics.horizontalAdvance(t.caption), t.box.width()) << t.caption.toStdString();
        EXPECT_TRUE(metrics.inFontUcs4(0x266F));
    }
}

TEST(ShapeDiagram, IsChosenByAClickOrTheKeyboardAndNamesItsFrets)
{
    gui::ShapeDiagram diagram({{0, 1, 0, 2, 3, music::kMuted}, 0, 5, 3}, kStandard, C, false);
    diagram.show();
    EXPECT_EQ(diagram.accessibleName(), QStringLiteral("x32010"));
    QSignalSpy chosen(&diagram, &gui::ShapeDiagram::chosen);
    QTest::mouseClick(&diagram, Qt::LeftButton);
    QTest::keyClick(&diagram, Qt::Key_Space);
    EXPECT_EQ(chosen.count(), 2);
}

}  // namespace
}  // namespace fretloom::guitest
