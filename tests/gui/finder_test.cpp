// The Scale Finder window: built on first use, following the board after every user event,
// keeping the user's sort, filter and row, and showing a chosen row's scale through the lists.

#include <QAccessible>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSortFilterProxyModel>
#include <QTableView>

#include "app/selection.h"
#include "fixture.h"
#include "gui/board/fretboardview.h"
#include "gui/windows/finderwindow.h"
#include "music/finder.h"

namespace fretloom::guitest {
namespace {

// A window test that opens the Scale Finder as a user does and checks its table against the
// finder's rule.
class Finder : public WindowTest {
protected:
    // Ctrl+F in the main window, as a user opens it.
    gui::FinderWindow* Open()
    {
        // The shortcut only works in the active window, so the window is activated and waited for
        // first.
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_F, Qt::ControlModifier);
        gui::FinderWindow* finder = window->Find<gui::FinderWindow>();
        EXPECT_NE(finder, nullptr);
        // No wait on a null pointer; the caller's ASSERT stops the test.
        if (finder) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(finder));
        }
        return finder;
    }

    // The finder shows exactly what the finder's rule gives for the board as the model holds it.
    void ExpectMirrorsTheBoard(gui::FinderWindow* finder)
    {
        const int tonic = Form().cboTonic.ListIndex();
        // A negative tonic index, where no tonic is picked, is passed as 0.
        const auto expected = music::FindScales(app::SelectedNotes(Form()), tonic < 0 ? 0 : tonic);
        // Rows are compared whole, in order, against the rule's result.
        EXPECT_EQ(finder->Model()->Rows(), expected);
        EXPECT_EQ(finder->Model()->Sharp(), Form().SharpNames);
    }

    // The source row a view row shows.
    int SourceRow(gui::FinderWindow* finder, int viewRow)
    {
        // The proxy filters and sorts, so a view row maps to a source row through column 0.
        return finder->Proxy()->mapToSource(finder->Proxy()->index(viewRow, 0)).row();
    }
};

TEST_F(Finder, IsBuiltOnFirstUseAndFollowsEveryChangeOfTheBoard)
{
    // No finder exists until first use.
    EXPECT_EQ(window->Find<gui::FinderWindow>(), nullptr);
    gui::FinderWindow* finder = Open();
    ASSERT_NE(finder, nullptr);
    EXPECT_EQ(finder->Model()->rowCount(), 0) << "nothing selected at start";

    for (Note n : {A, C, D, E, G})
        Toggle(n);
    ExpectMirrorsTheBoard(finder);
    // Roots count up from E, the tonic at start: the first exact row stands on A.
    EXPECT_EQ(finder->Model()->Text(0, gui::FinderModel::Root), QStringLiteral("A"));

    // A new tonic changes where roots count from, so the first row is now the scale from A.
    Pick("cboTonic", A);
    ExpectMirrorsTheBoard(finder);
    EXPECT_EQ(finder->Model()->Text(0, gui::FinderModel::Scale), QStringLiteral("Pentatonic Minor"));
    EXPECT_EQ(finder->Summary()->text(), QStringLiteral("Selected: A C D E G"));

    // With sharp names, missing notes are written as sharps in the first row whose missing set
    // equals NoteSet{0}.
    Click("cmdEnharmonics");
    ExpectMirrorsTheBoard(finder);
    const auto& rows = finder->Model()->Rows();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].missing == music::NoteSet{0}) {
            EXPECT_EQ(finder->Model()->Text(static_cast<int>(i), gui::FinderModel::Missing), QStringLiteral("G#"));
            break;
        }

    // A cleared board leaves an empty table.
    Click("cmdClear");
    ExpectMirrorsTheBoard(finder);
    EXPECT_EQ(finder->Model()->rowCount(), 0);
}

