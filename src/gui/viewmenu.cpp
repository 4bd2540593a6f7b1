/*
 * Keeps a board view (labels, left-handed, low string on top and an optional fret window), lets
 * the View menu and a Fret Window dialog change it, applies it to the fretboard and the tuning
 * lists, and saves it in the settings. Every change goes through SetView, which rejects an invalid
 * fret window, stores the view and calls Show to update the checks and the board. SetView then
 * restarts a one-second timer, so a burst of changes is written once. The destructor writes any
 * pending change. m_range keeps the last valid fret range even while no window is on, and the
 * dialog reopens on it.
 */
#include "gui/viewmenu.h"

#include <string>

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>

#include "gui/fretboardview.h"
#include "gui/mainwindow.h"
#include "gui/sessionfiles.h"

namespace fretloom::gui {

namespace {

// Group under which every preference of this menu is stored.
const QString kGroup = QStringLiteral("View");

// Only "true" is true: a hand-edited value that is neither leaves the option off.
bool ReadFlag(const QSettings& settings, const QString& key)
{
    return settings.value(key).toString() == QStringLiteral("true");
}

}  // namespace

// Returns an empty string for a valid range; otherwise it gives one reason, tested in order:
// bounds, then order, then size.
QString FretWindowProblem(music::FretWindow range)
{
    if (music::IsFretWindow(range))
        return {};
    if (range.first < 0 || range.last > music::kLastFret)
        return QObject::tr("Choose frets from 0 to %1.").arg(music::kLastFret);
    if (range.last < range.first)
        return QObject::tr("The first fret comes before the last: %1 is past %2.").arg(range.first).arg(range.last);
    // Inclusive count: frets 0 to 4 are 5 frets.
    const int frets = range.last - range.first + 1;
    return QObject::tr("Choose %1 to %2 frets: %3 to %4 is %5.")
        .arg(music::kFretWindowFewest)
        .arg(music::kFretWindowMost)
        .arg(range.first)
        .arg(range.last)
        .arg(frets == 1 ? QObject::tr("1 fret") : QObject::tr("%1 frets").arg(frets));
}

ViewMenu::ViewMenu(MainWindow& window) : QObject(&window), m_window(window)
{
    m_menu = window.AddMenu(tr("&View"));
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
    // The index i is both the action's data and the music::Labels value it is cast to, and Show
    // indexes the group's actions by that value, so the entries must stay in the enum's order.
    for (int i = 0; i < 3; ++i) {
        QAction* action = labels->addAction(tr(choices[i].text));
        action->setObjectName(QString::fromLatin1(choices[i].name));
        action->setCheckable(true);
        action->setShortcut(QKeySequence(Qt::CTRL | choices[i].key));
        action->setData(i);
        m_labels->addAction(action);
    }
    // The group is exclusive by default, so the action triggered is the one just checked.
    connect(m_labels, &QActionGroup::triggered, this, [this](QAction* action) {
        music::BoardView view = m_view;
        view.labels = static_cast<music::Labels>(action->data().toInt());
        SetView(view);
    });

    // An option that is on or off: its action flips one flag of the view.
    auto option = [this](const QString& text, const char* name, Qt::Key key, bool music::BoardView::*flag) {
        QAction* action = m_menu->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        action->setCheckable(true);
        action->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | key));
        // triggered carries the new checked state, which becomes the flag's value.
        connect(action, &QAction::triggered, this, [this, flag](bool on) {
            music::BoardView view = m_view;
            view.*flag = on;
            SetView(view);
        });
        return action;
    };
    m_leftHanded = option(tr("Left-&Handed"), "viewLeftHanded", Qt::Key_H, &music::BoardView::leftHanded);
    m_lowStringOnTop =
        option(tr("Low &String on Top"), "viewLowStringOnTop", Qt::Key_V, &music::BoardView::lowStringOnTop);

    m_menu->addSeparator();
    QAction* fretWindow = m_menu->addAction(tr("Fret &Window..."));
    fretWindow->setObjectName(QStringLiteral("viewFretWindow"));
    fretWindow->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
    connect(fretWindow, &QAction::triggered, this, &ViewMenu::ShowFretWindowDialog);

    // Single-shot and restarted by each SetView: the settings are written one second after the
    // last change.
    m_write.setSingleShot(true);
    m_write.setInterval(1000);
    connect(&m_write, &QTimer::timeout, this, &ViewMenu::WritePreferences);

    // Reading first lets the first Show apply the stored view.
    ReadPreferences();
    Show();
}

