#include "gui/finderwindow.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

#include "app/modscaledetector.h"
#include "music/catalogue.h"
#include "music/notes.h"

namespace fretloom::gui {

namespace {

QString Name(music::NoteIndex n, bool sharp)
{
    const std::string_view name = music::NoteName(n, sharp);
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

QString Names(music::NoteSet notes, bool sharp, music::NoteIndex from)
{
    return QString::fromStdString(music::NamesOf(notes, sharp, from));
}

QString GroupName(music::FinderGroup g)
{
    switch (g) {
    case music::FinderGroup::Exact:
        return QObject::tr("Exact");
    case music::FinderGroup::Containing:
        return QObject::tr("Containing");
    case music::FinderGroup::NearMiss:
        return QObject::tr("Near miss");
    }
    return {};
}

// The row a user has in view, recognised again after the rows are worked out anew.
struct RowKey {
    music::NoteIndex root = -1;
    music::ScaleIndex scale = -1;
};

RowKey KeyOf(const FinderModel& model, int row)
{
    if (row < 0 || row >= static_cast<int>(model.Rows().size()))
        return {};
    const music::FinderRow& r = model.Rows()[static_cast<std::size_t>(row)];
    return {r.root, r.scales.front()};
}

int RowOf(const FinderModel& model, RowKey key)
{
    for (std::size_t i = 0; i < model.Rows().size(); ++i)
        if (model.Rows()[i].root == key.root && model.Rows()[i].scales.front() == key.scale)
            return static_cast<int>(i);
    return -1;
}

}  // namespace

bool FinderModel::Set(std::vector<music::FinderRow> rows, bool sharp, music::NoteIndex tonic)
{
    if (rows == m_rows && sharp == m_sharp && tonic == m_tonic)
        return false;
    beginResetModel();
    m_rows = std::move(rows);
    m_sharp = sharp;
    m_tonic = tonic;
    endResetModel();
    return true;
}

int FinderModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int FinderModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QString FinderModel::Text(int row, int column) const
{
    const music::FinderRow& r = m_rows.at(static_cast<std::size_t>(row));
    switch (column) {
    case Group:
        return GroupName(r.group);
    case Root:
        return Name(r.root, m_sharp);
    case Scale: {
        QStringList names;
        for (music::ScaleIndex i : r.scales) {
            const std::string_view name = music::Scale(i).listName;
            names << QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
        }
        return names.join(QStringLiteral(" / "));
    }
    case Notes:
        return Names(r.notes, m_sharp, r.root);
    case Missing:
        return Names(r.missing, m_sharp, r.root);
    case Outside:
        return Names(r.outside, m_sharp, r.root);
    case Match:
        return QStringLiteral("%1%").arg(r.percent);
    case Relatives: {
        QStringList relatives;
        for (int j : r.relatives) {
            const music::FinderRow& other = m_rows[static_cast<std::size_t>(j)];
            const std::string_view name = music::Scale(other.scales.front()).listName;
            relatives << Name(other.root, m_sharp) + QLatin1Char(' ') +
                             QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
        }
        return relatives.join(QStringLiteral(", "));
    }
    default:
        return {};
    }
}

QVariant FinderModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const music::FinderRow& r = m_rows[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return Text(index.row(), index.column());
    case Qt::ToolTipRole:
        if (index.column() == Outside && !r.outside.Empty())
            return tr("All but %1").arg(Text(index.row(), Outside));
        if (index.column() == Relatives && !r.relatives.empty())
            return tr("The same notes from other roots: %1").arg(Text(index.row(), Relatives));
        return {};
    case Qt::TextAlignmentRole:
        return index.column() == Match ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    case SortRole: {
        // Ties keep the finder's own order, so a sorted column still reads sensibly.
        const qlonglong order = index.row();
        switch (index.column()) {
        case Group:
            return static_cast<qlonglong>(r.group) * 100000 + order;
        case Root:
            return static_cast<qlonglong>(music::Mod12(r.root - m_tonic)) * 100000 + order;
        case Match:
            return static_cast<qlonglong>(r.percent) * 100000 + order;
        case Missing:
            return static_cast<qlonglong>(r.missing.Count()) * 100000 + order;
        case Outside:
            return static_cast<qlonglong>(r.outside.Count()) * 100000 + order;
        default:
            return Text(index.row(), index.column());
        }
    }
    default:
        return {};
    }
}

QVariant FinderModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Group:
        return tr("Group");
    case Root:
        return tr("Root");
    case Scale:
        return tr("Scale");
    case Notes:
        return tr("Notes");
    case Missing:
        return tr("Missing");
    case Outside:
        return tr("Outside");
    case Match:
        return tr("Match %");
    case Relatives:
        return tr("Same notes as");
    default:
        return {};
    }
}

FinderWindow::FinderWindow(app::frmMain& form, QWidget* owner)
    : QDialog(owner, Qt::Window), m_form(form), m_model(new FinderModel(this)),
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
    m_proxy->setFilterKeyColumn(FinderModel::Scale);
    m_proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    connect(m_filter, &QLineEdit::textChanged, m_proxy, &QSortFilterProxyModel::setFilterFixedString);

    m_view->setObjectName(QStringLiteral("finderTable"));
    m_view->setAccessibleName(tr("Scales that hold the selected notes"));
    m_view->setModel(m_proxy);
    m_view->setSortingEnabled(true);
    // Unsorted until the user asks: the finder's own order is the best first reading.
    m_view->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setTabKeyNavigation(false);
    m_view->verticalHeader()->hide();
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 6);
    m_view->horizontalHeader()->setStretchLastSection(true);
    m_view->setWordWrap(false);
    connect(m_view, &QTableView::activated, this, &FinderWindow::Choose);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    layout->addWidget(m_filter);
    layout->addWidget(m_view, 1);
    setTabOrder(m_filter, m_view);
    resize(1040, 560);

    Refresh();
    m_view->resizeColumnsToContents();
}

void FinderWindow::Refresh()
{
    const music::NoteSet selection = app::SelectedNotes(m_form);
    const int listed = m_form.cboTonic.ListIndex();
    const music::NoteIndex tonic = music::IsNote(listed) ? listed : 0;
    const bool sharp = m_form.SharpNames;

    m_summary->setText(selection.Empty()
                           ? tr("Select notes on the board to see the scales that hold them.")
                           : tr("Selected: %1").arg(Names(selection, sharp, tonic)));

    // Keep the row the user is on, and the scroll position, where the new rows allow.
    const RowKey current = KeyOf(*m_model, m_proxy->mapToSource(m_view->currentIndex()).row());
    const int scroll = m_view->verticalScrollBar()->value();
    if (!m_model->Set(music::FindScales(selection, tonic), sharp, tonic))
        return;
    const int row = RowOf(*m_model, current);
    if (row >= 0) {
        const QModelIndex at = m_proxy->mapFromSource(m_model->index(row, 0));
        m_view->selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    m_view->verticalScrollBar()->setValue(scroll);
}

void FinderWindow::Choose(const QModelIndex& viewIndex)
{
    const QModelIndex source = m_proxy->mapToSource(viewIndex);
    if (!source.isValid())
        return;
    // Copied: the first pick below refreshes this window and replaces the rows.
    const music::FinderRow row = m_model->Rows().at(static_cast<std::size_t>(source.row()));
    m_form.Choose(m_form.cboKey, row.root);
    m_form.Choose(m_form.cboScales, row.scales.front());
    if (QWidget* main = parentWidget()) {
        main->raise();
        main->activateWindow();
    }
}

}  // namespace fretloom::gui
