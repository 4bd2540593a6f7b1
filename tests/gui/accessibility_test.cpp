// What assistive technology reads: the names of the lists and buttons, the painted board as one
// child per marker with its note, place and state, the news it is sent when the board changes,
// and the results window's printed lines as text.

#include <map>
#include <set>
#include <string>
#include <vector>

#include <QAccessible>

#include "gui/a11y/accessibility.h"
#include "gui/board/fretboardview.h"
#include "gui/board/markernews.h"
#include "music/shapes.h"
#include "fixture.h"

namespace fretloom::guitest {
namespace {

// Qt returns the object's accessible interface, or null when it has none.
QAccessibleInterface* Describe(QObject* object) { return QAccessible::queryAccessibleInterface(object); }
// Turns a missing interface into "(none)", so a comparison fails with a readable value instead of
// dereferencing null.
QString Name(QAccessibleInterface* i) { return i ? i->text(QAccessible::Name) : QStringLiteral("(none)"); }

class Accessible : public WindowTest {
protected:
    QAccessibleInterface* BoardInterface() const { return Describe(window->Fretboard()); }
    // The board's children by name.
    std::vector<QAccessibleInterface*> MarkersNamed(const QString& note) const
    {
        // Matches on the note followed by ", ", so asking for "A" leaves out "Ab, ..." markers.
        std::vector<QAccessibleInterface*> found;
        QAccessibleInterface* board = BoardInterface();
        for (int i = 0; i < board->childCount(); ++i)
            if (Name(board->child(i)).startsWith(note + QStringLiteral(", ")))
                found.push_back(board->child(i));
        return found;
    }
    // Accessible rectangles are in screen coordinates, so a box in client coordinates is moved to
    // global while keeping its size.
    QRect OnScreen(const QRect& inWindow) const { return QRect(window->Client()->mapToGlobal(inWindow.topLeft()), inWindow.size()); }
};

TEST_F(Accessible, EveryListAndButtonIsNamedByItsPurposeOrCaption)
{
    // Object name of each control paired with the accessible name it must carry.
    const std::vector<std::pair<const char*, const char*>> names = {
        {"cbostring1", "String 1 tuning"}, {"cbostring2", "String 2 tuning"}, {"cbostring3", "String 3 tuning"},
        {"cbostring4", "String 4 tuning"}, {"cbostring5", "String 5 tuning"}, {"cbostring6", "String 6 tuning"},
        {"cboPresets", "Tuning presets"},  {"cboKey", "Key"},                 {"cboScales", "Scale"},
        {"cboTonic", "Tonic"},             {"cmdHighlightAb", "Note Ab"},     {"cmdhighlighta", "Note A"},
        {"cmdHighlightGb", "Note Gb"},     {"cmdHighlightG", "Note G"},       {"cmdClear", "Clear"},
        {"cmdEnharmonics", "Enharmonics"}, {"cmdDetectScale", "Detect Scale"}, {"cmdLeave", "Exit"},
        {"cmdAcoustic", "Acoustic"}};
    for (const auto& [control, name] : names)
        EXPECT_EQ(Name(Describe(Get(control))), QString::fromUtf8(name)) << control;
    // A list's entry is its value and its text, the open list its child, and the entry the one
    // item selected in that list.
    QAccessibleInterface* list = Describe(List("cbostring1"));
    // After start-up string 1 is tuned to D.
    EXPECT_EQ(list->text(QAccessible::Value), QStringLiteral("D"));
    ASSERT_NE(list->textInterface(), nullptr);
    EXPECT_EQ(list->textInterface()->text(0, list->textInterface()->characterCount()), QStringLiteral("D"));
    // The list's first child is the popup view of the combo box.
    ASSERT_EQ(list->child(0)->object(), List("cbostring1")->view());
    // Exactly one item in the popup, D, must be marked selected.
    QStringList selected;
    for (int i = 0; i < list->child(0)->childCount(); ++i)
        if (list->child(0)->child(i)->state().selected)
            selected << Name(list->child(0)->child(i));
    EXPECT_EQ(selected, QStringList{QStringLiteral("D")});
    // None is left without a name, and the window's tree reaches each of them.
    QAccessibleInterface* root = Describe(window->Client());
    // Objects reachable in one step from the client's accessible root.
    std::set<QObject*> reachable;
    for (int i = 0; i < root->childCount(); ++i)
        reachable.insert(root->child(i)->object());
    for (QWidget* w : window->Client()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Only lists and buttons are checked; other direct children are skipped.
        if (!qobject_cast<QComboBox*>(w) && !qobject_cast<QPushButton*>(w))
            continue;
        EXPECT_FALSE(Name(Describe(w)).isEmpty()) << w->objectName().toStdString();
        EXPECT_TRUE(reachable.count(w)) << w->objectName().toStdString();
    }
    EXPECT_TRUE(reachable.count(window->Fretboard()));

    // The toggles' names follow their captions.
    Click("cmdEnharmonics");
    EXPECT_EQ(Name(Describe(Button("cmdHighlightAb"))), QStringLiteral("Note G#"));
    EXPECT_EQ(Name(Describe(Button("cmdhighlighta"))), QStringLiteral("Note A"));
}

TEST_F(Accessible, BoardHasOneCheckBoxPerMarkerNamedByNoteStringAndFret)
{
    QAccessibleInterface* board = BoardInterface();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(Name(board), QStringLiteral("Fretboard"));
    // One child for each of 6 strings times 25 frets; child i is string i / 25 + 1 at fret i % 25.
    ASSERT_EQ(board->childCount(), 6 * 25);

    // "Down One Step" tunes the strings D A F C G D from the top row down.
    const struct {
        int index;
        const char* name;
    } named[] = {{0, "D, string 1, fret 0"},   {1, "Eb, string 1, fret 1"}, {24, "D, string 1, fret 24"},
                 {25, "A, string 2, fret 0"},  {53, "Ab, string 3, fret 3"}, {75, "C, string 4, fret 0"},
                 {149, "D, string 6, fret 24"}};
    for (const auto& n : named)
        EXPECT_EQ(Name(board->child(n.index)), QString::fromUtf8(n.name)) << n.index;

    std::set<QString> names;
    for (int i = 0; i < board->childCount(); ++i) {
        QAccessibleInterface* marker = board->child(i);
        ASSERT_NE(marker, nullptr);
        SCOPED_TRACE(Name(marker).toStdString());
        names.insert(Name(marker));
        EXPECT_EQ(marker->role(), QAccessible::CheckBox);
        EXPECT_TRUE(marker->state().checkable);
        EXPECT_FALSE(marker->state().checked);
        EXPECT_EQ(marker->parent(), board);
        EXPECT_EQ(board->indexOfChild(marker), i);
        // Asking for the same child twice must return the same interface pointer.
        EXPECT_EQ(board->child(i), marker) << "one identity per marker";
        // Its box on the screen, and a point in it leads back to it.
        const QRect box = OnScreen(MarkerBox(i % 25, i / 25 + 1));
        EXPECT_EQ(marker->rect(), box);
        EXPECT_EQ(board->childAt(box.center().x(), box.center().y()), marker);
    }
    EXPECT_EQ(names.size(), 150u) << "every string and fret once";
    // A point 3 pixels below a row-1 marker lies between rows and must hit no marker.
    const QRect gap = OnScreen(QRect(MarkerBox(3, 1).bottomLeft() + QPoint(0, 3), QSize(1, 1)));
    EXPECT_EQ(board->childAt(gap.x(), gap.y()), nullptr);
}

TEST_F(Accessible, MarkersTellWhetherTheirNoteIsSelectedOrTheTonic)
{
    for (Note n : {C, E, G})
        Toggle(n);
    // Detecting with C as the tonic leaves C, E and G selected and marks C as the tonic.
    Detect(C);
    std::size_t seen = 0;
    QAccessibleInterface* board = BoardInterface();
    for (int i = 0; i < board->childCount(); ++i) {
        QAccessibleInterface* marker = board->child(i);
        // The note is the part of the name before the first comma.
        const QString note = Name(marker).section(u',', 0, 0);
        const bool tonic = note == QStringLiteral("C");
        const bool selected = tonic || note == QStringLiteral("E") || note == QStringLiteral("G");
        EXPECT_EQ(marker->state().checked, selected) << Name(marker).toStdString();
        EXPECT_EQ(marker->text(QAccessible::Description), tonic ? QStringLiteral("tonic") : QString())
            << Name(marker).toStdString();
        seen += selected ? 1 : 0;
    }
    // 25 frets hold each note two or three times per string, so at least 3 × 6 × 2 = 36 markers
    // must be checked.
    EXPECT_GE(seen, 3u * 6 * 2) << "each string holds every note at least twice";
}

// A chord laid over the board: each faint marker says why it is faint, the fret window first.
TEST_F(Accessible, DimmedMarkersSayWhyUnderAChordOverlay)
{
    music::BoardView view;
    view.fretWindow = music::FretWindow{0, 3};
    // In this note numbering D is 6, F is 9, A is 1 and C is 4.
    view.chord = music::ChordOverlay{6, music::NoteSet{6, 9, 1, 4}, "Dm7", {}};  // D F A C
    const std::set<QString> tones = {QStringLiteral("D"), QStringLiteral("F"), QStringLiteral("A"), QStringLiteral("C")};
    for (const bool shaped : {false, true}) {
        SCOPED_TRACE(shaped ? "with a shape" : "tones only");
        if (shaped)
            view.chord->shape = {0, 0, 0, 0, music::kMuted, 0};  // the open strings but the G (string 5)
        // The view must be accepted before the board is read.
        ASSERT_TRUE(window->Document().SetView(view));
        QAccessibleInterface* board = BoardInterface();
        std::map<QString, int> heard;
        for (int i = 0; i < board->childCount(); ++i) {
            QAccessibleInterface* marker = board->child(i);
            const QStringList name = Name(marker).split(QStringLiteral(", "));
            const int string = name.at(1).section(u' ', 1).toInt();
            const int fret = name.at(2).section(u' ', 1).toInt();
            // The first reason that applies wins: fret window, then chord tone, then shape.
            const QString expected = fret > 3                                  ? QStringLiteral("outside the fret window")
                                     : !tones.count(name.at(0))                ? QStringLiteral("not a chord tone")
                                     : shaped && (fret != 0 || string == 5)    ? QStringLiteral("off the chord shape")
                                                                               : QString();
            EXPECT_EQ(marker->text(QAccessible::Description), expected) << Name(marker).toStdString();
            ++heard[expected];
        }
        // Tones only: frets 0..3 on the strings tuned D A F C G D hold 2, 2, 1, 2, 1 and 2 chord
        // tones, which makes 10. With the shape, only the five open chord tones stay bright.
        EXPECT_EQ(heard[QString()], shaped ? 5 : 10) << "the chord's tones in frets 0 to 3 stand out";
    }
}

TEST_F(Accessible, PressingAMarkerTogglesItsNoteLikeItsButton)
{
    // Starts from scale entry 42, so the test can see the list reset.
    Pick("cboScales", 42);  // a preset to give way
    std::vector<QAccessibleInterface*> es = MarkersNamed(QStringLiteral("E"));
    ASSERT_FALSE(es.empty());
    QAccessibleActionInterface* actions = es.front()->actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    actions->doAction(QAccessibleActionInterface::toggleAction());
    // Toggling through a marker returns the scale list to entry 0.
    EXPECT_EQ(List("cboScales")->currentIndex(), 0);
    EXPECT_EQ(ColourOf(E), app::ColorSelected);
    // Every E marker, on all six strings, becomes checked together.
    for (QAccessibleInterface* e : es)
        EXPECT_TRUE(e->state().checked);
    // The press action toggles as well, which brings E back to plain.
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(ColourOf(E), app::ColorPlain);
}

// What assistive technology hears of the board after a user event. Offscreen nothing listens, so
// the news is taken from the board's readings before and after.
class News : public Accessible {
protected:
    template <typename Action>
    std::vector<gui::MarkerNews> Of(Action action)
    {
        // The news is worked out by comparing the board's readings before and after the action.
        const std::vector<gui::BoardMarker> before = window->Fretboard()->Markers();
        action();
        return gui::MarkerNewsBetween(before, window->Fretboard()->Markers());
    }
    // The names the markers have now that were sent this kind of news.
    std::set<QString> About(const std::vector<gui::MarkerNews>& news, QAccessible::Event kind) const
    {
        // Names are read after the action, so renamed markers appear under their new names.
        std::set<QString> names;
        for (const gui::MarkerNews& n : news)
            if (n.event == kind)
                names.insert(Name(BoardInterface()->child(n.index)));
        return names;
    }
    std::set<QString> NamesOf(const std::vector<QAccessibleInterface*>& markers) const
    {
        std::set<QString> names;
        for (QAccessibleInterface* m : markers)
            names.insert(Name(m));
        return names;
    }
};

TEST_F(News, TellsOfTheMarkersThatChangedOnly)
{
    auto news = Of([&] { Toggle(C); });
    EXPECT_EQ(About(news, QAccessible::StateChanged), NamesOf(MarkersNamed(QStringLiteral("C"))));
    // Only the C markers' checked state changes, so the news holds one entry per C marker.
    EXPECT_EQ(news.size(), MarkersNamed(QStringLiteral("C")).size()) << "nothing else";

    news = Of([&] { Detect(C); });  // C alone is selected, and becomes the tonic
    EXPECT_EQ(About(news, QAccessible::DescriptionChanged), NamesOf(MarkersNamed(QStringLiteral("C"))));
    EXPECT_TRUE(About(news, QAccessible::StateChanged).empty()) << "C was selected before and still is";

    // Only the five flats gain sharp names, so only their markers are renamed.
    news = Of([&] { Click("cmdEnharmonics"); });
    std::set<QString> sharps;
    for (const char* note : {"G#", "A#", "C#", "D#", "F#"})
        for (const QString& name : NamesOf(MarkersNamed(QString::fromUtf8(note))))
            sharps.insert(name);
    EXPECT_EQ(About(news, QAccessible::NameChanged), sharps);
    EXPECT_EQ(news.size(), sharps.size());

    // Retuning string 1 from D to E changes the note on each of its 25 frets, and on no other
    // string.
    news = Of([&] { Pick("cbostring1", E); });  // retunes the top string only
    const std::set<QString> renamed = About(news, QAccessible::NameChanged);
    EXPECT_EQ(renamed.size(), 25u);
    for (const QString& name : renamed)
        EXPECT_TRUE(name.contains(QStringLiteral(", string 1, "))) << name.toStdString();

    // Choosing a tonic without detecting changes nothing that is read on the board.
    EXPECT_TRUE(Of([&] { Pick("cboTonic", G); }).empty());
}

// The results window's printed lines, read as text.
TEST_F(Accessible, ReportIsReadableText)
{
    DetectAMinorPentatonic();
    gui::ResultsWindow* results = window->Find<gui::ResultsWindow>();
    ASSERT_NE(results, nullptr);

    QAccessibleInterface* dialog = Describe(results);
    QAccessibleInterface* printout = nullptr;
    // Keeps the last static-text child that offers a text interface.
    for (int i = 0; i < dialog->childCount(); ++i)
        if (dialog->child(i)->role() == QAccessible::StaticText && dialog->child(i)->textInterface())
            printout = dialog->child(i);
    ASSERT_NE(printout, nullptr) << "the printout is among the window's children";
    EXPECT_EQ(Name(printout), QStringLiteral("Detection report"));

    // The printout begins with three empty lines, then the Aeolian line with a leading space.
    const QString expected = QStringLiteral("\n\n\n Aeolian: Hits = 5  Missing = 2  Match 71%\n");
    const QString value = printout->text(QAccessible::Value);
    EXPECT_TRUE(value.startsWith(expected)) << value.toStdString();
    EXPECT_TRUE(value.endsWith(QStringLiteral("\n Phyrgian: Hits = 5  Missing = 2  Match 71%")));
    // Eleven line breaks separate twelve lines.
    EXPECT_EQ(value.count(u'\n'), 11) << "twelve lines, the three empty ones included";

    QAccessibleTextInterface* text = printout->textInterface();
    EXPECT_EQ(text->characterCount(), value.size());
    EXPECT_EQ(text->text(0, text->characterCount()), value);
    // The "A" of "Aeolian" stands on the fourth printed line, and a point there reads it.
    const int a = static_cast<int>(value.indexOf(u'A'));
    const QRect where = text->characterRect(a);
    // LineRect counts from zero, so index 3 is the fourth printed line.
    const QRect line = results->Printed()->LineRect(3);
    EXPECT_TRUE(QRect(results->Printed()->mapToGlobal(line.topLeft()), line.size()).contains(where));
    EXPECT_GT(where.width(), 0);
    // Hit-testing the character's centre must return the same offset.
    EXPECT_EQ(text->offsetAtPoint(where.center()), a);
    EXPECT_EQ(text->text(a, a + 7), QStringLiteral("Aeolian"));

    // "Close" erases the lines, and so the text.
    QTest::mouseClick(results->CloseButton(), Qt::LeftButton);
    EXPECT_EQ(printout->text(QAccessible::Value), QString());
    EXPECT_EQ(text->characterCount(), 0);
}

}  // namespace
}  // namespace fretloom::guitest