TEST_F(Finder, KeepsTheUsersSortFilterAndRowAcrossChanges)
{
    for (Note n : {A, C, D, E})
        Toggle(n);
    Pick("cboTonic", A);
    gui::FinderWindow* finder = Open();
    ASSERT_NE(finder, nullptr);

    // Typed as keys, as a user would; the check below shows the filter ignores case.
    QTest::keyClicks(finder->Filter(), QStringLiteral("minor"));
    finder->View()->sortByColumn(gui::FinderModel::Match, Qt::DescendingOrder);
    const int rowsShown = finder->Proxy()->rowCount();
    // More than two rows are needed for the sort and the kept row to be tested.
    ASSERT_GT(rowsShown, 2);
    for (int r = 0; r < rowsShown; ++r)
        EXPECT_TRUE(finder->Model()->Text(SourceRow(finder, r), gui::FinderModel::Scale).contains(QStringLiteral("Minor"), Qt::CaseInsensitive));

    // The user stands on "Pentatonic Minor" from A, then adds G: the row stays current.
    int pentatonic = -1;
    // The last row that matches both scale and root is kept.
    for (int r = 0; r < rowsShown; ++r)
        if (finder->Model()->Text(SourceRow(finder, r), gui::FinderModel::Scale) == QStringLiteral("Pentatonic Minor") &&
            finder->Model()->Text(SourceRow(finder, r), gui::FinderModel::Root) == QStringLiteral("A"))
            pentatonic = r;
    ASSERT_GE(pentatonic, 0);
    finder->View()->setCurrentIndex(finder->Proxy()->index(pentatonic, gui::FinderModel::Scale));

    // Adding G changes the rows; filter, sort order and the current row must all survive.
    Toggle(G);
    EXPECT_EQ(finder->Filter()->text(), QStringLiteral("minor"));
    EXPECT_EQ(finder->View()->horizontalHeader()->sortIndicatorSection(), gui::FinderModel::Match);
    EXPECT_EQ(finder->View()->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    const int current = SourceRow(finder, finder->View()->currentIndex().row());
    EXPECT_EQ(finder->Model()->Text(current, gui::FinderModel::Scale), QStringLiteral("Pentatonic Minor"));
    EXPECT_EQ(finder->Model()->Text(current, gui::FinderModel::Match), QStringLiteral("100%"));
    // Starting above 100 lets the first percentage pass, then each row must be at most the one
    // before it.
    int previous = 101;
    for (int r = 0; r < finder->Proxy()->rowCount(); ++r) {
        const int percent = finder->Model()->Rows()[static_cast<std::size_t>(SourceRow(finder, r))].percent;
        EXPECT_LE(percent, previous) << "row " << r;
        previous = percent;
    }
}

TEST_F(Finder, EnterOnARowShowsItsScaleThroughTheKeyAndScaleLists)
{
    for (Note n : {C, E, G})
        Toggle(n);
    gui::FinderWindow* finder = Open();
    ASSERT_NE(finder, nullptr);
    // The filter leaves only rows for this scale name, of which the one rooted on G is taken.
    finder->Filter()->setText(QStringLiteral("Major (Ionian)"));
    ASSERT_GE(finder->Proxy()->rowCount(), 1);
    int row = -1;
    for (int r = 0; r < finder->Proxy()->rowCount(); ++r)
        if (finder->Model()->Text(SourceRow(finder, r), gui::FinderModel::Root) == QStringLiteral("G"))
            row = r;
    ASSERT_GE(row, 0);
    // Focus on the table, so Return goes to it.
    finder->View()->setFocus();
    finder->View()->setCurrentIndex(finder->Proxy()->index(row, 0));
    // The key and the scale are picked together: the board and the finder change once.
    int changes = 0;
    const auto counting = document.Subscribe([&](const app::BoardChange&) { ++changes; });
    const int repaints = window->Fretboard()->RepaintRequests();
    QTest::keyClick(finder->View(), Qt::Key_Return);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(window->Fretboard()->RepaintRequests(), repaints + 1);

    // The row sets both the key and the scale lists; the scale's list name is the row's first
    // name.
    EXPECT_EQ(Form().cboKey.ListIndex(), G);
    EXPECT_EQ(music::Scale(Form().cboScales.ListIndex()).listName, "Indian") << "the row's first name";
    EXPECT_EQ(List("cboKey")->currentText(), QStringLiteral("G"));
    // G becomes the tonic colour, Gb is selected, and F stays plain.
    EXPECT_EQ(ColourOf(G), app::ColorTonic);
    EXPECT_EQ(ColourOf(Gb), app::ColorSelected);
    EXPECT_EQ(ColourOf(F), app::ColorPlain);
    ExpectMirrorsTheBoard(finder);
}

// A closed finder does no work while the board changes, and shows the board as it is when it opens.
TEST_F(Finder, AClosedFinderCatchesUpWhenItOpensAgain)
{
    gui::FinderWindow* finder = Open();
    ASSERT_NE(finder, nullptr);
    finder->hide();
    int resets = 0;
    // Model resets are counted only from here, after the finder is hidden.
    QObject::connect(finder->Model(), &QAbstractItemModel::modelReset, [&] { ++resets; });
    for (Note n : {A, C, E})
        Toggle(n);
    // No resets while hidden: the finder does no work for board changes.
    EXPECT_EQ(resets, 0);
    window->Show("finder");
    EXPECT_TRUE(finder->isVisible());
    // One reset on showing brings it up to date.
    EXPECT_EQ(resets, 1);
    ExpectMirrorsTheBoard(finder);
}

TEST_F(Finder, EscClosesOnlyTheFinderAndTabReachesTheTable)
{
    gui::FinderWindow* finder = Open();
    ASSERT_NE(finder, nullptr);
    finder->Filter()->setFocus();
    // Tab moves from the filter straight to the table.
    QTest::keyClick(finder->Filter(), Qt::Key_Tab);
    EXPECT_TRUE(finder->View()->hasFocus());

    // Escape on the table hides the finder only; the program and its window stay.
    QTest::keyClick(finder->View(), Qt::Key_Escape);
    EXPECT_FALSE(finder->isVisible());
    EXPECT_FALSE(Form().ExitRequested());
    EXPECT_TRUE(window->isVisible());
    // Opening again gives back the same window, not a new one.
    EXPECT_EQ(Open(), finder) << "opened again, it is the same window";
}

TEST_F(Finder, EveryCellCanBeRead)
{
    for (Note n : {A, C, E, Gb})
        Toggle(n);
    gui::FinderWindow* finder = Open();
    ASSERT_NE(finder, nullptr);
    // The table must expose a table interface for its cells to be read.
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(finder->View());
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->tableInterface(), nullptr);
    EXPECT_EQ(table->text(QAccessible::Name), QStringLiteral("Scales that hold the selected notes"));
    ASSERT_EQ(table->tableInterface()->rowCount(), finder->Proxy()->rowCount());
    // At most five rows, with every column of each.
    for (int r = 0; r < std::min(5, finder->Proxy()->rowCount()); ++r)
        for (int c = 0; c < gui::FinderModel::ColumnCount; ++c) {
            QAccessibleInterface* cell = table->tableInterface()->cellAt(r, c);
            ASSERT_NE(cell, nullptr);
            // Each cell's name is the model's text for the source row the view row shows.
            EXPECT_EQ(cell->text(QAccessible::Name), finder->Model()->Text(SourceRow(finder, r), c)) << r << "," << c;
        }
}

}  // namespace
}  // namespace fretloom::guitest
