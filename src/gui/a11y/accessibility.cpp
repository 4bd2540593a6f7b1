#include "gui/a11y/accessibility.h"

#include <map>

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QFontMetrics>
#include <QItemSelectionModel>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionComboBox>

#include "gui/board/fretboardview.h"
#include "gui/windows/resultswindow.h"
#include "gui/base/units.h"
#include "app/colors.h"

namespace fretloom::gui {

namespace {

bool IsSelected(const BoardMarker& m) { return m.Mark() != music::Mark::Plain; }
bool IsTonic(const BoardMarker& m) { return m.Mark() == music::Mark::Tonic; }

class BoardAccessible;

// One marker on the board, by its place in the board's reading order. It has no object of its
// own, so it reads everything from the board each time it is asked.
class MarkerAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    MarkerAccessible(const BoardAccessible* board, int index) : m_board(board), m_index(index) {}

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        const BoardMarker& m = Marker();
        switch (t) {
        // The note always, and beside it what the marker says instead, when that differs.
        case QAccessible::Name:
            if (m.label != m.caption)
                return QStringLiteral("%1, %2, string %3, fret %4").arg(m.caption, m.label).arg(m.string).arg(m.fret);
            return QStringLiteral("%1, string %2, fret %3").arg(m.caption).arg(m.string).arg(m.fret);
        case QAccessible::Description: {
            QStringList notes;
            if (IsTonic(m))
                notes << QStringLiteral("tonic");
            switch (m.dimming) {
            case music::Dimming::OutsideFretWindow:
                notes << QStringLiteral("outside the fret window");
                break;
            case music::Dimming::NotChordTone:
                notes << QStringLiteral("not a chord tone");
                break;
            case music::Dimming::OffShape:
                notes << QStringLiteral("off the chord shape");
                break;
            case music::Dimming::None:
                break;
            }
            return notes.join(QStringLiteral("; "));
        }
        default:
            return {};
        }
    }
    void setText(QAccessible::Text /*t*/, const QString& /*text*/) override {}
    QRect rect() const override;
    // A check box: checked while its note is selected, and a press toggles the note.
    QAccessible::Role role() const override { return QAccessible::CheckBox; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.checkable = true;
        s.invalid = !isValid();
        s.checked = isValid() && IsSelected(Marker());
        return s;
    }
    QColor foregroundColor() const override { return isValid() ? ToQColor(Marker().colour) : QColor(); }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override { return {toggleAction(), pressAction()}; }
    void doAction(const QString& action) override;
    QStringList keyBindingsForAction(const QString& /*action*/) const override { return {}; }

private:
    FretboardView* Board() const;
    const BoardMarker& Marker() const { return Board()->Markers()[static_cast<std::size_t>(m_index)]; }

    const BoardAccessible* m_board;
    int m_index;
};

// The board, whose children are its markers rather than widgets.
class BoardAccessible : public QAccessibleWidget {
public:
    explicit BoardAccessible(FretboardView* board) : QAccessibleWidget(board, QAccessible::Grouping) {}
    ~BoardAccessible() override
    {
        for (const auto& [index, id] : m_children)
            QAccessible::deleteAccessibleInterface(id);
    }

    FretboardView* Board() const { return static_cast<FretboardView*>(widget()); }

    int childCount() const override { return static_cast<int>(Board()->Markers().size()); }

    // Created on first request and kept, so that a marker keeps one identity for listeners.
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        if (auto it = m_children.find(index); it != m_children.end())
            return QAccessible::accessibleInterface(it->second);
        auto* marker = new MarkerAccessible(this, index);
        m_children.emplace(index, QAccessible::registerAccessibleInterface(marker));
        return marker;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (const auto& [index, id] : m_children)
            if (QAccessible::accessibleInterface(id) == child)
                return index;
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        return child(Board()->MarkerAt(Board()->mapFromGlobal(QPoint(x, y))));
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description)
            return QStringLiteral("The note on every string and fret; pressing one selects or clears that note "
                                  "everywhere on the board");
        return QAccessibleWidget::text(t);
    }

private:
    mutable std::map<int, QAccessible::Id> m_children;
};

bool MarkerAccessible::isValid() const { return m_board->isValid() && m_index < m_board->childCount(); }
QWindow* MarkerAccessible::window() const { return m_board->window(); }
QAccessibleInterface* MarkerAccessible::parent() const { return const_cast<BoardAccessible*>(m_board); }
FretboardView* MarkerAccessible::Board() const { return m_board->Board(); }

