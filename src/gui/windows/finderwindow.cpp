/*
 * Non-modal Scale Finder window listing the scales that hold the selected notes. FinderModel holds
 * the rows. A QSortFilterProxyModel sorts them by the model's SortRole and filters them by scale
 * name, and the view paints through CachedCellDelegate. Refresh rebuilds the rows from the
 * document state and puts the user's row and scroll back. Activating a row shows that scale on the
 * board, and a context menu offers to show or play it. Changes that arrive while the window is
 * hidden set m_stale, which showEvent acts on.
 */
#include "gui/windows/finderwindow.h"

#include <utility>

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

#include "gui/features/sound.h"
#include "gui/windows/cachedcelldelegate.h"
#include "gui/windows/tablelook.h"
#include "music/catalogue.h"
#include "music/notes.h"

namespace fretloom::gui {

namespace {

QString Names(music::NoteSet notes, bool sharp, music::NoteIndex from, music::NameSystem system)
{
    return QString::fromStdString(music::NamesOf(notes, sharp, from, system));
}

// The row a user has in view, recognised again after the rows are worked out anew.
struct RowKey {
    music::NoteIndex root = -1;
    music::ScaleIndex scale = -1;
};

RowKey KeyOf(const FinderModel& model, int row)
{
    // An invalid current index maps to row -1 and so to the empty key.
    if (row < 0 || row >= static_cast<int>(model.Rows().size()))
        return {};
    const music::FinderRow& r = model.Rows()[static_cast<std::size_t>(row)];
    return {r.root, r.scales.front()};
}

int RowOf(const FinderModel& model, RowKey key)
{
    // The first row with the same root and first scale wins; -1 means the row is gone.
    for (std::size_t i = 0; i < model.Rows().size(); ++i)
        if (model.Rows()[i].root == key.root && model.Rows()[i].scales.front() == key.scale)
            return static_cast<int>(i);
    return -1;
}


}  // namespace

FinderWindow::FinderWindow(app::BoardDocument& document, QWidget* owner, Sound* sound)
    : QDialog(owner, Qt::Window), m_document(document), m_sound(sound), m_model(new FinderModel(this)),
      m_proxy(new QSortFilterProxyModel(this)), m_view(new QTableView(this)), m_filter(new QLineEdit(this)),
      m_summary(new QLabel(this))
{
    setObjectName(QStringLiteral("finder"));
    setWindowTitle(tr("Scale Finder"));
    setModal(false);

    m_summary->setObjectName(QStringLiteral("finderSummary"));
    m_summary->setTextFormat(Qt::PlainText);

    m_filter->setObjectName(QStringLiteral("finderFilter"));
    m_filter->setPlaceholderText(tr("Filter scales by name"));
    m_filter->setAccessibleName(tr("Filter scales by name"));
    m_filter->setClearButtonEnabled(true);

    m_proxy->setSourceModel(m_model);
    m_proxy->setSortRole(FinderModel::SortRole);
    // The filter text is matched as a fixed string against the Scale column, ignoring case.
    m_proxy->setFilterKeyColumn(FinderModel::Scale);
    m_proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    connect(m_filter, &QLineEdit::textChanged, m_proxy, &QSortFilterProxyModel::setFilterFixedString);

    m_view->setObjectName(QStringLiteral("finderTable"));
    m_view->setModel(m_proxy);
    SetUpReadOnlyTable(m_view, tr("Scales that hold the selected notes"),
                       {{FinderModel::Group, "Containing"},
                        {FinderModel::Root, "Root "},
                        {FinderModel::Scale, "Bhairava / Byzantine / Double Harmonic Major"},
                        {FinderModel::Notes, "C# D D# E F F# G G#"},
                        {FinderModel::Missing, "C# D D# E"},
                        {FinderModel::Outside, "Outside"},
                        {FinderModel::Match, "Match %"}});
    m_view->setSortingEnabled(true);
    // Unsorted until the user asks: the finder's own order is the best first reading.
    m_view->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // The Match column is drawn right-aligned, in line with the model's TextAlignmentRole.
    m_view->setItemDelegate(new CachedCellDelegate(FinderModel::Match, m_view));
    connect(m_view, &QTableView::activated, this, &FinderWindow::Choose);
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    // A right click on empty space gives an invalid index, for which RowMenu returns null and no
    // menu appears.
    connect(m_view, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (QMenu* menu = RowMenu(m_view->indexAt(at)))
            menu->popup(m_view->viewport()->mapToGlobal(at));
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    layout->addWidget(m_filter);
    layout->addWidget(m_view, 1);
    setTabOrder(m_filter, m_view);
    resize(940, 480);

    Refresh();
    // The rows depend on the form and the view's names alone.
    // A hidden window only notes that it is behind, and catches up as it is shown again.
    m_following = document.Subscribe([this](const app::BoardChange& change) {
        // Other changes are ignored. Names() gives the name system the model was last set with.
        if (!change.form && m_document.View().names == m_model->Names())
            return;
        if (isVisible())
            Refresh();
        else
            m_stale = true;
    });
}

void FinderWindow::showEvent(QShowEvent* event)
{
    if (std::exchange(m_stale, false))
        Refresh();
    QDialog::showEvent(event);
}

void FinderWindow::Refresh()
{
    const app::BoardState& state = m_document.State();
    const music::NoteSet selection = state.selection;
    const music::NoteIndex tonic = state.Tonic().value_or(0);
    const bool sharp = state.sharp;
    const music::NameSystem names = state.view.names;

    m_summary->setText(selection.Empty()
                           ? tr("Select notes on the board to see the scales that hold them.")
                           : tr("Selected: %1").arg(Names(selection, sharp, tonic, names)));

    // Keep the row the user is on, and the scroll position, where the new rows allow.
    const RowKey current = KeyOf(*m_model, m_proxy->mapToSource(m_view->currentIndex()).row());
    const int scroll = m_view->verticalScrollBar()->value();
    // When Set reports no change, the rows, current index and scroll are untouched, so nothing
    // needs restoring.
    if (!m_model->Set(music::FindScales(selection, tonic), sharp, tonic, names))
        return;
    const int row = RowOf(*m_model, current);
    if (row >= 0) {
        // The row is mapped back through the proxy. If the filter hides it, the index is invalid
        // and no row becomes current.
        const QModelIndex at = m_proxy->mapFromSource(m_model->index(row, 0));
        m_view->selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // The scroll is restored last, so the old position wins over any scrolling caused by moving
    // the current row.
    m_view->verticalScrollBar()->setValue(scroll);
}

QMenu* FinderWindow::RowMenu(const QModelIndex& viewIndex)
{
    const QModelIndex source = m_proxy->mapToSource(viewIndex);
    if (!source.isValid())
        return nullptr;
    const music::FinderRow& row = m_model->Rows().at(static_cast<std::size_t>(source.row()));
    // Only the first name before " / " is used; for example, root "C" and scale "Bhairava /
    // Byzantine" give "C Bhairava".
    const QString name = m_model->Text(source.row(), FinderModel::Root) + QLatin1Char(' ') +
                         m_model->Text(source.row(), FinderModel::Scale).section(QStringLiteral(" / "), 0, 0);
    auto* menu = new QMenu(this);
    // Each right click builds a new menu, and it deletes itself on close so menus don't pile up
    // under the window.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(tr("&Show %1 on the Board").arg(name), this, [this, viewIndex] { Choose(viewIndex); });
    QAction* play = menu->addAction(tr("&Play %1").arg(name));
    const music::NoteIndex root = row.root;
    // The scale notes are shifted down by the root, giving offsets that PlayScale combines with
    // the root.
    const music::NoteSet offsets = row.notes.Transposed(-row.root);
    // Without a sound object the action is just disabled. When sound exists but is unavailable,
    // its reason is also shown as the tooltip and status tip.
    const bool unavailable = !m_sound || m_sound->CurrentState() == Sound::State::Unavailable;
    play->setEnabled(!unavailable);
    if (unavailable && m_sound) {
        play->setToolTip(m_sound->Reason());
        play->setStatusTip(m_sound->Reason());
    }
    // Root and offsets are captured by value, so the action still plays this row even if the model
    // is refreshed while the menu is open.
    connect(play, &QAction::triggered, this, [this, root, offsets] {
        if (m_sound)
            m_sound->PlayScale(root, offsets);
    });
    return menu;
}

void FinderWindow::Choose(const QModelIndex& viewIndex)
{
    const QModelIndex source = m_proxy->mapToSource(viewIndex);
    if (!source.isValid())
        return;
    const music::FinderRow& row = m_model->Rows().at(static_cast<std::size_t>(source.row()));
    const music::NoteIndex root = row.root;
    const music::ScaleIndex scale = row.scales.front();
    // Both picks, then one refresh of everything that follows the board.
    m_document.ShowScale(root, scale);
    // The owner window is raised and activated, so the user sees the scale appear on the board.
    if (QWidget* main = parentWidget()) {
        main->raise();
        main->activateWindow();
    }
}

}  // namespace fretloom::gui
