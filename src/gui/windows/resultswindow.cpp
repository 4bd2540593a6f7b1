#include "gui/windows/resultswindow.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include "gui/base/fonts.h"
#include "gui/base/units.h"

namespace fretloom::gui {

ResultsWindow::ResultsWindow(app::BoardDocument& document, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_document(document)
{
    const app::frmResults& model = *document.Results();
    setObjectName(QStringLiteral("frmResults"));
    setModal(false);
    // An empty title would make the platform show the program's name in its place.
    setWindowTitle(QStringLiteral(" "));
    setWindowIcon(QIcon());
    setFont(DefaultFont());
    setFixedSize(Px(app::frmResults::kClientWidth), Px(app::frmResults::kClientHeight));
    setAttribute(Qt::WA_OpaquePaintEvent);

    // Below the caption and "Close", which hide what is printed under them.
    m_printout = new Printout(this);
    m_printout->setGeometry(rect());

    m_caption = new QLabel(this);
    Place(m_caption, model.lblScale);
    m_caption->setTextFormat(Qt::PlainText);
    m_caption->setAlignment(ToQtAlignment(model.lblScale.alignment));
    if (model.lblScale.font)
        m_caption->setFont(ToQFont(*model.lblScale.font));
    QPalette captionPalette = m_caption->palette();
    captionPalette.setColor(QPalette::WindowText, ToQColor(model.lblScale.foreColor));
    m_caption->setPalette(captionPalette);

    m_close = new QPushButton(QString::fromStdString(model.cmdClose.caption), this);
    Place(m_close, model.cmdClose);
    m_close->setAutoDefault(false);
    connect(m_close, &QPushButton::clicked, this, [this] { m_document.CloseResults(); });
    m_close->setFocus();

    Refresh();
    m_following = document.Subscribe([this](const app::BoardChange& change) {
        if (change.form)
            Refresh();
    });
}

void ResultsWindow::Refresh()
{
    const app::frmResults& model = *m_document.Results();
    m_caption->setText(QString::fromStdString(model.lblScale.caption));
    m_close->setText(QString::fromStdString(model.cmdClose.caption));
    m_printout->SetLines(model.Lines());

    if (!model.Visible()) {
        if (isVisible()) {
            hide();
            // The keys go back to the main window, also where no window manager hands them on.
            if (parentWidget())
                parentWidget()->activateWindow();
        }
    } else if (model.ShowCount() != m_showsSeen) {
        m_showsSeen = model.ShowCount();
        ShowInFront();
    }
}

void ResultsWindow::ShowInFront()
{
    if (!m_placed) {
        // Centred on the screen the first time; afterwards it comes back wherever it was left.
        const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
        if (screen)
            setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen->availableGeometry()));
        m_placed = true;
    }
    show();
    raise();
    activateWindow();
}

void ResultsWindow::reject() { m_close->click(); }

namespace {

// Holds nothing but the wait for the first detection; the window follows the document itself.
class ResultsKeeper : public QObject {
public:
    explicit ResultsKeeper(const FeatureContext& context) : QObject(context.owner), m_document(context.document), m_owner(context.owner)
    {
        m_following = m_document.Subscribe([this](const app::BoardChange& change) {
            if (change.form && m_document.Results()) {
                new ResultsWindow(m_document, m_owner);
                m_following = {};
            }
        });
    }

private:
    app::BoardDocument& m_document;
    QWidget* m_owner;
    app::BoardDocument::Subscription m_following;
};

}  // namespace

QObject* KeepResultsWindow(const FeatureContext& context) { return new ResultsKeeper(context); }

void ResultsWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    m_close->click();
}

void ResultsWindow::paintEvent(QPaintEvent* event)
{
    m_bufferPages.Prefault(this);
    PaintBackdrop(this, event, m_background, Qt::black);
}

}  // namespace fretloom::gui