ViewMenu::~ViewMenu()
{
    // A change made less than a second before destruction would otherwise never be written.
    if (m_write.isActive())
        WritePreferences();
}

void ViewMenu::SetView(const music::BoardView& view)
{
    // An invalid fret window is rejected as a whole: the view, the menu and the settings stay
    // unchanged.
    if (view.fretWindow && !music::IsFretWindow(*view.fretWindow))
        return;
    m_view = view;
    // Remembers the range so that turning the window off and on again restores it.
    if (m_view.fretWindow)
        m_range = *m_view.fretWindow;
    Show();
    m_write.start();
}

void ViewMenu::Show()
{
    // The labels value indexes the group's actions in the order they were added.
    m_labels->actions().at(static_cast<int>(m_view.labels))->setChecked(true);
    m_leftHanded->setChecked(m_view.leftHanded);
    m_lowStringOnTop->setChecked(m_view.lowStringOnTop);
    // At start-up with the designed view the board already shows it: nothing to compute again.
    if (m_window.Fretboard()->View() != m_view)
        m_window.Fretboard()->SetView(m_view);
    // The tuning lists stand at their strings' ends, on the headstock wherever it is.
    for (int string = 1; string <= music::kStringCount; ++string) {
        // Control returns null for a list that was never made, and such a list is skipped.
        const std::string& name = m_window.Form().StringList(string).name;
        if (QWidget* list = m_window.Control(name))
            list->setGeometry(StringListBox(m_window.Form(), string, m_view));
    }
    // The view is part of a board file, so a change marks the open file changed.
    if (SessionFiles* files = m_window.Files())
        files->FormChanged();
}

void ViewMenu::ReadPreferences()
{
    // A default QSettings uses the organization and application names set on the application.
    QSettings settings;
    settings.beginGroup(kGroup);
    // A missing or unparsable value leaves the labels as they were.
    if (const auto labels = music::ParseLabels(settings.value(QStringLiteral("Labels")).toString().toStdString()))
        m_view.labels = *labels;
    m_view.leftHanded = ReadFlag(settings, QStringLiteral("LeftHanded"));
    m_view.lowStringOnTop = ReadFlag(settings, QStringLiteral("LowStringOnTop"));

    // toInt reports success through these flags, so a missing or non-numeric value, for example
    // "x", leaves both the range and the window untouched.
    bool firstRead = false;
    bool lastRead = false;
    const music::FretWindow range{settings.value(QStringLiteral("FretWindowFirst")).toInt(&firstRead),
                                  settings.value(QStringLiteral("FretWindowLast")).toInt(&lastRead)};
    if (firstRead && lastRead && music::IsFretWindow(range)) {
        m_range = range;
        // The window is switched on only when its stored range is valid and the flag is exactly
        // "true".
        if (ReadFlag(settings, QStringLiteral("FretWindow")))
            m_view.fretWindow = range;
    }
}

void ViewMenu::WritePreferences() const
{
    QSettings settings;
    settings.beginGroup(kGroup);
    settings.setValue(QStringLiteral("Labels"), QString::fromStdString(std::string(music::LabelsName(m_view.labels))));
    settings.setValue(QStringLiteral("LeftHanded"), m_view.leftHanded);
    settings.setValue(QStringLiteral("LowStringOnTop"), m_view.lowStringOnTop);
    // The range is written even while the window is off, so the dialog can reopen on it after a
    // restart.
    settings.setValue(QStringLiteral("FretWindow"), m_view.fretWindow.has_value());
    settings.setValue(QStringLiteral("FretWindowFirst"), m_range.first);
    settings.setValue(QStringLiteral("FretWindowLast"), m_range.last);
}