QRect MarkerAccessible::rect() const
{
    if (!isValid())
        return {};
    const QRect box = Board()->BoxOf(Marker());
    return QRect(Board()->mapToGlobal(box.topLeft()), box.size());
}

void MarkerAccessible::doAction(const QString& action)
{
    if (isValid() && (action == toggleAction() || action == pressAction()))
        Board()->Activate(m_index);
}

// A text that the reader can read but neither select nor edit: no selection, the caret at its
// start, and no attributes.
class ReadOnlyText : public QAccessibleTextInterface {
public:
    void selection(int /*selectionIndex*/, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int /*startOffset*/, int /*endOffset*/) override {}
    void removeSelection(int /*selectionIndex*/) override {}
    void setSelection(int /*selectionIndex*/, int /*startOffset*/, int /*endOffset*/) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int /*position*/) override {}
    void scrollToSubstring(int /*startIndex*/, int /*endIndex*/) override {}
    QString attributes(int /*offset*/, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }
};

// The printed lines as one read-only text; a line break separates lines, empty ones included,
// so that offsets map to the places where the characters stand.
class PrintoutAccessible : public QAccessibleWidget, public ReadOnlyText {
public:
    explicit PrintoutAccessible(Printout* printout) : QAccessibleWidget(printout, QAccessible::StaticText) {}

    Printout* Surface() const { return static_cast<Printout*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? Surface()->Text() : QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.multiLine = true;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(int startOffset, int endOffset) const override
    {
        return Surface()->Text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(Surface()->Text().size()); }

    QRect characterRect(int offset) const override
    {
        int line = 0;
        int column = 0;
        if (!Locate(offset, &line, &column))
            return {};
        const QString text = Line(line);
        const QFontMetrics metrics(Surface()->font());
        const QRect box = Surface()->LineRect(line);
        const QRect local(metrics.horizontalAdvance(text.left(column)), box.top(),
                          metrics.horizontalAdvance(text.mid(column, 1)), box.height());
        return QRect(Surface()->mapToGlobal(local.topLeft()), local.size());
    }

    int offsetAtPoint(const QPoint& point) const override
    {
        const QPoint local = Surface()->mapFromGlobal(point);
        const int lines = static_cast<int>(Surface()->Lines().size());
        int start = 0;
        for (int line = 0; line < lines; ++line) {
            const QString text = Line(line);
            if (Surface()->LineRect(line).contains(local)) {
                const QFontMetrics metrics(Surface()->font());
                for (int column = 0; column < text.size(); ++column)
                    if (local.x() < metrics.horizontalAdvance(text.left(column + 1)))
                        return start + column;
                return -1;
            }
            start += static_cast<int>(text.size()) + 1;
        }
        return -1;
    }

private:
    QString Line(int line) const
    {
        return QString::fromStdString(Surface()->Lines()[static_cast<std::size_t>(line)]);
    }

    // The line and column of a character offset; the line break after a line is its last column.
    bool Locate(int offset, int* line, int* column) const
    {
        if (offset < 0 || offset >= characterCount())
            return false;
        const int lines = static_cast<int>(Surface()->Lines().size());
        int start = 0;
        for (int l = 0; l < lines; ++l) {
            const int length = static_cast<int>(Line(l).size());
            if (offset <= start + length) {
                *line = l;
                *column = offset - start;
                return true;
            }
            start += length + 1;
        }
        return false;
    }
};

// Marks the chosen entry as the one selected item of the box's list, as the open list marks it,
// so that a reader asking the list which item is selected hears the list's value. While the list
// is open, its selection is the item the user points at, and stays theirs.
void FollowChoice(QComboBox* box, QAbstractItemView* view)
{
    QItemSelectionModel* selection = view->selectionModel();
    if (view->isVisible() || !selection)
        return;
    const QModelIndex chosen = box->model()->index(box->currentIndex(), box->modelColumn(), box->rootModelIndex());
    if (!chosen.isValid())
        selection->clearSelection();
    else if (selection->selectedIndexes() != QModelIndexList{chosen})
        selection->select(chosen, QItemSelectionModel::ClearAndSelect);
}

// Gives the list's selection back to the chosen entry once the open list has closed: Esc leaves
// the item last pointed at selected. After the closing, since a click on an item closes the
// list before it chooses that item.
class ClosingWatch : public QObject {
public:
    ClosingWatch(QComboBox* box, QAbstractItemView* view) : QObject(box), m_box(box), m_view(view) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            QMetaObject::invokeMethod(
                this, [this] { if (m_view) FollowChoice(m_box, m_view); }, Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }

private:
    QComboBox* m_box;
    QPointer<QAbstractItemView> m_view;
};

// A drop-down list named by its purpose ("String 1 tuning"), its chosen entry as its value and
// as its text. Qt on Linux names a list by its entry and leaves the purpose to a label beside it;
// most of our lists have none, so they carry it themselves, and the entry is read as the text a
// combo box shows. Otherwise it behaves as Qt's own: the open list is its one child, in which the
// chosen entry is the selected item, and pressing it opens or closes that list.
class ListAccessible : public QAccessibleWidget, public ReadOnlyText {
public:
    explicit ListAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox), m_told(box->currentText()) {}

