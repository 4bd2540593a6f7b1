// The main window as designed: every control's place, text and colours, the window itself, the
// focus order, the stacking and the lists as start-up leaves them.

#include <optional>
#include <string>
#include <vector>

#include <QFontInfo>
#include <QIcon>

#include "gui/base/fonts.h"
#include "gui/board/fretboardview.h"
#include "gui/base/units.h"
#include "fixture.h"

namespace fretloom::guitest {
namespace {

// Checks the main window against its design: DesignTable lists each control's expected name, pixel
// rectangle, text, colour and alignment, and TextOf reads whatever text the widget kind shows, so
// a single loop can compare every control found through Get. Further tests cover the window's
// size, title and icon, the stacking of lists and buttons above the painted board, the tab order
// from Detect Scale round to itself, and the entries the lists hold at start-up. The last tests
// exercise the gui conversions directly: twips to pixels, stored colours to QColor and design
// fonts to installed faces.
struct Designed {
    const char* name;
    QRect pixels;  // the design's twips divided by 15
    // For a list this is the current text, as TextOf reads it.
    const char* text;
    std::optional<QColor> colour;  // a label's text colour, a note toggle's face
    // Left empty for every row that is not a label; only labels have their alignment checked.
    Qt::Alignment alignment = {};
};

const QColor kWhite(255, 255, 255);
const QColor kRed(255, 0, 0);

std::vector<Designed> DesignTable()
{
    std::vector<Designed> table = {
        {"lblTuning", {336, 288, 97, 25}, "Tuning Presets:", kWhite, Qt::AlignRight},
        {"cboPresets", {440, 288, 121, 21}, "Down One Step", {}},
        {"lblPresetScales", {352, 320, 73, 25}, "Preset Scales:", kWhite, Qt::AlignRight},
        {"cboKey", {432, 320, 41, 21}, "E", {}},
        {"cboScales", {480, 320, 145, 21}, "Custom Scale", {}},
        {"cmdAcoustic", {1040, 320, 81, 25}, "Acoustic", {}},
        {"cbostring1", {0, 392, 40, 21}, "D", {}},
        {"cbostring2", {0, 416, 40, 21}, "A", {}},
        {"cbostring3", {0, 440, 40, 21}, "F", {}},
        {"cbostring4", {0, 464, 40, 21}, "C", {}},
        {"cbostring5", {0, 488, 40, 21}, "G", {}},
        {"cbostring6", {0, 512, 40, 21}, "D", {}},
        {"cmdClear", {624, 568, 41, 25}, "Clear", {}},
        {"cmdEnharmonics", {672, 568, 89, 25}, "Enharmonics", {}},
        {"cmdDetectScale", {384, 600, 137, 25}, "Detect Scale", {}},
        {"cboTonic", {528, 600, 49, 21}, "E", {}},
        {"lblScale", {416, 632, 169, 25}, "", kWhite, Qt::AlignHCenter},
        {"cmdLeave", {760, 688, 137, 25}, "Exit", {}},
    };
    // The same flat names and order that each note list holds at start-up.
    const char* names[12] = {"Ab", "A", "Bb", "B", "C", "Db", "D", "Eb", "E", "F", "Gb", "G"};
    for (int n = 0; n < 12; ++n)
        table.push_back({kToggles[n], {240 + 32 * n, 568, 25, 25}, names[n], kRed});
    return table;
}

QString TextOf(QWidget* w)
{
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->text();
    if (auto* button = qobject_cast<QPushButton*>(w))
        return button->text();
    // Any widget that is neither a label nor a button is read as a combo box.
    return qobject_cast<QComboBox*>(w)->currentText();
}

using MainWindowLayout = WindowTest;

TEST_F(MainWindowLayout, EveryDesignedControlStandsWhereDesignedWithItsTextAndColour)
{
    const auto table = DesignTable();
    for (const Designed& d : table) {
        SCOPED_TRACE(d.name);
        QWidget* w = Get(d.name);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->geometry(), d.pixels);
        EXPECT_EQ(TextOf(w), QString::fromUtf8(d.text));
        if (auto* label = qobject_cast<QLabel*>(w)) {
            // Every label row in the table carries a colour, so the optional is set here.
            EXPECT_EQ(label->palette().color(QPalette::WindowText), *d.colour);
            // Vertical flags are masked off; only the horizontal alignment is compared.
            EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, d.alignment);
            EXPECT_FALSE(label->autoFillBackground()) << "labels let the picture show through";
        } else if (d.colour) {
            EXPECT_EQ(w->palette().color(QPalette::Button), *d.colour);
        }
    }
    // Nothing beside the design shows: 3 labels, 10 lists, 17 buttons and the one painted board;
    // the lists of a seventh and eighth string wait hidden.
    EXPECT_EQ(window->Client()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly).size(), 3);
    int lists = 0;
    for (const QComboBox* list : window->Client()->findChildren<QComboBox*>(Qt::FindDirectChildrenOnly))
        lists += list->isVisibleTo(window->Client()) ? 1 : 0;
    EXPECT_EQ(lists, 10);
    // Twelve toggles plus Acoustic, Clear, Enharmonics, Detect Scale and Exit.
    EXPECT_EQ(window->Client()->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly).size(), 17);
}

