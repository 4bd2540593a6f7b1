#include "gui/shell/mainwindow.h"

#include <optional>

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSignalBlocker>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QVBoxLayout>

#include "gui/a11y/accessibility.h"
#include "gui/base/fonts.h"
#include "gui/base/units.h"
#include "gui/board/boardpainter.h"
#include "gui/board/fretboardview.h"
#include "gui/shell/aboutbox.h"
#include "gui/shell/clientarea.h"
#include "gui/shell/facebutton.h"
#include "gui/shell/features.h"
#include "gui/shell/shortcutsdialog.h"
#include "gui/shell/style.h"
#include "music/notes.h"

namespace fretloom::gui {

namespace {

QString Spelled(const std::string& designed, music::NameSystem names)
{
    const std::string_view text = music::SpelledIn(designed, names);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Copies a list's entries, each read in names, and its selection without raising anything: the
// model already ran its handlers.
void Mirror(QComboBox* box, const app::ComboBox& list, music::NameSystem names)
{
    const QSignalBlocker blocker(box);
    bool same = box->count() == list.ListCount();
    for (int i = 0; same && i < list.ListCount(); ++i)
        same = box->itemText(i) == Spelled(list.List(i), names);
    if (!same) {
        // All entries in one insertion: the box then updates its model and size once.
        QStringList entries;
        entries.reserve(static_cast<qsizetype>(list.items().size()));
        for (const std::string& entry : list.items())
            entries.append(Spelled(entry, names));
        box->clear();
        box->addItems(entries);
    }
    // The box selects its first entry by itself when it is filled, the model's lists do not.
    box->setCurrentIndex(list.ListIndex());
    AnnounceChoice(box);  // assistive technology still hears of it, though no signal is raised
}

// The width a closed list shows its choice in, beside its arrow.
int ChoiceWidth(const QComboBox* box)
{
    QStyleOptionComboBox option;
    option.initFrom(box);
    return box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box).width() - 2;
}

// A name of another system may be longer than a narrow note list was designed for: the closed list
// then shows its choice in the font that fits that name, and only then; its open list keeps the window's.
void FitChoice(QComboBox* box)
{
    const QFont font = ToQFont(FittedNameFont(DefaultDesignFont(), box->currentText(), ChoiceWidth(box)));
    if (box->font() == font)
        return;
    box->setFont(font);
    box->view()->setFont(DefaultFont());
}

// Setting a name announces it, so only a new one is set.
void SetAccessibleName(QWidget* widget, const QString& name)
{
    if (widget->accessibleName() != name)
        widget->setAccessibleName(name);
}

// The form's key handler acts on Esc alone, so no other key is forwarded: forwarding one would
// cost a refresh for nothing.
std::optional<int> KeyCode(int qtKey)
{
    if (qtKey == Qt::Key_Escape)
        return app::frmMain::kKeyEscape;
    return std::nullopt;
}

}  // namespace

MainWindow::MainWindow(app::BoardDocument& document, SoundOptions sound)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_document(document), m_form(document.DesignedForm())
{
    InstallAccessibleInterfaces();
    // First of all who follow the document: the controls show the form before any feature looks.
    m_following = document.Subscribe([this](const app::BoardChange& change) { BoardChanged(change); });
    setObjectName(QStringLiteral("frmMain"));
    constexpr std::string_view caption = app::frmMain::kCaption;
    setWindowTitle(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
    setFont(DefaultFont());
    // The menu bar and the client area cover the whole window between them.
    setAttribute(Qt::WA_OpaquePaintEvent);

    m_client = new ClientArea(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_client);
    PrepareMenuBar();
    BuildMenus();
    layout->setMenuBar(m_menuBar);

    // Stacking follows creation: the board's pictures and labels first, then the plain labels,
    // then every list and button, so the string lists stand on the headstock.
    m_board = new FretboardView(m_document, m_client);
    // A marker clicked on the board does what its note's toggle does, through the same handler.
    connect(m_board, &FretboardView::markerActivated, this, [this](int note) { m_document.ToggleNote(note); });
    m_services = MakeServices(m_document, std::move(sound), this);

    for (app::Label* label : m_form.Labels()) {
        auto* widget = new QLabel(m_client);
        Place(widget, *label);
        widget->setTextFormat(Qt::PlainText);
        widget->setAlignment(ToQtAlignment(label->alignment));
        if (label->font)
            widget->setFont(ToQFont(*label->font));
        m_labels.emplace_back(label, widget);
    }

    // The lists of a seventh and eighth string are made when an instrument first needs them.
    for (app::ComboBox* list : m_form.Lists())
        if (list->left < app::frmMain::kClientWidth)
            AddList(list);

    for (app::CommandButton* button : m_form.Buttons()) {
        auto* widget = new FaceButton(m_client);
        Place(widget, *button);
        widget->setAutoDefault(false);
        connect(widget, &QPushButton::clicked, this, [this, button] { m_form.Press(*button); });
        m_buttons.emplace_back(button, widget);
    }

    m_form.onExit = [this] { End(); };
    m_document.Load();
    // After start-up has filled the lists, so that the first frame already shows the chosen view.
    MakeFeatures();

    const auto& order = app::frmMain::FocusOrder();
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(Control(order[i - 1]), Control(order[i]));
    Control(order.front())->setFocus();

    adjustSize();
    if (const QScreen* where = screen())
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), where->availableGeometry()));

    qApp->installEventFilter(this);
}

