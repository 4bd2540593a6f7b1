/*
 * Adds Open, Open Recent, Save and Save As to the File menu, and opens a single local file dropped
 * on the window. A board read from a file goes to the document's Restore, and a snapshot of the
 * board is kept as the saved state. Each document change compares a fresh snapshot with that saved
 * state to set the modified mark in the title. The recent list lives in the settings, newest
 * first, and its submenu is filled each time it opens. The document's exit guard asks whether to
 * save unsaved changes.
 */
#include "gui/features/sessionfiles.h"

#include <utility>

#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include "app/frmmain.h"
#include "files/sessionfile.h"
#include "gui/base/settings.h"

namespace fretloom::gui {

namespace {

// The number of entries kept in the recent list; older ones drop off the end.
constexpr int kRecentCount = 8;

QString FileFilter()
{
    return QObject::tr("Fretloom boards (*.%1);;All files (*)").arg(QLatin1String(files::kFileSuffix));
}

QString Shown(const QString& path) { return QDir::toNativeSeparators(path); }

// The one local file among dropped data, if that is all it holds.
QString DroppedFile(const QMimeData* data)
{
    if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls().constFirst().isLocalFile())
        return {};
    return data->urls().constFirst().toLocalFile();
}

// For example, with recent [a, b, c], opening b again gives [b, a, c], and a ninth distinct path
// drops the oldest. Paths are stored absolute, so two spellings of one file make one entry.
void Remember(const QString& path)
{
    Settings& settings = Settings::Instance();
    QStringList recent = settings.Get(settings::kRecentFiles);
    const QString absolute = QFileInfo(path).absoluteFilePath();
    recent.removeAll(absolute);
    recent.prepend(absolute);
    while (recent.size() > kRecentCount)
        recent.removeLast();
    settings.Set(settings::kRecentFiles, recent);
}

}  // namespace

