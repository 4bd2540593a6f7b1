/*
 * Adds Open, Open Recent, Save and Save As to the File menu and links the board to a file on disk.
 * Opening reads a session, restores it into the form and records a capture as the saved state.
 * Each later change of the form leads to FormChanged, which compares a fresh capture with that
 * saved one to set the window's modified mark and title. The form's exit hook asks about unsaved
 * changes. One dropped local file opens like Open, and QSettings keeps up to eight recent paths,
 * newest first.
 */
#include "gui/sessionfiles.h"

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
#include <QSettings>
#include <QTimer>
#include <QUrl>

#include "app/sessionstate.h"
#include "files/sessionfile.h"
#include "gui/mainwindow.h"
#include "gui/viewmenu.h"

namespace fretloom::gui {

namespace {

// Remember trims the list to this many entries, dropping the oldest.
constexpr int kRecentCount = 8;
// The one settings key that Remember, RecentFiles and Clear Menu all use.
const QString kRecentKey = QStringLiteral("recentFiles");

QString FileFilter()
{
    // The second filter lets any file be picked, whatever its suffix.
    return QObject::tr("Fretloom boards (*.%1);;All files (*)").arg(QLatin1String(files::kFileSuffix));
}

// Only for text shown to the user: the stored paths keep Qt's forward slashes.
QString Shown(const QString& path) { return QDir::toNativeSeparators(path); }

// The one local file among dropped data, if that is all it holds.
QString DroppedFile(const QMimeData* data)
{
    // Null data, several URLs or a link that is not a local file all give an empty path, which
    // callers take as nothing to open.
    if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls().constFirst().isLocalFile())
        return {};
    return data->urls().constFirst().toLocalFile();
}

// Makes the path absolute and moves it to the front, so reopening a file never adds a second
// entry: with [a, b, c], opening b gives [b, a, c], and a ninth distinct file drops the last
// entry.
void Remember(const QString& path)
{
    QSettings settings;
    QStringList recent = settings.value(kRecentKey).toStringList();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    recent.removeAll(absolute);
    recent.prepend(absolute);
    while (recent.size() > kRecentCount)
        recent.removeLast();
    settings.setValue(kRecentKey, recent);
}

}  // namespace