QDialog* ViewMenu::FretWindowDialog()
{
    // The dialog is built once; its widgets are kept in members and reused on every opening.
    if (m_dialog)
        return m_dialog;
    m_dialog = new QDialog(&m_window);
    m_dialog->setObjectName(QStringLiteral("fretWindow"));
    m_dialog->setWindowTitle(tr("Fret Window"));

    m_dim = new QCheckBox(tr("&Dim the markers outside these frets"), m_dialog);
    m_first = new QSpinBox(m_dialog);
    m_last = new QSpinBox(m_dialog);
    for (QSpinBox* fret : {m_first, m_last})
        fret->setRange(0, music::kLastFret);
    m_first->setObjectName(QStringLiteral("firstFret"));
    m_last->setObjectName(QStringLiteral("lastFret"));
    auto* from = new QLabel(tr("&From fret"), m_dialog);
    from->setBuddy(m_first);
    auto* to = new QLabel(tr("&to fret"), m_dialog);
    to->setBuddy(m_last);
    m_problem = new QLabel(m_dialog);
    m_problem->setObjectName(QStringLiteral("problem"));
    m_problem->setWordWrap(true);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, m_dialog);

    auto* layout = new QGridLayout(m_dialog);
    layout->addWidget(m_dim, 0, 0, 1, 4);
    layout->addWidget(from, 1, 0);
    layout->addWidget(m_first, 1, 1);
    layout->addWidget(to, 1, 2);
    layout->addWidget(m_last, 1, 3);
    layout->addWidget(m_problem, 2, 0, 1, 4);
    layout->addWidget(m_buttons, 3, 0, 1, 4);

    // Any change to the box or to either fret checks the range again.
    connect(m_dim, &QCheckBox::toggled, this, &ViewMenu::CheckFretRange);
    connect(m_first, &QSpinBox::valueChanged, this, &ViewMenu::CheckFretRange);
    connect(m_last, &QSpinBox::valueChanged, this, &ViewMenu::CheckFretRange);
    connect(m_buttons, &QDialogButtonBox::accepted, m_dialog, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, m_dialog, &QDialog::reject);
    // With dimming on, the range goes into the view, and SetView stores it in m_range if it is
    // valid. With dimming off, the window is cleared, but a valid typed range such as 3 to 7 is
    // still kept in m_range for next time.
    connect(m_dialog, &QDialog::accepted, this, [this] {
        const music::FretWindow range{m_first->value(), m_last->value()};
        music::BoardView view = m_view;
        view.fretWindow.reset();
        if (m_dim->isChecked())
            view.fretWindow = range;
        else if (music::IsFretWindow(range))
            m_range = range;
        SetView(view);
    });
    return m_dialog;
}

// The range stays as typed while it is wrong, with the reason under it; only OK waits.
void ViewMenu::CheckFretRange()
{
    const QString problem = FretWindowProblem({m_first->value(), m_last->value()});
    const bool blocking = m_dim->isChecked() && !problem.isEmpty();
    // The frets can be edited only while dimming is on, and a problem is shown only then.
    m_first->setEnabled(m_dim->isChecked());
    m_last->setEnabled(m_dim->isChecked());
    m_problem->setText(blocking ? problem : QString());
    // OK is disabled only while dimming is on and the range is wrong; Cancel always works.
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(!blocking);
}

void ViewMenu::ShowFretWindowDialog()
{
    QDialog* dialog = FretWindowDialog();
    // Whoever opens it wants a window: it opens switched on, on the range shown or the last one.
    const music::FretWindow range = m_view.fretWindow.value_or(m_range);
    // setChecked and setValue emit signals only on a change, so the explicit check below also
    // covers a dialog reopened with the same values.
    m_dim->setChecked(true);
    m_first->setValue(range.first);
    m_last->setValue(range.last);
    CheckFretRange();
    // open() shows the dialog window-modal and returns at once; the result arrives through the
    // accepted connection.
    dialog->open();
}

}  // namespace fretloom::gui
