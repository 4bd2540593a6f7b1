/*
 * Lets the user switch dimming of markers outside a fret range on or off and choose that range,
 * blocking OK while dimming is on and the range is invalid. FretWindowProblem explains why a range
 * fails music::IsFretWindow, checking bounds first, then order, then count. OpenWith loads a
 * range, turns dimming on and opens the dialog; Check runs on every change to the check box or
 * spin boxes and updates the message, the spin boxes' enabled state and the OK button. Dimmed and
 * Range read the result.
 */
#include "gui/features/fretwindowdialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "music/notes.h"

namespace fretloom::gui {

QString FretWindowProblem(music::FretWindow range)
{
    if (music::IsFretWindow(range))
        return {};
    // The spin boxes already hold values in this range, so this message only reaches callers
    // passing other values.
    if (range.first < 0 || range.last > music::kLastFret)
        return QObject::tr("Choose frets from 0 to %1.").arg(music::kLastFret);
    // From 7 to 3 reads "7 is past 3".
    if (range.last < range.first)
        return QObject::tr("The first fret comes before the last: %1 is past %2.").arg(range.first).arg(range.last);
    // Any other failure is reported as a wrong count: 3 to 3 is 1 fret and takes the singular
    // wording.
    const int frets = range.last - range.first + 1;
    return QObject::tr("Choose %1 to %2 frets: %3 to %4 is %5.")
        .arg(music::kFretWindowFewest)
        .arg(music::kFretWindowMost)
        .arg(range.first)
        .arg(range.last)
        .arg(frets == 1 ? QObject::tr("1 fret") : QObject::tr("%1 frets").arg(frets));
}

FretWindowDialog::FretWindowDialog(QWidget* parent)
    : QDialog(parent), m_dim(new QCheckBox(tr("&Dim the markers outside these frets"), this)),
      m_first(new QSpinBox(this)), m_last(new QSpinBox(this)), m_problem(new QLabel(this)),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    setObjectName(QStringLiteral("fretWindow"));
    setWindowTitle(tr("Fret Window"));

    for (QSpinBox* fret : {m_first, m_last})
        fret->setRange(0, music::kLastFret);
    m_first->setObjectName(QStringLiteral("firstFret"));
    m_last->setObjectName(QStringLiteral("lastFret"));
    // The mnemonics move focus to the buddy spin boxes.
    auto* from = new QLabel(tr("&From fret"), this);
    from->setBuddy(m_first);
    auto* to = new QLabel(tr("&to fret"), this);
    to->setBuddy(m_last);
    m_problem->setObjectName(QStringLiteral("problem"));
    m_problem->setWordWrap(true);

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_dim, 0, 0, 1, 4);
    layout->addWidget(from, 1, 0);
    layout->addWidget(m_first, 1, 1);
    layout->addWidget(to, 1, 2);
    layout->addWidget(m_last, 1, 3);
    layout->addWidget(m_problem, 2, 0, 1, 4);
    layout->addWidget(m_buttons, 3, 0, 1, 4);

    connect(m_dim, &QCheckBox::toggled, this, &FretWindowDialog::Check);
    connect(m_first, &QSpinBox::valueChanged, this, &FretWindowDialog::Check);
    connect(m_last, &QSpinBox::valueChanged, this, &FretWindowDialog::Check);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void FretWindowDialog::OpenWith(music::FretWindow range)
{
    // Dimming is switched on whenever the dialog opens.
    m_dim->setChecked(true);
    m_first->setValue(range.first);
    m_last->setValue(range.last);
    // Called directly because setValue and setChecked signal only when the value changes, so
    // reopening with the same range would otherwise skip the check.
    Check();
    // open() shows the dialog window-modally and returns at once.
    open();
}

bool FretWindowDialog::Dimmed() const { return m_dim->isChecked(); }

music::FretWindow FretWindowDialog::Range() const { return {m_first->value(), m_last->value()}; }

void FretWindowDialog::Check()
{
    const QString problem = FretWindowProblem(Range());
    // With dimming off the range does not matter: no message, and OK stays enabled.
    const bool blocking = m_dim->isChecked() && !problem.isEmpty();
    m_first->setEnabled(m_dim->isChecked());
    m_last->setEnabled(m_dim->isChecked());
    m_problem->setText(blocking ? problem : QString());
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(!blocking);
}

}  // namespace fretloom::gui