// The window is the parent, so this object lives as long as the window.
SessionFiles::SessionFiles(MainWindow& window) : QObject(&window), m_window(window)
{
    QMenu* menu = window.FileMenu();
    // With an empty menu value(0) is null and every insertion appends; otherwise the new items go
    // ahead of the existing first action.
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
        const QString path = QFileDialog::getOpenFileName(&m_window, tr("Open Board"), QFileInfo(m_path).path(),
                                                          FileFilter());
        // A cancelled dialog gives an empty path, and then nothing is opened.
        if (!path.isEmpty())
            Open(path);
    });
    // The submenu is a widget of its own: it is made when the File menu first opens, not at start-up.
    m_recentAction = new QAction(tr("Open &Recent"), menu);
    // The action has no submenu yet; RecentMenu attaches one when the File menu first shows and
    // returns the same one afterwards.
    menu->insertAction(last, m_recentAction);
    connect(menu, &QMenu::aboutToShow, this, &SessionFiles::RecentMenu);
    menu->insertSeparator(last);
    add(tr("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S), [this] { Save(); });
    add(tr("Save &As..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] { SaveAs(); });
    menu->insertSeparator(last);

    window.setAcceptDrops(true);
    window.installEventFilter(this);
    // The form asks this before it leaves; false keeps the program running.
    window.Form().confirmExit = [this] { return ConfirmExit(); };
}

// On a read failure the user is warned and the board and current file stay as they were; on
// success SetFile makes the restored board the saved baseline.
bool SessionFiles::Open(const QString& path)
{
    const files::ReadResult read = files::ReadSessionFile(path);
    if (!read.session) {
        Warn(tr("Could not open \u201c%1\u201d: %2.").arg(Shown(path), read.error));
        return false;
    }
    Restore(*read.session);
    SetFile(path);
    return true;
}

// Called before the main window is shown, so the warning waits for the event loop rather than
// appearing ahead of the window.
void SessionFiles::OpenAtStart(const QString& path)
{
    const files::ReadResult read = files::ReadSessionFile(path);
    if (!read.session) {
        const QString text = tr("Could not open \u201c%1\u201d: %2.").arg(Shown(path), read.error);
        QTimer::singleShot(0, this, [this, text] { Warn(text); });
        return;
    }
    Restore(*read.session);
    SetFile(path);
}

music::Session SessionFiles::Capture() const
{
    // View options go into the capture only when a view menu exists.
    music::Session s = app::CaptureSession(m_window.Form());
    if (const ViewMenu* view = m_window.View())
        s.view = view->View();
    return s;
}

void SessionFiles::Restore(const music::Session& s)
{
    app::frmMain& form = m_window.Form();
    // Many events, one refresh: the window shows only the board they end on.
    auto changed = std::exchange(form.onChanged, nullptr);
    app::RestoreSession(form, s, music::PlanBoard(s));
    form.onChanged = std::move(changed);
    // A file from before view options leaves the view as it is.
    if (s.view && m_window.View())
        m_window.View()->SetView(*s.view);
}

void SessionFiles::SetFile(const QString& path)
{
    // m_path is set before the capture and the title update, so the title names the new file and
    // the freshly restored or saved board counts as unmodified.
    m_path = QFileInfo(path).absoluteFilePath();
    m_saved = Capture();
    Remember(m_path);
    // Without a handler FormChanged is called directly, so the modified mark and title still
    // update.
    if (m_window.Form().onChanged)
        m_window.Form().onChanged();  // shows the board, then FormChanged()
    else
        FormChanged();
}

bool SessionFiles::SaveTo(const QString& path)
{
    // An empty string means success; on failure the current file and saved capture stay unchanged.
    const QString error = files::SaveSessionFile(path, Capture());
    if (!error.isEmpty()) {
        Warn(tr("Could not save \u201c%1\u201d: %2. Any file already there is left as it was.").arg(Shown(path), error));
        return false;
    }
    // The written board becomes the new baseline, and the file goes to the top of the recent list.
    SetFile(path);
    return true;
}

// Returns false when the user cancels Save As or writing fails, and ConfirmExit passes that on to
// keep the program open.
bool SessionFiles::Save() { return m_path.isEmpty() ? SaveAs() : SaveTo(m_path); }

bool SessionFiles::SaveAs()
{
    QFileDialog dialog(&m_window, tr("Save Board"), m_path, FileFilter());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Appends the board suffix when the typed name has none.
    dialog.setDefaultSuffix(QLatin1String(files::kFileSuffix));
    // A rejected dialog or an empty selection saves nothing and reports failure.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    return SaveTo(dialog.selectedFiles().constFirst());
}

QMenu* SessionFiles::RecentMenu()
{
    if (!m_recent) {
        // Parented to the File menu, so it is destroyed with it.
        m_recent = new QMenu(m_recentAction->text(), m_window.FileMenu());
        m_recent->setObjectName(QStringLiteral("recentMenu"));
        // Read when it opens: no settings are read for it before.
        connect(m_recent, &QMenu::aboutToShow, this, &SessionFiles::FillRecentMenu);
        m_recentAction->setMenu(m_recent);
    }
    return m_recent;
}

// Read from settings on every call; nothing is cached.
QStringList SessionFiles::RecentFiles() { return QSettings().value(kRecentKey).toStringList(); }

// Without a file the board never counts as modified, so such a board leaves without a question.
void SessionFiles::FormChanged()
{
    // Comparing whole boards, so changing something and changing it back is no change.
    m_modified = !m_path.isEmpty() && Capture() != m_saved;
    UpdateTitle();
}

void SessionFiles::UpdateTitle()
{
    constexpr std::string_view caption = app::frmMain::kCaption;
    const QString designed = QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
    // By desktop convention: the file's name, a mark while it has unsaved changes, the program.
    const QString title = m_path.isEmpty() ? designed
                                           : QFileInfo(m_path).fileName() + QStringLiteral("[*] \u2014 ") + designed;
    // Only a new title and file path are set, while the modified flag is set every time because it
    // changes without the title.
    if (m_window.windowTitle() != title) {
        m_window.setWindowTitle(title);
        m_window.setWindowFilePath(m_path);
    }
    m_window.setWindowModified(m_modified);
}

void SessionFiles::FillRecentMenu()
{
    // Rebuilt on each opening, so a cleared or updated list shows at once.
    m_recent->clear();
    const QStringList recent = RecentFiles();
    for (const QString& path : recent) {
        QAction* action = m_recent->addAction(QFileInfo(path).fileName());
        action->setToolTip(Shown(path));
        action->setStatusTip(Shown(path));
        // Each action captures its own path by value.
        connect(action, &QAction::triggered, this, [this, path] { Open(path); });
    }
    if (recent.isEmpty())
        m_recent->addAction(tr("No Recent Boards"))->setEnabled(false);
    m_recent->addSeparator();
    QAction* clear = m_recent->addAction(tr("&Clear Menu"));
    clear->setEnabled(!recent.isEmpty());
    // Only removes the key; the menu shows the change the next time it opens.
    connect(clear, &QAction::triggered, this, [] { QSettings().remove(kRecentKey); });
}

// True lets the form exit. Choosing Save returns whatever Save returns, so a cancelled dialog or a
// failed write keeps the program open.
bool SessionFiles::ConfirmExit()
{
    // A board that never came from a file nor went to one ends at once, as designed.
    if (!m_modified)
        return true;
    QMessageBox box(QMessageBox::Warning, tr("Quarvel Fretloom"),
                    tr("Save the changes to \u201c%1\u201d before leaving?").arg(QFileInfo(m_path).fileName()),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, &m_window);
    box.setInformativeText(tr("Without saving, the changes are lost."));
    box.setDefaultButton(QMessageBox::Save);
    // Cancel, Esc and closing the box all land on the default case and keep the program open.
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
    // Modal: it blocks until the user presses OK.
    QMessageBox box(QMessageBox::Warning, tr("Quarvel Fretloom"), text, QMessageBox::Ok, &m_window);
    box.exec();
}

// DragEnter is always consumed and accepted only for exactly one local file, so the drop is
// refused otherwise; a Drop without such a file passes on to the window.
bool SessionFiles::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &m_window)
        return false;
    if (event->type() == QEvent::DragEnter) {
        auto* drag = static_cast<QDragEnterEvent*>(event);
        if (!DroppedFile(drag->mimeData()).isEmpty())
            drag->acceptProposedAction();
        return true;
    }
    if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString path = DroppedFile(drop->mimeData());
        if (path.isEmpty())
            return false;
        // Accepted before the open is queued, so the source learns of the drop at once.
        drop->acceptProposedAction();
        // After the drop has returned to the system: the message about a bad file must not hold it up.
        QTimer::singleShot(0, this, [this, path] { Open(path); });
        return true;
    }
    return false;
}

}  // namespace fretloom::gui
