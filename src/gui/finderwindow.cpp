/*
 * Lists the scales that hold the notes selected on the main form. Refresh reads the selection,
 * tonic and sharp naming from the form, asks music::FindScales for rows and hands them to
 * FinderModel::Set. The rows then pass through a sort and filter proxy into a table whose cells a
 * caching delegate paints. Cell text is built a whole row at a time, on first request. Picking a
 * row, by activation or from its context menu, sets key and scale on the form; rows may be
 * replaced while that runs, so row data is copied or captured by value before use.
 */
#include "gui/finderwindow.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

#include "app/modscaledetector.h"
#include "gui/sound.h"
#include "music/catalogue.h"
#include "music/notes.h"

namespace fretloom::gui {

namespace {

QString Names(music::NoteSet notes, bool sharp, music::NoteIndex from)
{
    return QString::fromStdString(music::NamesOf(notes, sharp, from));
}

// The row a user has in view, recognised again after the rows are worked out anew.
struct RowKey {
    // -1 in both fields marks no row; KeyOf returns it for an out-of-range row, such as the -1 of
    // an invalid current index.
    music::NoteIndex root = -1;
    music::ScaleIndex scale = -1;
};

// Identifies a model row by its root and first scale, which survive a rebuild of the rows while
// their positions may not; every row must have at least one scale.
RowKey KeyOf(const FinderModel& model, int row)
{
    if (row < 0 || row >= static_cast<int>(model.Rows().size()))
        return {};
    const music::FinderRow& r = model.Rows()[static_cast<std::size_t>(row)];
    return {r.root, r.scales.front()};
}

// Linear search for the first row with the same root and first scale; -1 when none has them, so
// the caller leaves the selection alone.
int RowOf(const FinderModel& model, RowKey key)
{
    for (std::size_t i = 0; i < model.Rows().size(); ++i)
        if (model.Rows()[i].root == key.root && model.Rows()[i].scales.front() == key.scale)
            return static_cast<int>(i);
    return -1;
}

// Draws each cell from a picture of it kept in the pixmap cache: every toggle brings new rows, but
// the cells they show repeat, and laying out and drawing their text anew is most of what a paint
// of the table costs. A cell's picture holds its background and its text, so it is copied opaque.
class CachedCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The colour group follows the item state: Disabled when not enabled, Normal in the active
    // window, otherwise Inactive. Anything that changes the picture (size, pixel ratio, colours,
    // alignment, text) is part of the cache key, so a stale picture is never reused.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QWidget* widget = option.widget;
        const QString text = index.data(Qt::DisplayRole).toString();
        const bool right = index.column() == FinderModel::Match;
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
                                           : (option.state & QStyle::State_Active) ? QPalette::Normal
                                                                                    : QPalette::Inactive;
        const bool alternate = option.features & QStyleOptionViewItem::Alternate;
        const QColor back = option.palette.color(
            group, selected ? QPalette::Highlight : alternate ? QPalette::AlternateBase : QPalette::Base);
        const QColor fore = option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
        const qreal ratio = painter->device()->devicePixelRatioF();
        const QSize size = option.rect.size();

        // Built by appending: formatting numbers into the key cost more than the copy it saves.
        QString key;
        key.reserve(text.size() + 12);
        key += QLatin1String("finder");
        // Each of six numbers goes in as two 16-bit characters, low half first; a 120 by 24 cell
        // at ratio 1.5 gives 120, 0, 24, 0, 150, 0, and so on.
        for (quint32 n : {quint32(size.width()), quint32(size.height()), quint32(qRound(ratio * 100)), back.rgba(),
                          fore.rgba(), quint32(right)}) {
            key += QChar(ushort(n & 0xFFFF));
            key += QChar(ushort(n >> 16));
        }
        key += text;
        QPixmap picture;
        if (!QPixmapCache::find(key, &picture)) {
            // Made in device pixels and tagged with the ratio, so it draws at the cell's logical
            // size and stays sharp on high-density screens.
            picture = QPixmap(size * ratio);
            picture.setDevicePixelRatio(ratio);
            picture.fill(back);
            QPainter p(&picture);
            p.setFont(option.font);
            p.setPen(fore);
            QStyle* style = widget ? widget->style() : QApplication::style();
            // Text is inset by the style's focus frame margin plus one pixel on each side.
            const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
            const QRect box = QRect(QPoint(0, 0), size).adjusted(margin, 0, -margin, 0);
            const QString shown = option.fontMetrics.elidedText(text, Qt::ElideRight, box.width());
            p.drawText(box, Qt::AlignVCenter | (right ? Qt::AlignRight : Qt::AlignLeft), shown);
            p.end();
            QPixmapCache::insert(key, picture);
        }
        // The picture holds no focus state, so the focus frame below is drawn fresh on top at
        // every paint.
        painter->drawPixmap(option.rect.topLeft(), picture);

