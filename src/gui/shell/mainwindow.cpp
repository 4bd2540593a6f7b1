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

#include "app/selection.h"
#include "gui/a11y/accessibility.h"
#include "gui/base/fonts.h"
#include "gui/base/units.h"
#include "gui/board/boardpainter.h"
#include "gui/board/fretboardview.h"
#include "gui/features/exporter.h"
#include "gui/features/hearing.h"
#include "gui/features/instrumentmenu.h"
#include "gui/features/listenmenu.h"
#include "gui/features/listenmode.h"
#include "gui/features/sessionfiles.h"
#include "gui/features/soundmenu.h"
#include "gui/features/tuningmenu.h"
#include "gui/features/midiinput.h"
#include "gui/features/viewmenu.h"
#include "gui/shell/aboutbox.h"
#include "gui/shell/clientarea.h"
#include "gui/shell/facebutton.h"
#include "gui/shell/shortcutsdialog.h"
#include "gui/shell/style.h"
#include "gui/windows/chordfinderwindow.h"
#include "gui/windows/finderwindow.h"
#include "gui/windows/resultswindow.h"
#include "gui/windows/tunerwindow.h"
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

// What a list is for, as assistive technology names it: lists show only their choice.
QString ListPurpose(const app::frmMain& form, const app::ComboBox* list)
{
    for (int string = 1; string <= music::kMostStrings; ++string)
        if (list == &form.StringList(string))
            return QStringLiteral("String %1 tuning").arg(string);
    const std::pair<const app::ComboBox*, const char*> purposes[] = {
        {&form.cboPresets, "Tuning presets"}, {&form.cboKey, "Key"}, {&form.cboScales, "Scale"},
        {&form.cboTonic, "Tonic"}};
    for (const auto& [which, purpose] : purposes)
        if (list == which)
            return QString::fromLatin1(purpose);
    return QString::fromStdString(list->name);
}

// The lists whose entries are note names: the string tunings, the key and the tonic.
bool IsNoteList(const app::frmMain& form, const app::ComboBox* list)
{
    for (int string = 1; string <= music::kMostStrings; ++string)
        if (list == &form.StringList(string))
            return true;
    return list == &form.cboKey || list == &form.cboTonic;
}

// The width a closed list shows its choice in, beside its arrow.
int ChoiceWidth(const QComboBox* box)
{
    QStyleOptionComboBox option;
    option.initFrom(box);
    return box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box).width() - 2;
}

// Names of another system may be longer than a narrow note list was designed for: the closed list
// then takes the font that fits them, its open list keeps the window's.
void FitNames(QComboBox* box, music::NameSystem names)
{
    const QFont font = names == music::NameSystem::Letters
                           ? DefaultFont()
                           : ToQFont(NoteNameFont(DefaultDesignFont(), names, ChoiceWidth(box)));
    if (box->font() == font)
        return;
    box->setFont(font);
    box->view()->setFont(DefaultFont());
}

bool IsNoteToggle(const app::frmMain& form, const app::CommandButton* button)
{
    for (int note = 0; note < music::kNoteCount; ++note)
        if (button == &form.NoteToggle(note))
            return true;
    return false;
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

MainWindow::MainWindow(app::BoardDocument& document, Sound::Options sound)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_document(document), m_form(document.Form())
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
    connect(m_board, &FretboardView::markerActivated, this,
            [this](int note) { m_form.Press(m_form.NoteToggle(note)); });
    m_sound = new gui::Sound(m_document, std::move(sound), this);
    connect(m_board, &FretboardView::markerStruck, m_sound, &Sound::PlayFret);
    m_sound->StartOnApproach(m_board);
    // MIDI input opens when listening starts; every key played also sounds (MIDI thru).
    m_midi = new gui::MidiInput(this);
    connect(m_midi, &MidiInput::noteOn, m_sound, &Sound::PlayPitch);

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
    m_form.Load();
    // After start-up has filled the lists, so that the first frame already shows the chosen view.
    m_view = new ViewMenu(m_document, AddMenu(tr("&View")), this);
    m_instrumentMenu = new gui::InstrumentMenu(m_document, AddMenu(tr("&Instrument")), this);
    m_tuningMenu = new gui::TuningMenu(m_document, AddMenu(tr("T&uning")), this);
    QMenu* soundMenu = AddMenu(tr("&Sound"));
    m_soundMenu = new gui::SoundMenu(*m_sound, soundMenu);
    m_hearing = new gui::Hearing({}, this);
    HearTheStrings();
    m_listen = new gui::ListenMode(m_document, this);
    m_listenMenu = new gui::ListenMenu(*m_hearing, *m_listen, soundMenu, m_midi);
    m_listenMenu->Explain(m_tunerAction);
    m_exporter = new Exporter(m_document, m_fileMenu, this);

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

void MainWindow::BuildMenus()
{
    m_menuBar = new QMenuBar(this);
    m_fileMenu = m_menuBar->addMenu(tr("&File"));
    QAction* quit = m_fileMenu->addAction(tr("&Quit"));
    // Named outright: some platforms bind no key to the standard Quit.
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quit->setMenuRole(QAction::QuitRole);
    // Quit is "Exit" by another road: the same handler ends the program.
    connect(quit, &QAction::triggered, this, [this] { m_form.Press(m_form.cmdLeave); });

    m_files = new SessionFiles(m_document, m_fileMenu, this);

    m_toolsMenu = m_menuBar->addMenu(tr("&Tools"));
    QAction* finder = m_toolsMenu->addAction(tr("Scale &Finder"));
    finder->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    connect(finder, &QAction::triggered, this, &MainWindow::ShowFinder);
    QAction* chords = m_toolsMenu->addAction(tr("&Chord Finder"));
    chords->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    connect(chords, &QAction::triggered, this, &MainWindow::ShowChordFinder);
    m_tunerAction = m_toolsMenu->addAction(tr("&Tuner"));
    m_tunerAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_U));
    connect(m_tunerAction, &QAction::triggered, this, &MainWindow::ShowTuner);

    m_helpMenu = m_menuBar->addMenu(tr("&Help"));
    QAction* keys = m_helpMenu->addAction(tr("&Keyboard Shortcuts"));
    keys->setShortcut(QKeySequence::HelpContents);
    connect(keys, &QAction::triggered, this, [this] {
        QDialog* dialog = ShortcutsDialog();
        dialog->show();
        dialog->raise();
        dialog->activateWindow();
    });
    QAction* about = m_helpMenu->addAction(tr("&About Fretloom"));
    about->setMenuRole(QAction::AboutRole);
    connect(about, &QAction::triggered, this, [this] { ShowAboutBox(this); });
}

