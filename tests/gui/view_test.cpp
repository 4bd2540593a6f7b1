// The View menu on the real window: every marker's label and place in each labels mode and each
// way round, clicks and assistive technology following the view, the fret window, the caption
// naming the reference note, and the preferences that remember it all.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPainter>
#include <QSpinBox>

#include "fixture.h"
#include "gui/base/fonts.h"
#include "gui/board/fretboardview.h"
#include "gui/features/fretwindowdialog.h"
#include "gui/features/viewmenu.h"
#include "pixels.h"

namespace fretloom::guitest {
namespace {

using music::BoardView;
using music::Labels;

constexpr const char* kFlat[12] = {"Ab", "A", "Bb", "B", "C", "Db", "D", "Eb", "E", "F", "Gb", "G"};
constexpr const char* kIntervals[12] = {"R", "m2", "M2", "m3", "M3", "P4", "TT", "P5", "m6", "M6", "m7", "M7"};
constexpr const char* kDegrees[12] = {"1", "b2", "2", "b3", "3", "4", "b5", "5", "b6", "6", "b7", "7"};

struct Orientation {
    const char* what;
    bool leftHanded;
    bool lowStringOnTop;
};
constexpr Orientation kOrientations[] = {
    {"Designed", false, false}, {"LeftHanded", true, false}, {"LowStringOnTop", false, true}, {"Both", true, true}};

BoardView ViewOf(Labels labels, const Orientation& o, std::optional<music::FretWindow> w = std::nullopt)
{
    return BoardView{labels, o.leftHanded, o.lowStringOnTop, w};
}

// Where a marker must stand: the designed box of its fret on the row its string is shown on,
// mirrored across the 1024-pixel window when left-handed.
QRect ExpectedBox(int fret, int string, const BoardView& v)
{
    QRect box = MarkerBox(fret, v.lowStringOnTop ? 7 - string : string);
    if (v.leftHanded)
        box.moveLeft(1024 - box.right() - 1);
    return box;
}

QString ExpectedLabel(int note, Labels labels, int reference)
{
    const int up = (note - reference + 12) % 12;
    switch (labels) {
    case Labels::Intervals:
        return QString::fromLatin1(kIntervals[up]);
    case Labels::Degrees:
        return QString::fromLatin1(kDegrees[up]);
    case Labels::NoteNames:
        break;
    }
    return QString::fromLatin1(kFlat[note]);
}

// A text drawn alone on black as the design sets it, centred at the top of a 20 x 17 box that
// stands `margin` pixels in from the image's sides and top.
QImage ExpectedGlyphs(const QString& text, const app::Font& font, QRgb colour, int margin = 0)
{
    QImage image(20 + 2 * margin, 17 + 2 * margin, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setFont(gui::ToQFont(font));
    painter.setPen(QColor(colour));
    painter.drawText(QRect(margin, margin, 20, 17), Qt::AlignHCenter | Qt::AlignTop, text);
    return image;
}

// Which pixels of a box are exactly this colour, as a row-by-row picture in text.
std::string Mask(const QImage& image, const QRect& box, QRgb colour)
{
    std::string mask;
    for (int y = box.top(); y <= box.bottom(); ++y, mask += '\n')
        for (int x = box.left(); x <= box.right(); ++x)
            mask += image.pixel(x, y) == colour ? '#' : '.';
    return mask;
}

class View : public WindowTest {
protected:
    gui::FretboardView* Board() const { return window->Fretboard(); }
    gui::ViewMenu* Menu() const { return window->Find<gui::ViewMenu>(); }
    QAction* Action(const char* name) const
    {
        auto* action = window->findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_NE(action, nullptr) << name;
        return action;
    }
    int NoteAt(int fret, int string) const { return (Form().StringList(string).ListIndex() + fret) % 12; }
    QPoint OnBoard(QPoint inWindow) const { return inWindow - Board()->pos(); }
    void SelectAll()
    {
        for (int n = 0; n < 12; ++n)
            Toggle(static_cast<Note>(n));
    }
    QString Caption() const
    {
        const QLabel* caption = Board()->LabelsCaption();
        return caption && caption->isVisible() ? caption->text() : QString();
    }
};

struct LabelsCase {
    const char* what;
    Labels labels;
};

void PrintTo(const Orientation& o, std::ostream* os) { *os << o.what; }
void PrintTo(const LabelsCase& l, std::ostream* os) { *os << l.what; }

class EachView : public View, public ::testing::WithParamInterface<std::tuple<LabelsCase, Orientation>> {};

// Every marker on the board, read back from the screen: its text stands where its string and
// fret are shown and says what the labels mode calls its note; the tuning lists stand at their strings.
TEST_P(EachView, EveryMarkerReadsRightInItsPlace)
{
    const auto& [labels, orientation] = GetParam();
    SelectAll();          // every marker red, so its glyphs can be told from the board's pictures
    Pick("cboTonic", A);  // the reference while "Custom Scale" is shown
    const BoardView view = ViewOf(labels.labels, orientation);
    Menu()->SetView(view);

    const std::vector<gui::BoardMarker>& markers = Board()->Markers();
    ASSERT_EQ(markers.size(), 150u);
    const QImage image = Grab();
    std::map<QString, std::string> glyphs;
    std::set<std::pair<int, int>> places;
    for (std::size_t i = 0; i < markers.size(); ++i) {
        const gui::BoardMarker& m = markers[i];
        SCOPED_TRACE("string " + std::to_string(m.string) + ", fret " + std::to_string(m.fret));
        places.insert({m.string, m.fret});
        EXPECT_EQ(m.note, NoteAt(m.fret, m.string));
        EXPECT_EQ(m.box, ExpectedBox(m.fret, m.string, view));
        EXPECT_EQ(m.label, ExpectedLabel(m.note, labels.labels, A));
        if (i > 0) {
            const QRect& before = markers[i - 1].box;
            EXPECT_TRUE(before.top() < m.box.top() || (before.top() == m.box.top() && before.left() < m.box.left()))
                << "reading order: rows from the top, each from the left";
        }
        auto [it, added] = glyphs.try_emplace(m.label);
        if (added)
            it->second = Mask(ExpectedGlyphs(m.label, {"Arial", 9.75, true}, kRed), QRect(0, 0, 20, 17), kRed);
        EXPECT_EQ(Mask(image, m.box, kRed), it->second) << m.label.toStdString();
    }
    EXPECT_EQ(places.size(), 150u) << "every string and fret once";

    // The fret numbers stand over their columns, wherever those went.
    for (int fret = 0; fret <= 24; ++fret) {
        const QRect box(ExpectedBox(fret, 1, view).left(), 360, 20, 17);
        const QString number = QString::number(fret);
        const QImage expected = ExpectedGlyphs(number, {"Arial", 12, true}, kWhite, 3);
        EXPECT_EQ(Mask(image, box.adjusted(-3, -3, 3, 3), kWhite), Mask(expected, expected.rect(), kWhite))
            << "fret number " << fret;
    }

    for (int string = 1; string <= 6; ++string) {
        const QRect row = ExpectedBox(0, string, view);
        EXPECT_EQ(List(Form().StringList(string).name.c_str())->geometry(),
                  QRect(orientation.leftHanded ? 1024 - 40 : 0, row.top(), 40, 21))
            << "string " << string << "'s tuning list";
    }
}

INSTANTIATE_TEST_SUITE_P(
    LabelsAndOrientations, EachView,
    ::testing::Combine(::testing::Values(LabelsCase{"NoteNames", Labels::NoteNames},
                                         LabelsCase{"Intervals", Labels::Intervals},
                                         LabelsCase{"Degrees", Labels::Degrees}),
                       ::testing::ValuesIn(kOrientations)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).what) + "_" + std::get<1>(info.param).what;
    });

class EachOrientation : public View, public ::testing::WithParamInterface<Orientation> {};

// Real clicks at the markers' centres, dimmed ones included, toggle the note shown there.
TEST_P(EachOrientation, AClickHitsTheMarkerUnderThePointer)
{
    const BoardView view = ViewOf(Labels::Intervals, GetParam(), music::FretWindow{5, 8});
    Menu()->SetView(view);
    const struct {
        int fret, string;
    } places[] = {{0, 1}, {24, 1}, {0, 6}, {24, 6}, {6, 3}, {13, 4}};
    for (const auto& p : places) {
        const int note = NoteAt(p.fret, p.string);
        SCOPED_TRACE("string " + std::to_string(p.string) + ", fret " + std::to_string(p.fret));
        const app::Color before = Form().Markers(note)[0].foreColor;
        const std::uint64_t revision = Form().Revision();
        QTest::mouseClick(Board(), Qt::LeftButton, {}, OnBoard(ExpectedBox(p.fret, p.string, view).center()));
        EXPECT_EQ(Form().Revision(), revision + 1);
        EXPECT_NE(Form().Markers(note)[0].foreColor, before) << "note " << kFlat[note];
        Toggle(static_cast<Note>(note));  // back, so that the next place starts from the same board
    }
}

// Markers outside the window are drawn darker in their own colour; those inside as designed.
TEST_P(EachOrientation, FretWindowDimsTheMarkersOutsideIt)
{
    Toggle(C);
    Detect(C);  // C light blue, the rest white
    Toggle(E);  // now E red too, C still light blue
    const BoardView view = ViewOf(Labels::NoteNames, GetParam(), music::FretWindow{5, 8});
    Menu()->SetView(view);
    const QImage image = Grab();
    const std::map<QRgb, QRgb> dimmed = {{kWhite, qRgb(102, 102, 102)}, {kRed, qRgb(102, 0, 0)},
                                         {kLightBlue, qRgb(51, 51, 102)}};
    for (const gui::BoardMarker& m : Board()->Markers()) {
        SCOPED_TRACE("string " + std::to_string(m.string) + ", fret " + std::to_string(m.fret));
        const QRgb colour = m.note == C ? kLightBlue : m.note == E ? kRed : kWhite;
        const bool inside = m.fret >= 5 && m.fret <= 8;
        EXPECT_EQ(m.Dimmed(), !inside);
        if (inside) {
            EXPECT_EQ(TextColourIn(image, m.box), colour);
        } else {
            EXPECT_GE(Count(image, m.box, dimmed.at(colour)), 4);
            EXPECT_EQ(TextColourIn(image, m.box), 0u) << "none of the full colours";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Orientations, EachOrientation, ::testing::ValuesIn(kOrientations),
                         [](const auto& info) { return std::string(info.param.what); });

// Assistive technology meets the markers in the order the screen shows them, each named by its
// note and, when the board shows something else, by that too.
TEST_F(View, AccessibleMarkersFollowTheView)
{
    Pick("cboTonic", A);
    const struct {
        BoardView view;
        const char* first;  // the top-left marker's name
        const char* description;
    } views[] = {
        {ViewOf(Labels::NoteNames, kOrientations[0]), "D, string 1, fret 0", ""},
        {ViewOf(Labels::Intervals, kOrientations[1]), "D, P4, string 1, fret 24", ""},
        {ViewOf(Labels::Degrees, kOrientations[3], music::FretWindow{0, 3}), "D, 4, string 6, fret 24",
         "outside the fret window"},
    };
    for (const auto& v : views) {
        Menu()->SetView(v.view);
        QAccessibleInterface* board = QAccessible::queryAccessibleInterface(Board());
        ASSERT_EQ(board->childCount(), 150);
        EXPECT_EQ(board->child(0)->text(QAccessible::Name), QString::fromLatin1(v.first));
        EXPECT_EQ(board->child(0)->text(QAccessible::Description), QString::fromLatin1(v.description));
        for (int i = 0; i < board->childCount(); ++i) {
            const gui::BoardMarker& m = Board()->Markers()[static_cast<std::size_t>(i)];
            QAccessibleInterface* marker = board->child(i);
            const QRect box(window->Client()->mapToGlobal(ExpectedBox(m.fret, m.string, v.view).topLeft()), QSize(20, 17));
            EXPECT_EQ(marker->rect(), box) << i;
            EXPECT_EQ(board->childAt(box.center().x(), box.center().y()), marker) << i;
            EXPECT_TRUE(marker->text(QAccessible::Name).startsWith(QString::fromLatin1(kFlat[m.note]) + ", ")) << i;
        }
    }
}

// The reference follows the lists as the rule says, and the caption names it by the names shown.
TEST_F(View, CaptionNamesTheNoteTheLabelsCountFrom)
{
    EXPECT_EQ(Board()->LabelsCaption(), nullptr) << "nothing is added to the designed window";
    QTest::keyClick(window.get(), Qt::Key_2, Qt::ControlModifier);  // View › Labels › Intervals
    EXPECT_TRUE(Action("viewIntervals")->isChecked());
    EXPECT_EQ(Caption(), QStringLiteral("Intervals from E")) << "the tonic list at start";

    Pick("cboKey", C);
    Pick("cboScales", 42);  // "Major (Ionian)": now the key counts
    EXPECT_EQ(Caption(), QStringLiteral("Intervals from C"));
    for (const gui::BoardMarker& m : Board()->Markers()) {
        if (m.note == C) {
            EXPECT_EQ(m.label, QStringLiteral("R"));
        }
    }

    Toggle(D);  // back to "Custom Scale": the tonic again
    EXPECT_EQ(Caption(), QStringLiteral("Intervals from E"));
    Pick("cboTonic", Ab);
    Click("cmdEnharmonics");
    EXPECT_EQ(Caption(), QStringLiteral("Intervals from G#"));
    Action("viewDegrees")->trigger();
    EXPECT_EQ(Caption(), QStringLiteral("Degrees from G#"));
    EXPECT_FALSE(Action("viewIntervals")->isChecked()) << "one labels mode at a time";

    Action("viewNoteNames")->trigger();
    EXPECT_EQ(Caption(), QString());
}

// With every option back off, the window is the designed one again, to the pixel.
TEST_F(View, SwitchedBackTheWindowIsAsDesigned)
{
    Toggle(C);
    const QImage designed = Grab();
    // Their shortcuts, as shown in the menu.
    QTest::keyClick(window.get(), Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(window.get(), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(window.get(), Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(Board()->View(), ViewOf(Labels::Degrees, kOrientations[3]));
    Menu()->SetView(ViewOf(Labels::Degrees, kOrientations[3], music::FretWindow{2, 8}));
    EXPECT_NE(Grab(), designed);

    Action("viewLeftHanded")->trigger();
    Action("viewLowStringOnTop")->trigger();
    Action("viewNoteNames")->trigger();
    Menu()->SetView(BoardView{});
    EXPECT_EQ(Grab(), designed);
}

TEST(FretWindowProblem, SaysWhatIsWrongWithARange)
{
    const struct {
        music::FretWindow range;
        const char* problem;
    } rows[] = {{{5, 8}, ""},
                {{5, 12}, "Choose 4 to 7 frets: 5 to 12 is 8 frets."},
                {{5, 5}, "Choose 4 to 7 frets: 5 to 5 is 1 fret."},
                {{8, 5}, "The first fret comes before the last: 8 is past 5."},
                {{22, 25}, "Choose frets from 0 to 24."}};
    for (const auto& r : rows)
        EXPECT_EQ(gui::FretWindowProblem(r.range), QString::fromLatin1(r.problem)) << r.range.first << "-" << r.range.last;
}

// The dialog opens on the last range, holds a wrong one with its reason and only OK waits.
TEST_F(View, FretWindowDialogChoosesARangeOrSwitchesItOff)
{
    Action("viewFretWindow")->trigger();
    QDialog* dialog = Menu()->FretWindowDialog();
    ASSERT_TRUE(dialog->isVisible());
    auto* dim = dialog->findChild<QCheckBox*>();
    auto* first = dialog->findChild<QSpinBox*>(QStringLiteral("firstFret"));
    auto* last = dialog->findChild<QSpinBox*>(QStringLiteral("lastFret"));
    auto* problem = dialog->findChild<QLabel*>(QStringLiteral("problem"));
    QPushButton* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    EXPECT_TRUE(dim->isChecked());
    EXPECT_EQ(first->value(), 5);
    EXPECT_EQ(last->value(), 8);

    last->setValue(12);
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_EQ(problem->text(), QStringLiteral("Choose 4 to 7 frets: 5 to 12 is 8 frets."));
    EXPECT_EQ(last->value(), 12) << "what was typed stays";
    last->setValue(9);
    EXPECT_TRUE(problem->text().isEmpty());
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(Board()->View().fretWindow, (music::FretWindow{5, 9}));

    // Switched off, the range is kept for next time; Cancel changes nothing.
    Action("viewFretWindow")->trigger();
    dim->setChecked(false);
    last->setValue(20);
    EXPECT_TRUE(ok->isEnabled()) << "a wrong range does not hold up switching off";
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(Board()->View().fretWindow, std::nullopt);
    EXPECT_EQ(Menu()->FretRange(), (music::FretWindow{5, 9}));
    Action("viewFretWindow")->trigger();
    EXPECT_EQ(last->value(), 9);
    dialog->reject();
    EXPECT_EQ(Board()->View().fretWindow, std::nullopt);
}

// The view survives a restart; the form starts as designed regardless.
TEST_F(View, PreferencesRememberTheViewButNotTheForm)
{
    Action("viewIntervals")->trigger();
    Action("viewLowStringOnTop")->trigger();
    Menu()->SetView(ViewOf(Labels::Intervals, kOrientations[2], music::FretWindow{12, 15}));
    Pick("cboPresets", 1);
    Toggle(C);
    window.reset();

    app::BoardDocument document;
    app::frmMain& second = document.DesignedForm();
    gui::MainWindow again(document);
    EXPECT_EQ(again.Fretboard()->View(), ViewOf(Labels::Intervals, kOrientations[2], music::FretWindow{12, 15}));
    EXPECT_TRUE(again.findChild<QAction*>(QStringLiteral("viewLowStringOnTop"))->isChecked());
    EXPECT_EQ(second.cboPresets.ListIndex(), music::kDownOneStep);
    EXPECT_EQ(second.cboTonic.ListIndex(), app::frmMain::kDefaultTonic);
    EXPECT_EQ(second.Markers(C)[0].foreColor, app::ColorPlain);
}

// A chord laid over the board belongs to that board: the View menu keeps it while its own options
// change, and the next run starts without it.
TEST_F(View, AChordOverlayIsNotRemembered)
{
    BoardView view = ViewOf(Labels::Intervals, kOrientations[0]);
    view.chord = music::ChordOverlay{D, music::NoteSet{D, F, A, C}, "Dm7", {}};
    view.dimOutsideChord = false;
    ASSERT_TRUE(window->Document().SetView(view));
    EXPECT_EQ(Caption(), QStringLiteral("Intervals from D")) << "the labels count from the chord's root";
    Action("viewLeftHanded")->trigger();
    view.leftHanded = true;
    EXPECT_EQ(Board()->View(), view) << "the menu changes its own option only";
    window.reset();

    app::BoardDocument document;
    gui::MainWindow again(document);
    // The chord goes; the option to dim outside a chord is a view option like the others.
    BoardView remembered = ViewOf(Labels::Intervals, kOrientations[1]);
    remembered.dimOutsideChord = false;
    EXPECT_EQ(again.Fretboard()->View(), remembered);
}

TEST(ViewPreferences, UnreadableValuesLeaveTheDesignedView)
{
    QSettings settings;
    settings.clear();
    settings.beginGroup(QStringLiteral("View"));
    settings.setValue(QStringLiteral("Labels"), QStringLiteral("sideways"));
    settings.setValue(QStringLiteral("LeftHanded"), QStringLiteral("perhaps"));
    settings.setValue(QStringLiteral("FretWindow"), true);
    settings.setValue(QStringLiteral("FretWindowFirst"), 3);
    settings.setValue(QStringLiteral("FretWindowLast"), 12);
    settings.sync();

    app::BoardDocument document;
    gui::MainWindow window(document);
    EXPECT_EQ(window.Fretboard()->View(), BoardView{});
    EXPECT_EQ(window.Find<gui::ViewMenu>()->FretRange(), (music::FretWindow{5, 8}));
    settings.clear();
}

}  // namespace
}  // namespace fretloom::guitest