        if (option.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            // Copies the base option fields, such as rect, state and palette, into the focus
            // option.
            focus.QStyleOption::operator=(option);
            focus.backgroundColor = back;
            QStyle* style = widget ? widget->style() : QApplication::style();
            style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
        }
    }
};

}  // namespace

// Returns false and emits nothing when rows, naming and tonic all match; Refresh relies on that to
// leave the view untouched.
bool FinderModel::Set(std::vector<music::FinderRow> rows, bool sharp, music::NoteIndex tonic)
{
    if (rows == m_rows && sharp == m_sharp && tonic == m_tonic)
        return false;
    // As many rows as before: the cells change in place, and the header and the view's layout
    // stay as they are, which saves their repaint.
    const bool sameCount = rows.size() == m_rows.size() && !rows.empty();
    if (!sameCount)
        beginResetModel();
    m_rows = std::move(rows);
    m_sharp = sharp;
    m_tonic = tonic;
    // Drops every cached text; Text rebuilds each row lazily at its next request.
    m_text.assign(m_rows.size(), {});
    m_textMade.assign(m_rows.size(), false);
    if (sameCount)
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
    else
        endResetModel();
    return true;
}

int FinderModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: only the invalid root index has rows.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int FinderModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

// The first request for any cell of a row builds all its columns from music::FinderCells, which
// gets the whole row list and the index. The caches are written from a const method. An
// out-of-range row throws through at(); an out-of-range column gives an empty string.
QString FinderModel::Text(int row, int column) const
{
    const auto i = static_cast<std::size_t>(row);
    if (!m_textMade.at(i)) {
        const auto cells = music::FinderCells(m_rows, i, m_sharp);
        for (int c = 0; c < ColumnCount; ++c)
            m_text[i][static_cast<std::size_t>(c)] = QString::fromStdString(cells[static_cast<std::size_t>(c)]);
        m_textMade[i] = true;
    }
    return column >= 0 && column < ColumnCount ? m_text[i][static_cast<std::size_t>(column)] : QString();
}

// Rows past the end give an empty variant instead of indexing m_rows.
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
    // Numeric keys are value times 100000 plus the row. For example, 80% at row 3 gives 8000003
    // and 80% at row 12 gives 8000012, so ties stay in row order while there are fewer than 100000
    // rows.
    case SortRole: {
        // Ties keep the finder's own order, so a sorted column still reads sensibly.
        const qlonglong order = index.row();
        switch (index.column()) {
        case Group:
            return static_cast<qlonglong>(r.group) * 100000 + order;
        case Root:
            // Roots sort by their distance up from the tonic; with tonic 7, root 2 gives Mod12(-5)
            // = 7.
            return static_cast<qlonglong>(music::Mod12(r.root - m_tonic)) * 100000 + order;
        case Match:
            return static_cast<qlonglong>(r.percent) * 100000 + order;
        case Missing:
            return static_cast<qlonglong>(r.missing.Count()) * 100000 + order;
        case Outside:
            return static_cast<qlonglong>(r.outside.Count()) * 100000 + order;
        // Scale, Notes, Relatives and any other column sort by their text.
        default:
            return Text(index.row(), index.column());
        }
    }
    default:
        return {};
    }
}

// Only horizontal display text is ours; every other role and orientation goes to the base class.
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

