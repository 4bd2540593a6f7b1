/*
 * A non-modal tuner dialog that shows what the Hearing object hears, measured against the strings
 * of the board's tuning. Hearing's signals drive it: readingChanged leads to ShowReading,
 * inputsChanged to ShowInputs and stateChanged to ShowState, and both of those end in ShowReading,
 * so the readout keeps up with every change. The window asks to listen only while it is shown.
 * TunerNeedle draws the cents offset over a scale that it keeps for each size. The helpers change
 * a label's text, colour or description only when the new value differs.
 */
#include "gui/windows/tunerwindow.h"

#include <algorithm>
#include <cmath>

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

#include "gui/base/settings.h"
#include "gui/features/hearing.h"
#include "music/instruments.h"
#include "music/pitch.h"

namespace fretloom::gui {

namespace {

const QColor kInTune(0x2e, 0x7d, 0x32);
const QColor kOutOfTune(0xb2, 0x5e, 0x00);
const QColor kQuiet(0x60, 0x60, 0x60);

// An unchanged colour is left alone, so a repeated reading sets no new palette.
void Paint(QLabel* label, const QColor& colour)
{
    if (label->palette().color(QPalette::WindowText) == colour)
        return;
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

// Setting an accessible text announces it, so only a new one is set.
void Describe(QWidget* widget, const QString& description)
{
    if (widget->accessibleDescription() != description)
        widget->setAccessibleDescription(description);
}

QString Text(const std::string& s) { return QString::fromStdString(s); }

// A label's text changes many times a second; one that stays the same costs no new layout or paint.
void Show(QLabel* label, const QString& text)
{
    if (label->text() != text)
        label->setText(text);
}

}  // namespace

// The one place the tuner reads what the strings sound: the tuning lists of the board's instrument,
// at its pitches, so a bass tunes an octave below the guitar.
std::vector<music::TunerString> TunerStrings(const app::BoardState& state)
{
    std::vector<music::TunerString> strings;
    // Strings are numbered from 1, and string n reads tuning[n - 1], so the tuning must hold at
    // least state.strings entries.
    for (int string = 1; string <= state.strings; ++string) {
        const int open = state.tuning[static_cast<std::size_t>(string - 1)];
        // Strings whose tuning entry is not a note are left out. The rest keep their board
        // numbers, so the list can have gaps.
        if (music::IsNote(open))
            strings.push_back({string, music::OpenPitch(*state.instrument, string, open)});
    }
    return strings;
}

TunerNeedle::TunerNeedle(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tunerNeedle"));
    setAccessibleName(tr("Tuning needle"));
    setMinimumSize(240, 90);
}

QSize TunerNeedle::sizeHint() const { return {360, 120}; }

void TunerNeedle::SetCents(std::optional<double> cents)
{
    // Two empty optionals compare equal, so repeated silence causes no repaint.
    if (cents == m_cents)
        return;
    m_cents = cents;
    update();
}

// The scale is drawn once for each size and kept; each reading only draws the needle over it.
void TunerNeedle::paintEvent(QPaintEvent*)
{
    const double margin = 16;
    const double left = margin, right = width() - margin, base = height() - 22.0;
    // Maps -50..+50 cents linearly onto left..right, clamping beyond that range; at width 392, 0
    // cents is at x 196, -50 at 16, and +80 is clamped to 376.
    const auto xOf = [&](double cents) { return left + (right - left) * (std::clamp(cents, -50.0, 50.0) + 50) / 100; };
    const qreal ratio = devicePixelRatioF();
    // Compared in device pixels, so both a resize and a move to a screen with another pixel ratio
    // rebuild the scale.
    if (m_scale.size() != size() * ratio) {
        m_scale = QPixmap(size() * ratio);
        m_scale.setDevicePixelRatio(ratio);
        m_scale.fill(palette().color(QPalette::Base));
        QPainter p(&m_scale);
        p.setRenderHint(QPainter::Antialiasing);
        // The in-tune band, then the ticks every 5 cents with numbers every 25.
        p.fillRect(QRectF(QPointF(xOf(-music::kInTuneCents), 6), QPointF(xOf(music::kInTuneCents), base)),
                   QColor(kInTune.red(), kInTune.green(), kInTune.blue(), 70));
        p.setPen(QPen(palette().color(QPalette::Text), 1));
        QFont small = font();
        small.setPointSizeF(small.pointSizeF() * 0.85);
        p.setFont(small);
        for (int cents = -50; cents <= 50; cents += 5) {
            const double x = xOf(cents);
            // Long ticks every 10 cents, short ones between; -45 % 10 is -5, so negative odd fives
            // also get short ticks.
            const double tick = cents % 10 == 0 ? 12 : 6;
            p.drawLine(QPointF(x, base), QPointF(x, base - tick));
            // Numbers at -50, -25, 0, +25 and +50; only positive values carry a sign.
            if (cents % 25 == 0)
                p.drawText(QRectF(x - 20, base + 2, 40, 18), Qt::AlignHCenter | Qt::AlignTop,
                           cents > 0 ? QStringLiteral("+%1").arg(cents) : QString::number(cents));
        }
        p.drawLine(QPointF(left, base), QPointF(right, base));
    }
    QPainter p(this);
    p.drawPixmap(0, 0, m_scale);
    // With nothing heard, only the scale is shown.
    if (!m_cents)
        return;
    p.setRenderHint(QPainter::Antialiasing);
    // Uses the same bound as the green band, so the needle turns green exactly inside the band.
    const bool inTune = std::fabs(*m_cents) <= music::kInTuneCents;
    const double x = xOf(*m_cents);
    p.setPen(QPen(inTune ? kInTune : kOutOfTune, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(x, base), QPointF(x, 8));
    p.setBrush(inTune ? kInTune : kOutOfTune);
    p.drawEllipse(QPointF(x, base), 4, 4);
}

TunerWindow::TunerWindow(const app::BoardDocument& document, Hearing& hearing, QWidget* owner)
    : QDialog(owner), m_document(document), m_hearing(hearing)
{
    setObjectName(QStringLiteral("tuner"));
    setWindowTitle(tr("Tuner"));
    setModal(false);

    m_input = new QComboBox(this);
    m_input->setObjectName(QStringLiteral("tunerInput"));
    m_input->setAccessibleName(tr("Input"));
    m_input->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_mode = new QComboBox(this);
    m_mode->setObjectName(QStringLiteral("tunerMode"));
    m_mode->setAccessibleName(tr("Tune by"));
    m_mode->addItems({tr("Nearest string"), tr("Nearest note")});
    auto* inputLabel = new QLabel(tr("&Input:"), this);
    inputLabel->setBuddy(m_input);
    auto* modeLabel = new QLabel(tr("&Tune by:"), this);
    modeLabel->setBuddy(m_mode);

    m_name = new QLabel(this);
    m_name->setObjectName(QStringLiteral("tunerName"));
    m_name->setAlignment(Qt::AlignCenter);
    QFont big = font();
    big.setPointSizeF(big.pointSizeF() * 2.2);
    big.setBold(true);
    m_name->setFont(big);
    m_octave = new QLabel(this);
    m_octave->setObjectName(QStringLiteral("tunerOctave"));
    m_octave->setAlignment(Qt::AlignCenter);
    m_needle = new TunerNeedle(this);
    m_hz = new QLabel(this);
    m_hz->setObjectName(QStringLiteral("tunerHz"));
    m_hz->setAccessibleName(tr("Frequency"));
    // As wide as the widest frequency, so a new one never changes the layout.
    m_hz->setMinimumWidth(m_hz->fontMetrics().horizontalAdvance(QStringLiteral("8888.88 Hz")));
    m_verdict = new QLabel(this);
    m_verdict->setObjectName(QStringLiteral("tunerVerdict"));
    m_verdict->setAccessibleName(tr("Tuning"));
    m_verdict->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = font();
    bold.setBold(true);
    m_verdict->setFont(bold);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("tunerStatus"));
    m_status->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    auto* choices = new QGridLayout;
    choices->addWidget(inputLabel, 0, 0);
    choices->addWidget(m_input, 0, 1);
    choices->addWidget(modeLabel, 1, 0);
    choices->addWidget(m_mode, 1, 1);
    choices->setColumnStretch(1, 1);
    layout->addLayout(choices);
    layout->addWidget(m_name);
    layout->addWidget(m_octave);
    layout->addWidget(m_needle, 1);
    auto* figures = new QHBoxLayout;
    figures->addWidget(m_hz);
    figures->addWidget(m_verdict, 1);
    layout->addLayout(figures);
    layout->addWidget(m_status);

    // The setting records "by note", which is index 1.
    m_mode->setCurrentIndex(Settings::Instance().Get(settings::kTunerByNote) ? 1 : 0);
    // activated is emitted only when the user chooses, so the setCurrentIndex in SetByString does
    // not fire it again.
    connect(m_mode, &QComboBox::activated, this, [this](int index) { SetByString(index == 0); });
    connect(m_input, &QComboBox::activated, this,
            [this](int index) { m_hearing.SetInput(m_input->itemData(index).toString()); });
    connect(&hearing, &Hearing::readingChanged, this, [this] {
        ++m_updates;
        ShowReading();
    });
    connect(&hearing, &Hearing::inputsChanged, this, &TunerWindow::ShowInputs);
    connect(&hearing, &Hearing::stateChanged, this, &TunerWindow::ShowState);
    // Fills everything once, before any signal has arrived.
    ShowInputs();
    ShowState();
    ShowReading();
}

// Index 0 is "Nearest string".
bool TunerWindow::ByString() const { return m_mode->currentIndex() == 0; }

void TunerWindow::SetByString(bool byString)
{
    m_mode->setCurrentIndex(byString ? 0 : 1);
    // Stored inverted, because the setting is about tuning by note.
    Settings::Instance().Set(settings::kTunerByNote, !byString);
    ShowReading();
}

void TunerWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Marks this window as wanting to hear while it is shown, and asks for a fresh list of inputs.
    m_hearing.Want(this, true);
    m_hearing.ListInputs();
}

void TunerWindow::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    // Withdraws this window's wish to hear once it is hidden.
    m_hearing.Want(this, false);
}

