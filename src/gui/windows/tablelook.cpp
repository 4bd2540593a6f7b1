/*
 * Sets a table view up for read-only browsing one row at a time, with rows sized to the font and
 * the given columns sized to sample text.
 */
#include "gui/windows/tablelook.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>

namespace fretloom::gui {

void SetUpReadOnlyTable(QTableView* view, const QString& accessibleName,
                        std::initializer_list<std::pair<int, const char*>> widthSamples)
{
    view->setAccessibleName(accessibleName);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab moves focus out of the table instead of between its cells.
    view->setTabKeyNavigation(false);
    view->verticalHeader()->hide();
    // Each row is the font's line height plus 6 pixels.
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->horizontalHeader()->setStretchLastSection(true);
    view->setWordWrap(false);
    view->setShowGrid(false);
    view->setAlternatingRowColors(true);
    const QFontMetrics metrics(view->font());
    // Each listed column gets its sample text's width plus 16 pixels; for example, a 40-pixel
    // sample makes a 56-pixel column.
    for (const auto& [column, sample] : widthSamples)
        view->horizontalHeader()->resizeSection(column, metrics.horizontalAdvance(QString::fromUtf8(sample)) + 16);
}

}  // namespace fretloom::gui
