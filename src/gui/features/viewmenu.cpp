/*
 * Builds the View menu, which edits the document's board view through exclusive groups for labels
 * and note names, three on/off flags and a fret-window dialog. Every action copies the current
 * view, changes one field and hands the copy to the document's SetView. The menu ticks itself only
 * from the document's view notifications, so changes made elsewhere show too. Preferences are read
 * once at construction and pushed into the document. Each later view change restarts a one-second
 * single-shot timer that writes them back, with a final write in the destructor if one is pending.
 */
#include "gui/features/viewmenu.h"

#include <string>

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include "gui/base/settings.h"
#include "gui/features/fretwindowdialog.h"
#include "music/names.h"

namespace fretloom::gui {

ViewMenu::ViewMenu(app::BoardDocument& document, QMenu* menu, QWidget* owner)
    : QObject(menu), m_document(document), m_owner(owner), m_menu(menu)
{
    m_menu->setObjectName(QStringLiteral("viewMenu"));

    QMenu* labels = m_menu->addMenu(tr("&Labels"));
    m_labels = new QActionGroup(this);
    const struct {
        const char* name;
        const char* text;
        Qt::Key key;
    } choices[] = {{"viewNoteNames", QT_TR_NOOP("&Note Names"), Qt::Key_1},
                   {"viewIntervals", QT_TR_NOOP("&Intervals"), Qt::Key_2},
                   {"viewDegrees", QT_TR_NOOP("&Degrees"), Qt::Key_3}};
    for (int i = 0; i < 3; ++i) {
        QAction* action = labels->addAction(tr(choices[i].text));
        action->setObjectName(QString::fromLatin1(choices[i].name));
        action->setCheckable(true);
        action->setShortcut(QKeySequence(Qt::CTRL | choices[i].key));
        // The data is the action's index, which must equal the music::Labels value it stands for;
        // both the triggered handler and Tick convert between the two.
        action->setData(i);
        m_labels->addAction(action);
    }
    connect(m_labels, &QActionGroup::triggered, this, [this](QAction* action) {
        music::BoardView view = View();
        view.labels = static_cast<music::Labels>(action->data().toInt());
        SetView(view);
    });

    // How notes are named wherever the window names them; no shortcut, as it is chosen once.
    QMenu* names = m_menu->addMenu(tr("Note &Names"));
    names->setObjectName(QStringLiteral("viewNoteNamesMenu"));
    m_names = new QActionGroup(this);
    const struct {
        const char* name;
        const char* text;
        music::NameSystem system;
    } systems[] = {{"viewNamesLetters", QT_TR_NOOP("&Letters"), music::NameSystem::Letters},
                   {"viewNamesGerman", QT_TR_NOOP("&German"), music::NameSystem::German},
                   {"viewNamesSolfege", QT_TR_NOOP("&Solf\u00e8ge"), music::NameSystem::Solfege}};
    for (const auto& system : systems) {
        QAction* action = names->addAction(tr(system.text));
        action->setObjectName(QString::fromLatin1(system.name));
        action->setCheckable(true);
        // The data holds the enum value, and Tick indexes the group's actions by that same value,
        // so this array must follow NameSystem's order.
        action->setData(static_cast<int>(system.system));
        m_names->addAction(action);
    }
    connect(m_names, &QActionGroup::triggered, this, [this](QAction* action) {
        music::BoardView view = View();
        view.names = static_cast<music::NameSystem>(action->data().toInt());
        SetView(view);
    });

    // An option that is on or off: its action flips one flag of the view.
    auto option = [this](const QString& text, const char* name, Qt::Key key, bool music::BoardView::*flag) {
        QAction* action = m_menu->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        action->setCheckable(true);
        action->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | key));
        connect(action, &QAction::triggered, this, [this, flag](bool on) {
            music::BoardView view = View();
            view.*flag = on;
            SetView(view);
        });
        return action;
    };
    m_leftHanded = option(tr("Left-&Handed"), "viewLeftHanded", Qt::Key_H, &music::BoardView::leftHanded);
    m_lowStringOnTop =
        option(tr("Low &String on Top"), "viewLowStringOnTop", Qt::Key_V, &music::BoardView::lowStringOnTop);
    // Only a chord laid over the board from the Chord Finder dims anything by this option.
    m_dimOutsideChord =
        option(tr("&Dim Outside the Chord"), "viewDimOutsideChord", Qt::Key_D, &music::BoardView::dimOutsideChord);

    m_menu->addSeparator();
    QAction* fretWindow = m_menu->addAction(tr("Fret &Window..."));
    fretWindow->setObjectName(QStringLiteral("viewFretWindow"));
    fretWindow->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
    connect(fretWindow, &QAction::triggered, this, &ViewMenu::ShowFretWindowDialog);

    // Writes are coalesced: each view change restarts the one-second timer, so a burst of changes
    // is saved once.
    m_write.setSingleShot(true);
    m_write.setInterval(1000);
    connect(&m_write, &QTimer::timeout, this, &ViewMenu::WritePreferences);

    // ReadPreferences sets the view before the subscription exists, so that first change neither
    // restarts the timer nor causes a write, and Tick is called here by hand.
    ReadPreferences();
    Tick();
    // Whatever changes the view from now on, this menu or a board file, is ticked and remembered.
    m_following = document.Subscribe([this](const app::BoardChange& change) {
        // Changes that do not touch the view leave the menu and the settings alone.
        if (!change.view)
            return;
        // A fret window that is shown becomes the remembered range, so switching it off later
        // still offers the same frets.
        if (const auto& w = View().fretWindow)
            m_range = *w;
        Tick();
        m_write.start();
    });
}