void TunerWindow::ShowReading()
{
    const auto& reading = m_hearing.Current().reading;
    // Nothing heard: dashes, no needle, and a prompt only while actually listening.
    if (!reading) {
        Show(m_name, QStringLiteral("–"));
        Show(m_octave, QString());
        Show(m_hz, tr("— Hz"));
        m_needle->SetCents(std::nullopt);
        Show(m_verdict, m_hearing.CurrentState() == Hearing::State::Listening ? tr("Play a string") : QString());
        Paint(m_verdict, kQuiet);
        Describe(m_needle, tr("No note heard"));
        return;
    }
    const bool sharp = m_document.State().sharp;
    // The strings are read from the document on every reading, so a change of tuning applies from
    // the next reading on.
    const std::vector<music::TunerString> strings = TunerStrings(m_document.State());
    const music::TunerFace face = music::FaceOf(reading->hz, strings, ByString());
    // The target's name in the octave heard: a string's note an octave off reads as such.
    const QString note = Text(music::PitchName(face.target + 12 * face.octaves, sharp));
    // When tuning by string and a string matches, its number comes before the note name.
    Show(m_name, face.string ? tr("String %1: %2").arg(*face.string).arg(note) : note);
    Show(m_octave, Text(music::OctaveWords(face.octaves)));
    Show(m_hz, tr("%1 Hz").arg(reading->hz, 0, 'f', 2));
    m_needle->SetCents(face.cents);
    const QString verdict = Text(music::VerdictWords(face));
    Show(m_verdict, verdict);
    Paint(m_verdict, face.verdict == music::TuningVerdict::InTune ? kInTune : kOutOfTune);
    Describe(m_needle, verdict);
    // The verdict's description joins the name and octave words, adding the comma only when there
    // are octave words.
    Describe(m_verdict, m_name->text() + (m_octave->text().isEmpty() ? QString() : QStringLiteral(", ") + m_octave->text()));
}