    QComboBox* Box() const { return static_cast<QComboBox*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value || (t == QAccessible::Name && Box()->accessibleName().isEmpty()))
            return Entry();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.hasPopup = true;
        s.expanded = Box()->view()->isVisible();
        s.collapsed = !s.expanded;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    int childCount() const override { return 1; }
    // The list's items are made when a reader first asks for them; from then on they follow the
    // chosen entry.
    QAccessibleInterface* child(int index) const override
    {
        if (index != 0)
            return nullptr;
        QAbstractItemView* view = Box()->view();
        if (m_view != view) {
            m_view = view;
            view->installEventFilter(new ClosingWatch(Box(), view));
            FollowChoice(Box(), view);
        }
        return QAccessible::queryAccessibleInterface(view);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && child->object() == Box()->view() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& action) override
    {
        if (action != showMenuAction() && action != pressAction())
            return;
        if (Box()->view()->isVisible())
            Box()->hidePopup();
        else
            Box()->showPopup();
    }
    QStringList keyBindingsForAction(const QString& /*action*/) const override { return {}; }

    // The entry as the box shows it, in the box's own font.
    QString text(int startOffset, int endOffset) const override
    {
        return Entry().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(Entry().size()); }
    QRect characterRect(int offset) const override
    {
        const QString entry = Box()->currentText();
        if (offset < 0 || offset >= entry.size())
            return {};
        const QRect field = EntryField();
        const QFontMetrics metrics(Box()->font());
        const QRect local(field.left() + metrics.horizontalAdvance(entry.left(offset)), field.top(),
                          metrics.horizontalAdvance(entry.mid(offset, 1)), field.height());
        return QRect(Box()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        const QPoint local = Box()->mapFromGlobal(point);
        const QRect field = EntryField();
        if (!field.contains(local))
            return -1;
        const QString entry = Box()->currentText();
        const QFontMetrics metrics(Box()->font());
        for (int column = 0; column < entry.size(); ++column)
            if (local.x() < field.left() + metrics.horizontalAdvance(entry.left(column + 1)))
                return column;
        return -1;
    }

    // Tells of a change of the chosen entry, whoever made it: the text a reader read is replaced,
    // and the list's selected item moves with it.
    void Announce()
    {
        const QString entry = Box()->currentText();
        if (entry != m_told) {
            QAccessibleTextUpdateEvent event(Box(), 0, m_told, entry);
            m_told = entry;
            QAccessible::updateAccessibility(&event);
        }
        if (m_view)
            FollowChoice(Box(), m_view);
    }

private:
    // The chosen entry, which readers now know.
    QString Entry() const
    {
        m_told = Box()->currentText();
        return m_told;
    }

    // Where the style sets the entry, as the box paints it.
    QRect EntryField() const
    {
        QStyleOptionComboBox option;
        option.initFrom(Box());
        option.editable = false;
        option.frame = Box()->hasFrame();
        option.currentText = Box()->currentText();
        return Box()->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, Box());
    }

    mutable QPointer<QAbstractItemView> m_view;  // the open list, once a reader has asked for it
    mutable QString m_told;                      // the entry readers last read or heard of
};

QAccessibleInterface* Describe(const QString& /*className*/, QObject* object)
{
    if (auto* box = qobject_cast<QComboBox*>(object); box && !box->isEditable())
        return new ListAccessible(box);
    if (auto* board = qobject_cast<FretboardView*>(object))
        return new BoardAccessible(board);
    if (auto* printout = qobject_cast<Printout*>(object))
        return new PrintoutAccessible(printout);
    return nullptr;
}

}  // namespace

void AnnounceChoice(QComboBox* box)
{
    if (!QAccessible::isActive())
        return;
    if (auto* list = dynamic_cast<ListAccessible*>(QAccessible::queryAccessibleInterface(box)))
        list->Announce();
}

void InstallAccessibleInterfaces()
{
    static const bool installed = [] {
        QAccessible::installFactory(Describe);
        return true;
    }();
    (void)installed;
}

}  // namespace fretloom::gui
