// View › Note Names on the real window: the board, the toggles, the note lists, the finders, export
// and what a screen reader hears name notes in the chosen system; the results report and the
// detected scale stay as designed; the choice is kept between runs (board files: files_test.cpp).

#include <algorithm>

#include <QAccessible>
#include <QAction>
#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionComboBox>

#include "fixture.h"
#include "gui/base/fonts.h"
#include "gui/board/diagram.h"
#include "gui/board/fretboardview.h"
#include "gui/features/viewmenu.h"
#include "gui/windows/chordfinderwindow.h"
#include "gui/windows/chordmodel.h"
#include "gui/windows/findermodel.h"
#include "gui/windows/finderwindow.h"
#include "music/finder.h"
#include "music/notes.h"
#include "pixels.h"

namespace fretloom::guitest {
namespace {

using music::NameSystem;

const app::Font kMarkerFont{"Arial", 9.75, true};

QString Name(int note, bool sharp, NameSystem system)
{
    const std::string_view name = music::NoteName(note, sharp, system);
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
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

// A name drawn alone on black, in red, as the board sets it in a 20 x 17 marker.
QImage ExpectedGlyphs(const QString& text, const app::Font& font)
{
    QImage image(20, 17, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setFont(gui::ToQFont(font));
    painter.setPen(QColor(kRed));
    painter.drawText(image.rect(), Qt::AlignHCenter | Qt::AlignTop, text);
    return image;
}

class Names : public WindowTest {
protected:
    gui::FretboardView* Board() const { return window->Fretboard(); }
    QAction* Action(const char* name) const
    {
        auto* action = window->findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_NE(action, nullptr) << name;
        return action;
    }
    void Choose(NameSystem system)
    {
        const char* actions[] = {"viewNamesLetters", "viewNamesGerman", "viewNamesSolfege"};
        Action(actions[static_cast<int>(system)])->trigger();
    }
    void SelectAll()
    {
        for (int n = 0; n < 12; ++n)
            Toggle(static_cast<Note>(n));
    }
    // Every marker, toggle and note list entry names its note in system with the switch's spelling.
    // Each closed note list shows its whole choice beside the arrow, whatever it shows; a name is
    // made smaller only where it would not fit in the window's own font.
    void ExpectEveryChoiceFits()
    {
        for (const char* name : {"cboKey", "cboTonic", "cbostring1", "cbostring6"}) {
            QComboBox* list = List(name);
            QStyleOptionComboBox option;
            option.initFrom(list);
            const int room =
                list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list).width();
            const int shown = list->currentIndex();
            for (int i = 0; i < list->count(); ++i) {
                Pick(list, i);
                const QString choice = list->currentText();
                SCOPED_TRACE(std::string(name) + " " + choice.toStdString());
                EXPECT_LE(QFontMetricsF(list->font()).horizontalAdvance(choice), room);
                const QFontMetricsF designed(gui::DefaultFont());
                const auto signs = choice.toUcs4();
                const bool fits = designed.horizontalAdvance(choice) <= room - 2 &&
                                  std::all_of(signs.begin(), signs.end(), [&](char32_t c) { return designed.inFontUcs4(c); });
                if (fits)
                    EXPECT_EQ(list->font(), gui::DefaultFont()) << "a name that fits keeps the window's font";
            }
            Pick(list, shown);
        }
    }

    void ExpectNamedEverywhere(NameSystem system)
    {
        const bool sharp = Form().SharpNames;
        for (const gui::BoardMarker& m : Board()->Markers()) {
            ASSERT_EQ(m.caption, Name(m.note, sharp, system)) << "string " << m.string << ", fret " << m.fret;
            ASSERT_EQ(m.label, m.caption);
        }
        for (int n = 0; n < 12; ++n) {
            EXPECT_EQ(Button(kToggles[n])->text(), Name(n, sharp, system));
            EXPECT_EQ(Button(kToggles[n])->accessibleName(), QStringLiteral("Note ") + Name(n, sharp, system));
            // The note lists are designed with flat names whatever the switch says.
            for (const char* list : {"cboKey", "cboTonic", "cbostring1", "cbostring6"})
                EXPECT_EQ(List(list)->itemText(n), Name(n, false, system)) << list;
        }
        // The form keeps its designed captions and entries.
        EXPECT_EQ(Form().cmdHighlightB.caption, "B");
        EXPECT_EQ(Form().cboKey.List(Bb), "Bb");
        EXPECT_EQ(List("cboScales")->itemText(0), QString::fromStdString(Form().cboScales.List(0)));
        EXPECT_EQ(List("cboPresets")->currentText(), QString::fromStdString(Form().cboPresets.List(Form().cboPresets.ListIndex())));
    }
};

// German names the markers, the toggles and the lists: H for B, B for Bb, -is with sharps; the lists
// still choose their designed entries.
TEST_F(Names, GermanNamesTheBoardTheTogglesAndTheLists)
{
    Choose(NameSystem::German);
    EXPECT_TRUE(Action("viewNamesGerman")->isChecked());
    EXPECT_FALSE(Action("viewNamesLetters")->isChecked());
    ExpectNamedEverywhere(NameSystem::German);
    EXPECT_EQ(Button("cmdHighlightB")->text(), QStringLiteral("H"));
    EXPECT_EQ(Button("cmdHighlightBb")->text(), QStringLiteral("B"));

    Click("cmdEnharmonics");
    ExpectNamedEverywhere(NameSystem::German);
    EXPECT_EQ(Button("cmdHighlightDb")->text(), QStringLiteral("Cis"));

    // A screen reader hears the names shown.
    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(Board());
    for (int i = 0; i < board->childCount(); ++i) {
        const gui::BoardMarker& m = Board()->Markers()[static_cast<std::size_t>(i)];
        EXPECT_TRUE(board->child(i)->text(QAccessible::Name).startsWith(Name(m.note, true, NameSystem::German) + ", "))
            << i;
    }

    // The shown names are drawn: H on the B markers, in the font the board keeps for German names.
    Toggle(B);
    const QImage image = Grab();
    const QImage expected = ExpectedGlyphs(QStringLiteral("H"), gui::NoteNameFont(kMarkerFont, NameSystem::German, 20));
    int drawn = 0;
    for (const gui::BoardMarker& m : Board()->Markers())
        if (m.note == B) {
            EXPECT_EQ(Mask(image, m.box, kRed), Mask(expected, expected.rect(), kRed)) << "fret " << m.fret;
            ++drawn;
        }
    EXPECT_GT(drawn, 0);

    Pick("cboKey", Bb);  // the entry that reads "B"
    EXPECT_EQ(Form().cboKey.ListIndex(), Bb);
    EXPECT_EQ(List("cboKey")->currentText(), QStringLiteral("B"));
}

// Solfège names are the longest: every one fits its marker and its toggle, signs included.
// Only the names too long for a narrow note list are made smaller: with German names the key list's
// "C" keeps the window's font, where once every name of the list shrank with the longest.
TEST_F(Names, GermanNamesShrinkOnlyWhereTheyDoNotFit)
{
    Choose(NameSystem::German);
    Pick("cboKey", C);
    EXPECT_EQ(List("cboKey")->currentText(), QStringLiteral("C"));
    EXPECT_EQ(List("cboKey")->font(), gui::DefaultFont());
    ExpectEveryChoiceFits();
}

TEST_F(Names, SolfegeNamesFitTheMarkersAndToggles)
{
    SelectAll();
    Click("cmdEnharmonics");  // "Sol♯", the widest name
    Choose(NameSystem::Solfege);
    ExpectNamedEverywhere(NameSystem::Solfege);
    EXPECT_EQ(Button("cmdHighlightC")->text(), QStringLiteral("Do"));
    EXPECT_EQ(Button("cmdHighlightAb")->text(), QStringLiteral("Sol\u266f"));

    const QImage image = Grab();
    const app::Font font = gui::NoteNameFont(kMarkerFont, NameSystem::Solfege, 20);
    const QFontMetricsF marker(gui::ToQFont(font));
    for (const gui::BoardMarker& m : Board()->Markers()) {
        SCOPED_TRACE(m.label.toStdString() + " at fret " + std::to_string(m.fret));
        EXPECT_LE(marker.horizontalAdvance(m.label), m.box.width());
        for (const char32_t c : m.label.toUcs4())
            EXPECT_TRUE(marker.inFontUcs4(c)) << "a sign the font lacks would show as a box";
        const QImage expected = ExpectedGlyphs(m.label, font);
        EXPECT_EQ(Mask(image, m.box, kRed), Mask(expected, expected.rect(), kRed)) << "drawn in that font, whole";
    }
    ExpectEveryChoiceFits();
    for (int n = 0; n < 12; ++n) {
        const QPushButton* toggle = Button(kToggles[n]);
        const QFontMetricsF metrics(toggle->font());
        EXPECT_LE(metrics.horizontalAdvance(toggle->text()), toggle->width() - 2) << n;
        for (const char32_t c : toggle->text().toUcs4())
            EXPECT_TRUE(metrics.inFontUcs4(c)) << n;
    }
}

// Letters are the designed window to the pixel, also after the other systems were shown.
TEST_F(Names, LettersAreTheDesignedWindowAgain)
{
    Toggle(C);
    Toggle(Gb);
    const QImage designed = Grab();
    Choose(NameSystem::Solfege);
    EXPECT_NE(Grab(), designed);
    Choose(NameSystem::German);
    Choose(NameSystem::Letters);
    EXPECT_EQ(Grab(), designed);
    EXPECT_EQ(window->Document().View(), music::BoardView{});
}

// The Scale Finder and the Chord Finder name roots and notes in the system, and follow a new one at
// once; chord symbols keep their letters.
TEST_F(Names, TheFindersNameNotesInTheSystem)
{
    for (Note n : {Bb, D, F})
        Toggle(n);
    Pick("cboTonic", Bb);
    window->Show("finder");
    window->Show("chordFinder");
    gui::FinderWindow* finder = window->Find<gui::FinderWindow>();
    gui::ChordFinderWindow* chords = window->Find<gui::ChordFinderWindow>();
    EXPECT_EQ(finder->Summary()->text(), QStringLiteral("Selected: Bb D F"));

    for (NameSystem system : {NameSystem::Solfege, NameSystem::German}) {
        Choose(system);
        const std::vector<music::FinderRow>& rows = finder->Model()->Rows();
        ASSERT_FALSE(rows.empty());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto cells = music::FinderCells(rows, i, false, system);
            for (int c = 0; c < gui::FinderModel::ColumnCount; ++c)
                ASSERT_EQ(finder->Model()->Text(static_cast<int>(i), c).toStdString(), cells[static_cast<std::size_t>(c)])
                    << "row " << i << ", column " << c;
        }
        const QString names = Name(Bb, false, system) + ' ' + Name(D, false, system) + ' ' + Name(F, false, system);
        EXPECT_EQ(finder->Summary()->text(), QStringLiteral("Selected: ") + names);
        EXPECT_EQ(chords->Summary()->text(), QStringLiteral("Selected: ") + names + QStringLiteral(", over ") +
                                                 Name(Bb, false, system));
        EXPECT_EQ(chords->Model()->Text(0, gui::ChordModel::Symbol), QStringLiteral("Bb"));
        EXPECT_EQ(chords->Model()->Text(0, gui::ChordModel::Root), Name(Bb, false, system));
        EXPECT_EQ(chords->Model()->Text(0, gui::ChordModel::Notes), names);
    }
    bool bFlatRoot = false;
    for (int row = 0; row < finder->Model()->rowCount(); ++row)
        bFlatRoot = bFlatRoot || (finder->Model()->Rows()[static_cast<std::size_t>(row)].root == Bb &&
                                  finder->Model()->Text(row, gui::FinderModel::Root) == QStringLiteral("B"));
    EXPECT_TRUE(bFlatRoot) << "German names Bb B";

    Pick("cboKey", Bb);
    Pick("cboScales", 42);  // "Major (Ionian)"
    EXPECT_EQ(chords->KeySummary()->text(), QStringLiteral("Chords of B Major (Ionian)"));
    EXPECT_EQ(chords->KeyModel()->Text(0, gui::KeyChordModel::Notes), QStringLiteral("B D F"));
    EXPECT_EQ(chords->KeyModel()->Text(1, gui::KeyChordModel::Notes), QStringLiteral("C Es G"));
    EXPECT_EQ(chords->KeyModel()->Text(1, gui::KeyChordModel::Symbol), QStringLiteral("Cm"));
}

// The results window's report and the detected scale under the tonic list are the detector's words:
// they read the same in every system.
TEST_F(Names, TheReportStaysAsDesigned)
{
    DetectAMinorPentatonic();
    ASSERT_NE(window->Find<gui::ResultsWindow>(), nullptr);
    const std::vector<std::string> report = window->Find<gui::ResultsWindow>()->PrintedLines();
    const std::string detected = Form().lblScale.caption;
    ASSERT_FALSE(report.empty());
    for (NameSystem system : {NameSystem::German, NameSystem::Solfege}) {
        Choose(system);
        EXPECT_EQ(window->Find<gui::ResultsWindow>()->PrintedLines(), report);
        Click("cmdDetectScale");
        EXPECT_EQ(window->Find<gui::ResultsWindow>()->PrintedLines(), report);
        EXPECT_EQ(Get<QLabel>("lblScale")->text().toStdString(), detected);
    }
}

// Export and print draw the board through the same painter, and their caption names the notes too.
TEST_F(Names, ExportNamesTheNotesOfTheBoardAndTheCaption)
{
    Pick("cboTonic", A);
    Toggle(A);
    Toggle(Ab);
    Choose(NameSystem::Solfege);
    const gui::Diagram diagram(window->Document().State(), gui::Ink::Paper);
    EXPECT_EQ(diagram.Caption(), QStringLiteral("Tuning: Re Sol Do Fa La Re (Down One Step) \u00b7 Notes: La La\u266d"));
    const gui::BoardScene scene = gui::BoardSceneOf(window->Document().State());
    EXPECT_TRUE(std::any_of(scene.texts.begin(), scene.texts.end(),
                            [](const gui::BoardText& t) { return t.caption == QStringLiteral("Sol"); }));
}

// Remembered between runs, like the other view options; an unreadable value leaves letters.
TEST_F(Names, TheChoiceSurvivesARestart)
{
    Choose(NameSystem::Solfege);
    window.reset();
    {
        app::BoardDocument again;
        gui::MainWindow second(again);
        EXPECT_EQ(second.Fretboard()->View().names, NameSystem::Solfege);
        EXPECT_TRUE(second.findChild<QAction*>(QStringLiteral("viewNamesSolfege"))->isChecked());
        EXPECT_EQ(qobject_cast<QPushButton*>(second.Control("cmdHighlightC"))->text(), QStringLiteral("Do"));
        EXPECT_EQ(again.DesignedForm().cmdHighlightC.caption, "C") << "the form starts as designed";
    }

    QSettings().setValue(QStringLiteral("View/NoteNames"), QStringLiteral("klingon"));
    app::BoardDocument third;
    gui::MainWindow window3(third);
    EXPECT_EQ(window3.Fretboard()->View().names, NameSystem::Letters);
}

}  // namespace
}  // namespace fretloom::guitest