// Qt::Window makes the dialog its own top-level window, and it is not modal, so the board stays
// usable while it is open.
FinderWindow::FinderWindow(app::frmMain& form, QWidget* owner, Sound* sound)
    : QDialog(owner, Qt::Window), m_form(form), m_sound(sound), m_model(new FinderModel(this)),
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

    // The proxy sorts by SortRole and keeps rows whose Scale text holds the typed string, ignoring
    // case.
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
    // Rows told apart by shading: the grid's lines cost a third of a repaint.
    m_view->setShowGrid(false);
    m_view->setAlternatingRowColors(true);
    // Parented to the view, so it is deleted with it.
    m_view->setItemDelegate(new CachedCellDelegate(m_view));
    connect(m_view, &QTableView::activated, this, &FinderWindow::Choose);
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    // RowMenu returns null outside any row, and then no menu appears.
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

    // Widths from sample texts: measuring every cell would cost the first opening tens of
    // milliseconds.
    const QFontMetrics metrics(m_view->font());
    // Columns without a sample keep whatever width the header gives them.
    const std::pair<int, const char*> samples[] = {
        {FinderModel::Group, "Containing"},  {FinderModel::Root, "Root "},
        {FinderModel::Scale, "Bhairava / Byzantine / Double Harmonic Major"},
        {FinderModel::Notes, "C# D D# E F F# G G#"}, {FinderModel::Missing, "C# D D# E"},
        {FinderModel::Outside, "Outside"},     {FinderModel::Match, "Match %"}};
    for (const auto& [column, sample] : samples)
        m_view->horizontalHeader()->resizeSection(column, metrics.horizontalAdvance(QString::fromLatin1(sample)) + 16);

    // Fills the table at once, so the window is never shown empty of results.
    Refresh();
}

void FinderWindow::Refresh()
{
    const music::NoteSet selection = app::SelectedNotes(m_form);
    const int listed = m_form.cboTonic.ListIndex();
    // With no valid tonic entry, for example a list index of -1, note 0 stands in as the tonic.
    const music::NoteIndex tonic = music::IsNote(listed) ? listed : 0;
    const bool sharp = m_form.SharpNames;

    m_summary->setText(selection.Empty()
                           ? tr("Select notes on the board to see the scales that hold them.")
                           : tr("Selected: %1").arg(Names(selection, sharp, tonic)));

    // Keep the row the user is on, and the scroll position, where the new rows allow.
    const RowKey current = KeyOf(*m_model, m_proxy->mapToSource(m_view->currentIndex()).row());
    const int scroll = m_view->verticalScrollBar()->value();
    // Nothing changed: the selection and scroll position are already right.
    if (!m_model->Set(music::FindScales(selection, tonic), sharp, tonic))
        return;
    const int row = RowOf(*m_model, current);
    if (row >= 0) {
        const QModelIndex at = m_proxy->mapFromSource(m_model->index(row, 0));
        // ClearAndSelect with Rows selects the whole row and makes it current, matching
        // SingleSelection and SelectRows.
        m_view->selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // Set last, so the position the user had wins over any move the selection made.
    m_view->verticalScrollBar()->setValue(scroll);
}

// Returns null for a point outside any row; otherwise a menu that deletes itself once closed.
QMenu* FinderWindow::RowMenu(const QModelIndex& viewIndex)
{
    const QModelIndex source = m_proxy->mapToSource(viewIndex);
    if (!source.isValid())
        return nullptr;
    const music::FinderRow& row = m_model->Rows().at(static_cast<std::size_t>(source.row()));
    // Root text plus the first name of the scale, the text before " / ". For example, "Bhairava /
    // Byzantine / Double Harmonic Major" contributes "Bhairava".
    const QString name = m_model->Text(source.row(), FinderModel::Root) + QLatin1Char(' ') +
                         m_model->Text(source.row(), FinderModel::Scale).section(QStringLiteral(" / "), 0, 0);
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(tr("&Show %1 on the Board").arg(name), this, [this, viewIndex] { Choose(viewIndex); });
    QAction* play = menu->addAction(tr("&Play %1").arg(name));
    const music::NoteIndex root = row.root;
    // The notes shifted down by the root, so PlayScale gets offsets from it. Root and offsets are
    // captured by value because the row may be replaced before the action fires.
    const music::NoteSet offsets = row.notes.Transposed(-row.root);
    // Play is disabled without a sound object or when sound is unavailable; the sound's reason
    // then shows as tooltip and status tip.
    const bool unavailable = !m_sound || m_sound->CurrentState() == Sound::State::Unavailable;
    play->setEnabled(!unavailable);
    if (unavailable && m_sound) {
        play->setToolTip(m_sound->Reason());
        play->setStatusTip(m_sound->Reason());
    }
    connect(play, &QAction::triggered, this, [this, root, offsets] {
        if (m_sound)
            m_sound->PlayScale(root, offsets);
    });
    return menu;
}

// Sets key first and scale second on the form, then raises and activates the parent window so the
// board shows the pick. Invalid indices are ignored.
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