TEST_F(MainWindowLayout, WindowIsTitledFixedAtTheDesignSizeWithItsIcon)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Quarvel Fretloom"));
    // The designed area sits right under the menu bar, which adds only its own height.
    QWidget* client = window->Client();
    // 15360 × 11520 twips divided by 15.
    EXPECT_EQ(client->size(), QSize(1024, 768));
    EXPECT_EQ(client->mapTo(window.get(), QPoint(0, 0)), QPoint(0, window->MenuBar()->height()));
    EXPECT_EQ(window->size(), QSize(1024, 768 + window->MenuBar()->height()));
    // Equal minimum, maximum and actual sizes make the window fixed.
    EXPECT_EQ(window->minimumSize(), window->size());
    EXPECT_EQ(window->maximumSize(), window->size());
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    // The icon follows the first frame.
    QTRY_VERIFY(!window->windowIcon().isNull());
    const QIcon icon = window->windowIcon();
    EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(55, 54)});
}

TEST_F(MainWindowLayout, AcousticIsOutsideTheClientArea)
{
    QWidget* acoustic = Get("cmdAcoustic");
    // Acoustic starts at x = 1040, beyond the client's width of 1024.
    EXPECT_FALSE(window->Client()->rect().intersects(acoustic->geometry()));
}

TEST_F(MainWindowLayout, ListsAndButtonsStandAboveTheBoardAndTheLabels)
{
    QWidget* client = window->Client();
    for (auto* w : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!qobject_cast<QComboBox*>(w) && !qobject_cast<QPushButton*>(w))
            continue;
        // Skips controls outside the client area, such as Acoustic.
        if (!client->rect().contains(w->geometry()))
            continue;
        // The centre and a corner: the string lists lie wholly on the headstock and the board.
        for (QPoint p : {w->geometry().center(), w->geometry().topLeft() + QPoint(1, 1)}) {
            QWidget* top = client->childAt(p);
            // Climbs from the deepest widget hit to the client's direct child, so a part of a
            // combo box counts as the combo box itself.
            while (top && top->parentWidget() != client)
                top = top->parentWidget();
            EXPECT_EQ(top, w) << w->objectName().toStdString();
        }
    }
    EXPECT_TRUE(window->Fretboard()->geometry().contains(Get("cbostring1")->geometry()));
}

