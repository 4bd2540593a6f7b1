/*
 * Works out which accessibility events a change in the board's marker list calls for and sends
 * them. MarkerNewsBetween compares the old and new lists position by position; Announce turns each
 * item into a Qt accessibility event, either on the board widget itself or on its child at the
 * item's index. An index of -1 stands for the whole board.
 */
#include "gui/board/markernews.h"

#include <QWidget>

#include "app/colors.h"
#include "gui/board/boardpainter.h"

namespace fretloom::gui {

namespace {

bool IsSelected(const BoardMarker& m) { return m.Mark() != music::Mark::Plain; }
bool IsTonic(const BoardMarker& m) { return m.Mark() == music::Mark::Tonic; }

}  // namespace

std::vector<MarkerNews> MarkerNewsBetween(const std::vector<BoardMarker>& before,
                                          const std::vector<BoardMarker>& after)
{
    // Lists of different lengths cannot be paired by position, so one board-wide reorder stands in
    // for all per-marker news.
    if (before.size() != after.size())
        return {{-1, QAccessible::ObjectReorder}};
    std::vector<MarkerNews> news;
    for (std::size_t i = 0; i < after.size(); ++i) {
        const BoardMarker& was = before[i];
        const BoardMarker& is = after[i];
        const int index = static_cast<int>(i);
        // One marker can give up to three items; a marker whose name and selection both change
        // yields two entries with the same index.
        if (was.caption != is.caption || was.label != is.label || was.string != is.string || was.fret != is.fret)
            news.push_back({index, QAccessible::NameChanged});
        if (IsSelected(was) != IsSelected(is))
            news.push_back({index, QAccessible::StateChanged});
        if (IsTonic(was) != IsTonic(is) || was.dimming != is.dimming)
            news.push_back({index, QAccessible::DescriptionChanged});
    }
    return news;
}

void Announce(QWidget* board, const std::vector<MarkerNews>& news)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface* boardInterface = QAccessible::queryAccessibleInterface(board);
    if (!boardInterface)
        return;
    for (const MarkerNews& n : news) {
        if (n.index < 0) {
            QAccessibleEvent event(boardInterface, n.event);
            QAccessible::updateAccessibility(&event);
            continue;
        }
        // A marker the board's interface has no child for is skipped.
        QAccessibleInterface* marker = boardInterface->child(n.index);
        if (!marker)
            continue;
        if (n.event == QAccessible::StateChanged) {
            // A Qt state-change event carries the flags that changed, not their new values, so
            // setting checked only says the checked state is different.
            QAccessible::State checked;
            checked.checked = true;
            QAccessibleStateChangeEvent event(marker, checked);
            QAccessible::updateAccessibility(&event);
        } else {
            QAccessibleEvent event(marker, n.event);
            QAccessible::updateAccessibility(&event);
        }
    }
}

}  // namespace fretloom::gui