MainWindow::~MainWindow()
{
    qApp->removeEventFilter(this);
    m_form.onExit = nullptr;
}

QWidget* MainWindow::Client() const { return m_client; }

QWidget* MainWindow::Control(std::string_view name) const
{
    const QString wanted = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    return m_client->findChild<QWidget*>(wanted, Qt::FindDirectChildrenOnly);
}

QMenu* MainWindow::Menu(std::string_view title) const
{
    const QString wanted = QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()));
    for (QAction* action : m_menuBar->actions())
        if (action->menu() && action->text() == wanted)
            return action->menu();
    return nullptr;
}

// The menus the window fills itself: File with Quit, Tools, and Help. Every other menu is made for
// the features that ask for it, before Tools, in the order the table names them.
void MainWindow::BuildMenus()
{
    m_menuBar = new QMenuBar(this);
    QMenu* file = m_menuBar->addMenu(tr("&File"));
    QAction* quit = file->addAction(tr("&Quit"));
    // Named outright: some platforms bind no key to the standard Quit.
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quit->setMenuRole(QAction::QuitRole);
    // Quit is "Exit" by another road: the same handler ends the program.
    connect(quit, &QAction::triggered, this, [this] { m_document.Exit(); });

    m_toolsMenu = m_menuBar->addMenu(tr("&Tools"));

    QMenu* help = m_menuBar->addMenu(tr("&Help"));
    QAction* keys = help->addAction(tr("&Keyboard Shortcuts"));
    keys->setShortcut(QKeySequence::HelpContents);
    connect(keys, &QAction::triggered, this, [this] {
        QDialog* dialog = ShortcutsDialog();
        dialog->show();
        dialog->raise();
        dialog->activateWindow();
    });
    QAction* about = help->addAction(tr("&About Fretloom"));
    about->setMenuRole(QAction::AboutRole);
    connect(about, &QAction::triggered, this, [this] { ShowAboutBox(this); });
}

QMenu* MainWindow::MenuFor(const char* title)
{
    if (!title)
        return nullptr;
    const QString text = tr(title);
    if (QMenu* menu = Menu(text.toStdString()))
        return menu;
    auto* menu = new QMenu(text, m_menuBar);
    m_menuBar->insertMenu(m_toolsMenu->menuAction(), menu);
    return menu;
}

void MainWindow::MakeFeatures()
{
    for (const gui::Feature& feature : FeatureTable()) {
        const FeatureContext context{m_document, MenuFor(feature.menu), this, *m_services, m_board};
        if (feature.made == Made::AtStart) {
            QObject* made = feature.make(context);
            made->setObjectName(QString::fromLatin1(feature.id));
            m_features.emplace(feature.id, made);
            continue;
        }
        QAction* item = context.menu->addAction(QCoreApplication::translate("Features", feature.title));
        item->setObjectName(QStringLiteral("show:") + QString::fromLatin1(feature.id));
        item->setShortcut(feature.shortcut);
        connect(item, &QAction::triggered, this, [this, id = std::string(feature.id)] { Show(id); });
        if (feature.prepare)
            feature.prepare(item, context);
    }
}

QObject* MainWindow::Feature(std::string_view id) const
{
    const auto it = m_features.find(id);
    return it == m_features.end() ? nullptr : it->second;
}

QWidget* MainWindow::Show(std::string_view id)
{
    auto* window = qobject_cast<QWidget*>(Feature(id));
    if (!window) {
        for (const gui::Feature& feature : FeatureTable()) {
            if (feature.made != Made::OnFirstUse || id != feature.id)
                continue;
            const FeatureContext context{m_document, MenuFor(feature.menu), this, *m_services, m_board};
            window = qobject_cast<QWidget*>(feature.make(context));
            if (!window)
                return nullptr;
            window->setObjectName(QString::fromLatin1(feature.id));
            m_features.emplace(feature.id, window);
            window->setProperty("fretloomToolIndex", m_toolWindowsShown++);
        }
        if (!window)
            return nullptr;
    }
    ShowToolWindow(window, this, window->property("fretloomToolIndex").toInt());
    return window;
}