ViewMenu::~ViewMenu()
{
    // A change still waiting on the timer is written now rather than lost.
    if (m_write.isActive())
        WritePreferences();
}

void ViewMenu::SetView(const music::BoardView& view) { m_document.SetView(view); }

void ViewMenu::Tick()
{
    m_labels->actions().at(static_cast<int>(View().labels))->setChecked(true);
    m_names->actions().at(static_cast<int>(View().names))->setChecked(true);
    m_leftHanded->setChecked(View().leftHanded);
    m_lowStringOnTop->setChecked(View().lowStringOnTop);
    m_dimOutsideChord->setChecked(View().dimOutsideChord);
}

void ViewMenu::ReadPreferences()
{
    const Settings& s = Settings::Instance();
    music::BoardView view;
    // A missing or unparsable stored word leaves the BoardView default for that field.
    if (const auto labels = music::ParseLabels(s.Get(settings::kViewLabels).toStdString()))
        view.labels = *labels;
    if (const auto names = music::ParseNameSystem(s.Get(settings::kViewNoteNames).toStdString()))
        view.names = *names;
    view.leftHanded = s.Get(settings::kViewLeftHanded);
    view.lowStringOnTop = s.Get(settings::kViewLowStringOnTop);
    view.dimOutsideChord = s.Get(settings::kViewDimOutsideChord);

    const music::FretWindow range{s.Get(settings::kViewFretWindowFirst), s.Get(settings::kViewFretWindowLast)};
    // An invalid stored range is ignored and leaves m_range as it was; a valid range is remembered
    // even when the window is stored as off.
    if (music::IsFretWindow(range)) {
        m_range = range;
        if (s.Get(settings::kViewFretWindow))
            view.fretWindow = range;
    }
    m_document.SetView(view);
}

void ViewMenu::WritePreferences() const
{
    Settings& s = Settings::Instance();
    const auto text = [](std::string_view word) {
        return QString::fromLatin1(word.data(), static_cast<qsizetype>(word.size()));
    };
    s.Set(settings::kViewLabels, text(music::LabelsName(View().labels)));
    s.Set(settings::kViewNoteNames, text(music::NameSystemName(View().names)));
    s.Set(settings::kViewLeftHanded, View().leftHanded);
    s.Set(settings::kViewLowStringOnTop, View().lowStringOnTop);
    s.Set(settings::kViewDimOutsideChord, View().dimOutsideChord);
    // Only whether a window is on is stored here; the frets come from m_range, which follows the
    // shown window.
    s.Set(settings::kViewFretWindow, View().fretWindow.has_value());
    s.Set(settings::kViewFretWindowFirst, m_range.first);
    s.Set(settings::kViewFretWindowLast, m_range.last);
}

QDialog* ViewMenu::FretWindowDialog()
{
    // Created once with the owner window as parent and reused afterwards, so its fields keep their
    // values between openings.
    if (m_dialog)
        return m_dialog;
    m_dialog = new gui::FretWindowDialog(m_owner);
    connect(m_dialog, &QDialog::accepted, this, [this] {
        const music::FretWindow range = m_dialog->Range();
        music::BoardView view = View();
        // An accepted dialog that is not dimmed switches the window off and keeps a valid range
        // for next time; a dimmed one puts its range on the view as given.
        view.fretWindow.reset();
        if (m_dialog->Dimmed())
            view.fretWindow = range;
        else if (music::IsFretWindow(range))
            m_range = range;
        SetView(view);
        m_write.start();  // the range is remembered even when the view stays as it was
    });
    return m_dialog;
}

void ViewMenu::ShowFretWindowDialog()
{
    FretWindowDialog();
    // Whoever opens it wants a window: it opens switched on, on the range shown or the last one.
    m_dialog->OpenWith(View().fretWindow.value_or(m_range));
}

}  // namespace fretloom::gui