void MainWindow::ShowFinder()
{
    if (!m_finder) {
        m_finder = new FinderWindow(m_document, this, m_sound);
        // Beside the main window where the screen has room, else over its right edge.
        m_finder->move(frameGeometry().topRight() + QPoint(8, 0));
    }
    m_finder->show();
    m_finder->raise();
    m_finder->activateWindow();
}

void MainWindow::ShowChordFinder()
{
    if (!m_chordFinder) {
        m_chordFinder = new ChordFinderWindow(m_document, this, m_sound);
        // Beside the main window, below where the Scale Finder opens.
        m_chordFinder->move(frameGeometry().topRight() + QPoint(8, 40));
    }
    m_chordFinder->show();
    m_chordFinder->raise();
    m_chordFinder->activateWindow();
}

void MainWindow::ShowTuner()
{
    if (!m_tuner) {
        m_tuner = new TunerWindow(m_document, *m_hearing, this);
        m_tuner->move(frameGeometry().topRight() + QPoint(8, 80));
    }
    m_tuner->show();
    m_tuner->raise();
    m_tuner->activateWindow();
}

QMenu* MainWindow::AddMenu(const QString& title)
{
    auto* menu = new QMenu(title, m_menuBar);
    m_menuBar->insertMenu(m_toolsMenu->menuAction(), menu);
    return menu;
}

QDialog* MainWindow::ShortcutsDialog()
{
    if (!m_shortcuts)
        m_shortcuts = new gui::ShortcutsDialog(m_menuBar, this);
    m_shortcuts->Fill();
    return m_shortcuts;
}

// The tuner and Listen hear down to the board's lowest string, a bass's too.
void MainWindow::HearTheStrings()
{
    if (!m_hearing)
        return;
    if (const auto strings = app::OpenStringsOf(m_form))
        m_hearing->SetLowestHz(music::LowestToHear(strings->pitches));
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
    if (change.form)
        HearTheStrings();
    const music::NameSystem names = m_document.View().names;
    const bool renamed = names != m_names;
    if (!change.form && !renamed)
        return;
    m_names = names;
    // The names of another system may be longer: the toggles then take the font that fits them.
    const QFont toggleFont =
        !renamed ? QFont()
        : names == music::NameSystem::Letters
            ? DefaultFont()
            : ToQFont(NoteNameFont(DefaultDesignFont(), names, Px(m_form.cmdHighlightAb.width) - 2));
    for (auto& [list, box] : m_lists) {
        if (!IsNoteList(m_form, list)) {
            Mirror(box, *list, music::NameSystem::Letters);
            continue;
        }
        if (renamed)
            FitNames(box, names);
        Mirror(box, *list, names);
    }
    for (auto& [button, widget] : m_buttons) {
        if (IsNoteToggle(m_form, button)) {
            if (renamed && widget->font() != toggleFont)
                widget->setFont(toggleFont);
            widget->setText(Spelled(button->caption, names));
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
    // Built by the first detection; from then on it follows the document itself.
    if (!m_results && m_form.ResultsIfCreated())
        m_results = new ResultsWindow(m_document, this);
}

// The tuning lists stand at their strings' ends, on the headstock wherever the view puts it.
QComboBox* MainWindow::AddList(app::ComboBox* list)
{
    auto* box = new QComboBox(m_client);
    Place(box, *list);
    box->setAccessibleName(ListPurpose(m_form, list));
    connect(box, &QComboBox::activated, this, [this, list](int index) { m_form.Choose(*list, index); });
    m_lists.emplace_back(list, box);
    return box;
}

void MainWindow::PlaceTuningLists()
{
    for (int string = 1; string <= music::kMostStrings; ++string) {
        QWidget* list = Control(m_form.StringList(string).name);
        bool made = false;
        if (!list && string <= m_form.Strings()) {
            made = true;
            QComboBox* box = AddList(&m_form.StringList(string));
            FitNames(box, m_names);
            Mirror(box, m_form.StringList(string), m_names);
            // After the sixth string's list in the focus chain, as the lists stand.
            setTabOrder(Control(m_form.StringList(string - 1).name), box);
            list = box;
        }
        if (!list)
            continue;
        // The lists of strings the instrument lacks stay hidden, out of the focus chain.
        const bool shown = string <= m_form.Strings();
        if (shown)
            list->setGeometry(StringListBox(m_form, string, m_document.View()));
        if (made || list->isVisibleTo(m_client) != shown)
            list->setVisible(shown);
    }
}

void MainWindow::End()
{
    m_ending = true;
    if (m_results)
        m_results->hide();
    if (m_finder)
        m_finder->hide();
    if (m_chordFinder)
        m_chordFinder->hide();
    if (m_tuner)
        m_tuner->hide();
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