SessionFiles::SessionFiles(app::BoardDocument& document, QMenu* fileMenu, QWidget* window)
    : QObject(window), m_document(document), m_fileMenu(fileMenu), m_window(window)
{
    QMenu* menu = fileMenu;
    // The new actions go before the menu's first action. value(0) gives null on an empty menu, and
    // inserting before null appends.
    QAction* last = menu->actions().value(0);
    // Named outright, as Quit is: not every platform binds these keys to the standard actions.
    const auto add = [&](const QString& text, QKeySequence keys, auto slot) {
        auto* action = new QAction(text, menu);
        action->setShortcut(keys);
        connect(action, &QAction::triggered, this, slot);
        menu->insertAction(last, action);
        return action;
    };
    add(tr("&Open..."), QKeySequence(Qt::CTRL | Qt::Key_O), [this] {
        const QString path = QFileDialog::getOpenFileName(m_window, tr("Open Board"), QFileInfo(m_path).path(),
                                                          FileFilter());
        if (!path.isEmpty())
            Open(path);
    });
    // The submenu is a widget of its own: it is made when the File menu first opens, not at start-up.
    m_recentAction = new QAction(tr("Open &Recent"), menu);
    menu->insertAction(last, m_recentAction);
    connect(menu, &QMenu::aboutToShow, this, &SessionFiles::RecentMenu);
    menu->insertSeparator(last);
    add(tr("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S), [this] { Save(); });
    add(tr("Save &As..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] { SaveAs(); });
    menu->insertSeparator(last);

    window->setAcceptDrops(true);
    window->installEventFilter(this);
    document.SetExitGuard([this] { return ConfirmExit(); });
    m_following = document.Subscribe([this](const app::BoardChange&) { BoardChanged(); });
}

bool SessionFiles::Open(const QString& path)
{
    const files::ReadResult read = files::ReadSessionFile(path);
    if (!read.session) {
        Warn(tr("Could not open \u201c%1\u201d: %2.").arg(Shown(path), read.error));
        return false;
    }
    return Restore(path, *read.session, false);
}

void SessionFiles::OpenAtStart(const QString& path)
{
    const files::ReadResult read = files::ReadSessionFile(path);
    if (!read.session) {
        const QString text = tr("Could not open \u201c%1\u201d: %2.").arg(Shown(path), read.error);
        // A file that fails at start-up is reported once the event loop runs, when the window can
        // carry the message box.
        QTimer::singleShot(0, this, [this, text] { Warn(text); });
        return;
    }
    Restore(path, *read.session, true);
}

bool SessionFiles::Restore(const QString& path, const music::Session& s, bool waitForWindow)
{
    // The one notification of the restore finds the new file open and takes the board it ends on
    // as the file's: the board is captured once.
    const QString before = std::exchange(m_path, QFileInfo(path).absoluteFilePath());
    // Set before the restore so that BoardChanged, called by the document's notification, takes
    // the restored board as saved and clears the flag.
    m_takeSaved = true;
    const std::string error = m_document.Restore(s);
    if (!error.empty()) {
        // A failed restore puts back the previous path and flag, so the earlier file stays
        // current.
        m_path = before;
        m_takeSaved = false;
        const QString text = tr("Could not open \u201c%1\u201d: %2.").arg(Shown(path), QString::fromStdString(error));
        if (waitForWindow)
            QTimer::singleShot(0, this, [this, text] { Warn(text); });
        else
            Warn(text);
        return false;
    }
    // A flag still set means no notification came, so the saved board is taken here instead.
    if (m_takeSaved)
        BoardChanged();
    Remember(m_path);
    return true;
}

void SessionFiles::SetFile(const QString& path, const music::Session& saved)
{
    m_path = QFileInfo(path).absoluteFilePath();
    m_saved = saved;
    m_modified = false;
    Remember(m_path);
    UpdateTitle();
}

bool SessionFiles::SaveTo(const QString& path)
{
    // The snapshot written is the one recorded as saved, so any change made after it marks the
    // board modified again.
    const music::Session board = m_document.Snapshot();
    const QString error = files::SaveSessionFile(path, board);
    if (!error.isEmpty()) {
        Warn(tr("Could not save \u201c%1\u201d: %2. Any file already there is left as it was.").arg(Shown(path), error));
        return false;
    }
    SetFile(path, board);
    return true;
}

// An untitled board goes through Save As.
bool SessionFiles::Save() { return m_path.isEmpty() ? SaveAs() : SaveTo(m_path); }

bool SessionFiles::SaveAs()
{
    QFileDialog dialog(m_window, tr("Save Board"), m_path, FileFilter());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QLatin1String(files::kFileSuffix));
    // A cancelled dialog gives false, which ConfirmExit passes on as staying.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    return SaveTo(dialog.selectedFiles().constFirst());
}

QMenu* SessionFiles::RecentMenu()
{
    if (!m_recent) {
        // Made once, parented to the File menu, and reused on every later opening.
        m_recent = new QMenu(m_recentAction->text(), m_fileMenu);
        m_recent->setObjectName(QStringLiteral("recentMenu"));
        // Read when it opens: no settings are read for it before.
        connect(m_recent, &QMenu::aboutToShow, this, &SessionFiles::FillRecentMenu);
        m_recentAction->setMenu(m_recent);
    }
    return m_recent;
}

QStringList SessionFiles::RecentFiles() { return Settings::Instance().Get(settings::kRecentFiles); }

void SessionFiles::BoardChanged()
{
    // std::exchange reads and clears the flag in one step, so only the first change after a
    // restore is taken as the saved board.
    if (std::exchange(m_takeSaved, false)) {
        m_saved = m_document.Snapshot();
        m_modified = false;
    } else {
        // Comparing whole boards, so changing something and changing it back is no change.
        m_modified = !m_path.isEmpty() && m_document.Snapshot() != m_saved;
    }
    UpdateTitle();
}

void SessionFiles::UpdateTitle()
{
    constexpr std::string_view caption = app::frmMain::kCaption;
    const QString designed = QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
    // By desktop convention: the file's name, a mark while it has unsaved changes, the program.
    const QString title = m_path.isEmpty() ? designed
                                           : QFileInfo(m_path).fileName() + QStringLiteral("[*] \u2014 ") + designed;
    // The title and file path are set only when the title changes; the modified mark is refreshed
    // every time.
    if (m_window->windowTitle() != title) {
        m_window->setWindowTitle(title);
        m_window->setWindowFilePath(m_path);
    }
    m_window->setWindowModified(m_modified);
}

void SessionFiles::FillRecentMenu()
{
    // Rebuilt on each opening, so files opened or saved since the last look are listed.
    m_recent->clear();
    const QStringList recent = RecentFiles();
    for (const QString& path : recent) {
        QAction* action = m_recent->addAction(QFileInfo(path).fileName());
        action->setToolTip(Shown(path));
        action->setStatusTip(Shown(path));
        connect(action, &QAction::triggered, this, [this, path] { Open(path); });
    }
    if (recent.isEmpty())
        m_recent->addAction(tr("No Recent Boards"))->setEnabled(false);
    m_recent->addSeparator();
    QAction* clear = m_recent->addAction(tr("&Clear Menu"));
    clear->setEnabled(!recent.isEmpty());
    // Resetting the setting empties the list, which shows the next time the submenu opens.
    connect(clear, &QAction::triggered, this, [] { Settings::Instance().Reset(settings::kRecentFiles.key); });
}

bool SessionFiles::ConfirmExit()
{
    // A board that never came from a file nor went to one ends at once, as designed.
    if (!m_modified)
        return true;
    QMessageBox box(QMessageBox::Warning, tr("Quarvel Fretloom"),
                    tr("Save the changes to \u201c%1\u201d before leaving?").arg(QFileInfo(m_path).fileName()),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, m_window);
    box.setInformativeText(tr("Without saving, the changes are lost."));
    box.setDefaultButton(QMessageBox::Save);
    // Save's result decides: a cancelled or failed save keeps the program running.
    switch (box.exec()) {
    case QMessageBox::Save:
        return Save();
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

void SessionFiles::Warn(const QString& text)
{
    QMessageBox box(QMessageBox::Warning, tr("Quarvel Fretloom"), text, QMessageBox::Ok, m_window);
    box.exec();
}

bool SessionFiles::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window)
        return false;
    if (event->type() == QEvent::DragEnter) {
        auto* drag = static_cast<QDragEnterEvent*>(event);
        if (!DroppedFile(drag->mimeData()).isEmpty())
            drag->acceptProposedAction();
        // The drag is consumed either way, but only a single local file has the proposed action
        // accepted.
        return true;
    }
    if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString path = DroppedFile(drop->mimeData());
        if (path.isEmpty())
            return false;
        drop->acceptProposedAction();
        // After the drop has returned to the system: the message about a bad file must not hold it up.
        QTimer::singleShot(0, this, [this, path] { Open(path); });
        return true;
    }
    return false;
}

}  // namespace fretloom::gui