QDialog* MainWindow::ShortcutsDialog()
{
    if (!m_shortcuts)
        m_shortcuts = new gui::ShortcutsDialog(m_menuBar, this);
    m_shortcuts->Fill();
    return m_shortcuts;
}

void MainWindow::BoardChanged(const app::BoardChange& change)
{
    if (m_ending)
        return;
    if (!change.form && !change.view)
        return;
    // The instrument moves the lists with the strings, so a change of the form may place them too.
    if (change.view || m_placedStrings != m_form.Strings()) {
        m_placedStrings = m_form.Strings();
        PlaceTuningLists();
    }
    const music::NameSystem names = m_document.View().names;
    const bool renamed = names != m_names;
    if (!change.form && !renamed)
        return;
    m_names = names;
    for (auto& [list, box] : m_lists) {
        if (!m_form.IsNoteList(*list)) {
            Mirror(box, *list, music::NameSystem::Letters);
            continue;
        }
        Mirror(box, *list, names);
        FitChoice(box);
    }
    for (auto& [button, widget] : m_buttons) {
        if (m_form.IsNoteToggle(*button)) {
            widget->setText(Spelled(button->caption, names));
            // Only a name too long for its toggle is made smaller.
            const QFont font = ToQFont(FittedNameFont(DefaultDesignFont(), widget->text(), Px(button->width) - 2));
            if (widget->font() != font)
                widget->setFont(font);
            // A toggle's caption alone ("A") says little to a listener; the other buttons read as shown.
            SetAccessibleName(widget, QStringLiteral("Note ") + widget->text());
        } else {
            widget->setText(QString::fromStdString(button->caption));
        }
        if (button->backColor)
            widget->SetFace(ToQColor(*button->backColor));
    }
    for (auto& [label, widget] : m_labels) {
        widget->setText(QString::fromStdString(label->caption));
        SetColour(widget, QPalette::WindowText, ToQColor(label->foreColor));
    }
}

// The tuning lists stand at their strings' ends, on the headstock wherever the view puts it.
QComboBox* MainWindow::AddList(app::ComboBox* list)
{
    auto* box = new QComboBox(m_client);
    Place(box, *list);
    box->setAccessibleName(QString::fromStdString(m_form.ListPurpose(*list)));
    connect(box, &QComboBox::activated, this, [this, list](int index) { m_form.Choose(*list, index); });
    m_lists.emplace_back(list, box);
    return box;
}

void MainWindow::PlaceTuningLists()
{
    const app::BoardState& state = m_document.State();
    for (int string = 1; string <= music::kMostStrings; ++string) {
        QWidget* list = Control(m_form.StringList(string).name);
        bool made = false;
        if (!list && string <= state.strings) {
            made = true;
            QComboBox* box = AddList(&m_form.StringList(string));
            Mirror(box, m_form.StringList(string), m_names);
            FitChoice(box);
            // After the sixth string's list in the focus chain, as the lists stand.
            setTabOrder(Control(m_form.StringList(string - 1).name), box);
            list = box;
        }
        if (!list)
            continue;
        // The lists of strings the instrument lacks stay hidden, out of the focus chain.
        const bool shown = string <= state.strings;
        if (shown)
            list->setGeometry(StringListBox(state, string));
        if (made || list->isVisibleTo(m_client) != shown)
            list->setVisible(shown);
    }
}

void MainWindow::End()
{
    m_ending = true;
    // Every window of the program goes with the main one.
    for (QWidget* window : findChildren<QWidget*>())
        if (window->isWindow())
            window->hide();
    hide();
    QCoreApplication::exit(0);
}

void MainWindow::paintEvent(QPaintEvent*)
{
    // The window paints nothing itself: the menu bar and the client area cover it.
    m_bufferPages.Prefault(this);
    // The icon is no part of the client area, so it waits until the first frame is drawn.
    if (!m_iconSet) {
        m_iconSet = true;
        QMetaObject::invokeMethod(this, [this] { setWindowIcon(MainWindowIcon()); }, Qt::QueuedConnection);
    }
}

void MainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Focus starts in this window, on "Detect Scale", also where no window manager gives it.
    if (!m_shownBefore) {
        m_shownBefore = true;
        activateWindow();
    }
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!m_ending)
        m_form.Press(m_form.cmdLeave);
    // Unsaved changes can keep the program running.
    if (!m_ending)
        event->ignore();
    else
        event->accept();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || m_ending)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // An open list keeps its keys: Esc there only closes the list.
    if (!widget || widget->window() != this || QApplication::activePopupWidget())
        return false;
    // Esc is taken where it starts, so each press reaches the model once.
    const auto code = KeyCode(static_cast<QKeyEvent*>(event)->key());
    if (!code)
        return false;
    m_form.KeyDown(*code);
    // Taken also when the program goes on (unsaved changes kept it), or each parent would get it again.
    return true;
}

}  // namespace fretloom::gui
