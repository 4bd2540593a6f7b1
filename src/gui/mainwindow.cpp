#include "gui/mainwindow.h"

#include <optional>

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStringList>
#include <QStyle>

#include "gui/fonts.h"
#include "gui/fretboardview.h"
#include "gui/resultswindow.h"
#include "gui/units.h"

namespace fretloom::gui {

namespace {

void Place(QWidget* widget, const app::Control& c)
{
    widget->setObjectName(QString::fromStdString(c.name));
    widget->setGeometry(PxRect(c));
}

void SetColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    if (widget->palette().color(role) == colour)
        return;
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

// Copies a list's entries and selection without raising anything: the model already ran its handlers.
void Mirror(QComboBox* box, const app::ComboBox& list)
{
    const QSignalBlocker blocker(box);
    bool same = box->count() == list.ListCount();
    for (int i = 0; same && i < list.ListCount(); ++i)
        same = box->itemText(i).toStdString() == list.List(i);
    if (!same) {
        // All entries in one insertion: the box then updates its model and size once.
        QStringList entries;
        entries.reserve(static_cast<qsizetype>(list.items().size()));
        for (const std::string& entry : list.items())
            entries.append(QString::fromStdString(entry));
        box->clear();
        box->addItems(entries);
    }
    // The box selects its first entry by itself when it is filled, the model's lists do not.
    box->setCurrentIndex(list.ListIndex());
}

// What a list is for, as assistive technology names it: lists show only their choice.
QString ListPurpose(const app::frmMain& form, const app::ComboBox* list)
{
    for (int string = 1; string <= 6; ++string)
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

// A button that can show a face of the design's colour. Fusion would pale the colour, and a style
// sheet per button costs start-up a style engine of its own, so the coloured face is painted here.
class FaceButton : public QPushButton {
public:
    explicit FaceButton(QWidget* parent) : QPushButton(parent) {}

    void SetFace(const QColor& face)
    {
        if (face == m_face)
            return;
        m_face = face;
        // The palette says the colour too, for whatever reads it rather than the pixels.
        SetColour(this, QPalette::Button, face);
        setAttribute(Qt::WA_Hover);
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        if (!m_face.isValid()) {
            QPushButton::paintEvent(event);
            return;
        }
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor edge = m_face.darker(160);
        painter.setPen(hasFocus() ? QColor(Qt::white) : edge);
        painter.setBrush(isDown() ? edge : underMouse() ? m_face.lighter(120) : m_face);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        painter.setPen(Qt::black);
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextShowMnemonic, text());
    }

private:
    QColor m_face;
};

MainWindow::MainWindow(app::frmMain& form)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_form(form)
{
    m_background.Prefetch(devicePixelRatioF());
    setObjectName(QStringLiteral("frmMain"));
    constexpr std::string_view caption = app::frmMain::kCaption;
    setWindowTitle(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
    setFont(DefaultFont());
    setFixedSize(Px(app::frmMain::kClientWidth), Px(app::frmMain::kClientHeight));
    setAttribute(Qt::WA_OpaquePaintEvent);

    // Stacking follows creation: the board's pictures and labels first, then the plain labels,
    // then every list and button, so the string lists stand on the headstock.
    m_board = new FretboardView(m_form, this);
    // A marker clicked on the board does what its note's toggle does, through the same handler.
    connect(m_board, &FretboardView::markerActivated, this,
            [this](int note) { m_form.Press(m_form.NoteToggle(note)); });

    for (app::Label* label : m_form.Labels()) {
        auto* widget = new QLabel(this);
        Place(widget, *label);
        widget->setTextFormat(Qt::PlainText);
        widget->setAlignment(ToQtAlignment(label->alignment));
        if (label->font)
            widget->setFont(ToQFont(*label->font));
        m_labels.emplace_back(label, widget);
    }

    for (app::ComboBox* list : m_form.Lists()) {
        auto* box = new QComboBox(this);
        Place(box, *list);
        box->setAccessibleName(ListPurpose(m_form, list));
        connect(box, &QComboBox::activated, this, [this, list](int index) { m_form.Choose(*list, index); });
        m_lists.emplace_back(list, box);
    }

    for (app::CommandButton* button : m_form.Buttons()) {
        auto* widget = new FaceButton(this);
        Place(widget, *button);
        widget->setAutoDefault(false);
        connect(widget, &QPushButton::clicked, this, [this, button] { m_form.Press(*button); });
        m_buttons.emplace_back(button, widget);
    }

    m_form.onChanged = [this] { Refresh(); };
    m_form.onExit = [this] { End(); };
    m_form.Load();

    const auto& order = app::frmMain::FocusOrder();
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(Control(order[i - 1]), Control(order[i]));
    Control(order.front())->setFocus();

    if (const QScreen* where = screen())
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), where->availableGeometry()));

    qApp->installEventFilter(this);
}

MainWindow::~MainWindow()
{
    qApp->removeEventFilter(this);
    m_form.onChanged = nullptr;
    m_form.onExit = nullptr;
}

QWidget* MainWindow::Control(std::string_view name) const
{
    const QString wanted = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    return findChild<QWidget*>(wanted, Qt::FindDirectChildrenOnly);
}

void MainWindow::Refresh()
{
    if (m_ending)
        return;
    for (auto& [list, box] : m_lists)
        Mirror(box, *list);
    for (auto& [button, widget] : m_buttons) {
        widget->setText(QString::fromStdString(button->caption));
        // A toggle's caption alone ("A") says little to a listener; the other buttons read as shown.
        if (IsNoteToggle(m_form, button))
            SetAccessibleName(widget, QStringLiteral("Note ") + widget->text());
        if (button->backColor)
            widget->SetFace(ToQColor(*button->backColor));
    }
    for (auto& [label, widget] : m_labels) {
        widget->setText(QString::fromStdString(label->caption));
        SetColour(widget, QPalette::WindowText, ToQColor(label->foreColor));
    }
    m_board->Refresh();

    if (m_form.ResultsIfCreated()) {
        if (!m_results)
            m_results = new ResultsWindow(m_form, this);
        m_results->Refresh();
    }
}

void MainWindow::End()
{
    m_ending = true;
    if (m_results)
        m_results->hide();
    hide();
    QCoreApplication::exit(0);
}

void MainWindow::paintEvent(QPaintEvent* event)
{
    m_bufferPages.Prefault(this);
    PaintBackdrop(this, event, m_background, ToQColor(app::frmMain::kBackColor));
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
    const auto* key = static_cast<QKeyEvent*>(event);
    // A press that a child ignores travels on to this window; Esc is taken where it starts, any
    // other key once it arrives here, so each press reaches the model once.
    const bool escape = key->key() == Qt::Key_Escape;
    if (!escape && widget != this)
        return false;
    if (const auto code = KeyCode(key->key()))
        m_form.KeyDown(*code);
    return m_ending;
}

}  // namespace fretloom::gui
