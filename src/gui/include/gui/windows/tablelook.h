#pragma once

#include <initializer_list>
#include <utility>

#include <QString>

class QTableView;

namespace fretloom::gui {

// The look the finders' tables share: whole read-only rows told apart by shading rather than a
// grid (whose lines cost a third of a repaint), no row numbers, no wrapping, and column widths
// from sample texts, since measuring every cell would cost the first opening tens of milliseconds.
void SetUpReadOnlyTable(QTableView* view, const QString& accessibleName,
                        std::initializer_list<std::pair<int, const char*>> widthSamples);

}  // namespace fretloom::gui
