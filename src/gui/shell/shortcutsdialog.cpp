/*
 * Builds a dialog that lists every keyboard shortcut in a menu bar, plus a few keys that no menu
 * carries. The constructor makes only the Close button. Fill reads the menus again each time it
 * runs and replaces the table above that button, so it must run before the dialog is shown to
 * reflect the current menus.
 */
#include "gui/shell/shortcutsdialog.h"

#include <functional>
#include <utility>
#include <vector>

#include <QAction>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace fretloom::gui {

namespace {

// "&Quit" as a reader of the shortcut list wants it: "Quit".
QString PlainText(const QAction* action)
{
    QString text = action->text();
    // Removes the mnemonic markers, so "&Quit" reads "Quit".
    text.remove(QLatin1Char('&'));
    text.remove(QStringLiteral("..."));
    return text;
}

}  // namespace

ShortcutsDialog::ShortcutsDialog(const QMenuBar* menus, QWidget* parent) : QDialog(parent), m_menus(menus)
{
    setObjectName(QStringLiteral("shortcuts"));
    setWindowTitle(tr("Keyboard Shortcuts"));
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void ShortcutsDialog::Fill()
{
    // The table from an earlier Fill is deleted first, so repeated calls never stack tables; on
    // the first call findChild finds none and the delete does nothing.
    delete findChild<QTableWidget*>();
    std::vector<std::pair<QString, QString>> rows;
    // A std::function, because the lambda calls itself for submenus; the path grows one step per
    // level, as in "File › Quit".
    std::function<void(const QMenu*, const QString&)> list = [&](const QMenu* menu, const QString& path) {
        for (QAction* action : menu->actions()) {
            const QString name = path + QStringLiteral(" › ") + PlainText(action);
            // Submenus are followed with the longer path; a leaf becomes a row only if it has a
            // shortcut, so separators and keyless items are left out.
            if (action->menu())
                list(action->menu(), name);
            else if (!action->shortcut().isEmpty())
                rows.emplace_back(name, action->shortcut().toString(QKeySequence::NativeText));
        }
    };
    for (QAction* menu : m_menus->actions())
        if (menu->menu())
            list(menu->menu(), PlainText(menu));
    // Keys handled outside the menus come after every menu row.
    rows.emplace_back(tr("Exit"), tr("Esc"));
    rows.emplace_back(tr("Next or previous control"), tr("Tab, Shift+Tab"));
    rows.emplace_back(tr("Press the focused button"), tr("Space"));
    rows.emplace_back(tr("Open the focused list"), tr("Alt+Down"));

    auto* table = new QTableWidget(static_cast<int>(rows.size()), 2, this);
    table->setObjectName(QStringLiteral("shortcutTable"));
    table->setAccessibleName(tr("Keyboard shortcuts"));
    table->setHorizontalHeaderLabels({tr("Action"), tr("Shortcut")});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        table->setItem(r, 0, new QTableWidgetItem(rows[static_cast<std::size_t>(r)].first));
        table->setItem(r, 1, new QTableWidgetItem(rows[static_cast<std::size_t>(r)].second));
    }
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    table->setMinimumSize(420, 260);
    // Index 0 of the constructor's layout puts the table above the Close button.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, table);
}

}  // namespace fretloom::gui