void TunerWindow::ShowInputs()
{
    // Read before clear, which would otherwise change the current choice.
    const QString chosen = m_hearing.Input();
    m_input->clear();
    m_input->addItem(tr("Default input"), QString());
    for (const listen::Source& s : m_hearing.Inputs()) {
        const QString description = Text(s.description) + (s.isDefault ? tr(" (default)") : QString());
        m_input->addItem(description, Text(s.name));
    }
    const int at = m_input->findData(chosen);
    if (at < 0)  // remembered, but not offered now: still the one asked for
        m_input->addItem(chosen, chosen);
    // When the chosen input was not offered, the item appended for it (the last one) is selected.
    m_input->setCurrentIndex(at < 0 ? m_input->count() - 1 : at);
    // The status line names the input, which may have just changed.
    ShowState();
}

void TunerWindow::ShowState()
{
    switch (m_hearing.CurrentState()) {
    case Hearing::State::Unavailable:
        m_status->setText(tr("Listening is unavailable: %1").arg(m_hearing.Reason()));
        break;
    case Hearing::State::Listening:
        m_status->setText(tr("Listening to %1").arg(m_hearing.InputDescription()));
        break;
    case Hearing::State::Starting:
        m_status->setText(tr("Opening %1…").arg(m_hearing.InputDescription()));
        break;
    case Hearing::State::Idle:
        m_status->clear();
        break;
    }
    // The accessible name follows the status text, so screen readers read the current status.
    m_status->setAccessibleName(m_status->text());
    // The reading's prompt depends on the state, so it is redrawn too.
    ShowReading();
}

}  // namespace fretloom::gui