TEST_F(MainWindowLayout, FocusStartsOnDetectScaleAndTabFollowsTheDesignOrder)
{
    // Until the window is active, focusWidget could be null or belong to another window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const std::vector<std::string> expected = {
        "cmdDetectScale", "cmdHighlightAb", "cmdhighlighta", "cmdHighlightBb", "cmdHighlightB",  "cmdHighlightC",
        "cmdHighlightDb", "cmdHighlightD",  "cmdHighlightEb", "cmdHighlightE", "cmdHighlightF", "cmdHighlightGb",
        "cmdHighlightG",  "cmdClear",       "cmdEnharmonics", "cbostring1",    "cbostring2",    "cbostring3",
        "cbostring4",     "cbostring5",     "cbostring6",     "cboTonic",      "cmdLeave",      "cboKey",
        "cboScales",      "cmdAcoustic",    "cboPresets",     "cmdDetectScale"};
    std::vector<std::string> seen;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        seen.push_back(focus->objectName().toStdString());
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    EXPECT_EQ(seen, expected);
}

TEST_F(MainWindowLayout, ListsShowTheEntriesAndSelectionsOfStartUp)
{
    // Twelve flat names in every note list, in their fixed order.
    const QStringList notes = {"Ab", "A", "Bb", "B", "C", "Db", "D", "Eb", "E", "F", "Gb", "G"};
    // The six string lists plus key and tonic.
    for (const char* name : {"cbostring1", "cbostring2", "cbostring3", "cbostring4", "cbostring5", "cbostring6",
                             "cboKey", "cboTonic"}) {
        QComboBox* box = List(name);
        QStringList entries;
        for (int i = 0; i < box->count(); ++i)
            entries << box->itemText(i);
        EXPECT_EQ(entries, notes) << name;
    }
    QComboBox* presets = List("cboPresets");
    EXPECT_EQ(presets->count(), 5);
    EXPECT_EQ(presets->itemText(0), QStringLiteral("Custom Tuning"));
    QComboBox* scales = List("cboScales");
    EXPECT_EQ(scales->count(), 72);
    EXPECT_EQ(scales->itemText(71), QStringLiteral("Whole Tone"));
}

TEST(Units, TwipsAndColoursConvertAsDesigned)
{
    struct {
        int twips, pixels;
    } lengths[] = {{0, 0}, {15, 1}, {590, 39}, {598, 40}, {15360, 1024}, {16000, 1067}};
    for (auto l : lengths)
        EXPECT_EQ(gui::Px(l.twips), l.pixels) << l.twips;

    struct {
        app::Color bgr;
        QColor rgb;
    } colours[] = {{0x00FFFFFF, QColor(255, 255, 255)},
                   {0x000000FF, QColor(255, 0, 0)},
                   {0x00FF8080, QColor(128, 128, 255)},
                   {0x00123456, QColor(0x56, 0x34, 0x12)}};
    for (auto c : colours)
        EXPECT_EQ(gui::ToQColor(c.bgr), c.rgb) << std::hex << c.bgr;
}

TEST(Fonts, DesignFacesResolveToMetricCompatibleFaces)
{
    const struct {
        app::Font font;
        int pixels;
    } cases[] = {{{"Arial", 9.75, true}, 13},
                 {{"Arial", 12, true}, 16},
                 {{"MS Sans Serif", 13.5, false}, 18},
                 {{"MS Sans Serif", 8.25, false}, 11}};
    for (const auto& c : cases) {
        const QFont font = gui::ToQFont(c.font);
        const QFontInfo resolved(font);
        SCOPED_TRACE(c.font.face);
        // Either the design face itself or Liberation Sans in its place is accepted.
        EXPECT_TRUE(resolved.family() == QStringLiteral("Liberation Sans") ||
                    resolved.family() == QString::fromStdString(c.font.face))
            << resolved.family().toStdString();
        EXPECT_EQ(resolved.pixelSize(), c.pixels);
        EXPECT_EQ(resolved.bold(), c.font.bold);
    }
}

TEST(Fonts, AnInstalledFaceIsUsedItself)
{
    // Liberation Mono comes with the same package as the free face: only a missing face is replaced.
    const QFontInfo resolved(gui::ToQFont(app::Font{"Liberation Mono", 9, false}));
    EXPECT_EQ(resolved.family(), QStringLiteral("Liberation Mono"));
}

}  // namespace
}  // namespace fretloom::guitest
