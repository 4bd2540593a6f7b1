#include "app/gui/fretboardview.h"

#include <algorithm>
#include <climits>

#include <QPainter>

#include "app/gui/units.h"

namespace fretloom::gui {

namespace {

const QRect& ClientArea()
{
    static const QRect area(0, 0, Px(app::frmMain::kClientWidth), Px(app::frmMain::kClientHeight));
    return area;
}

}  // namespace

FretboardView::FretboardView(const app::frmMain& form, QWidget* parent) : QWidget(parent), m_form(form)
{
    setObjectName(QStringLiteral("fretboard"));
    // Only the lists and buttons on top of the board take the mouse.
    setAttribute(Qt::WA_TransparentForMouseEvents);

    // The band from the fret numbers down to the bottom of the board, across the whole window;
    // nothing on the board ever changes its Top.
    int top = INT_MAX;
    int bottom = INT_MIN;
    auto span = [&](const app::Control& c) {
        top = std::min(top, Px(c.top));
        bottom = std::max(bottom, Px(c.top + c.height));
    };
    span(form.Image3);
    for (const auto& wire : form.imgFret)
        span(wire);
    for (const auto& number : form.lblFret)
        span(number);
    for (int n = 0; n < app::kNotes; ++n)
        for (const auto& marker : form.Markers(n))
            span(marker);
    setGeometry(0, top, ClientArea().width(), bottom - top);

    for (const char* picture : {"headstock", "fretwire"})
        m_artwork.emplace(picture, Artwork(picture));
    m_shown = Snapshot();
}

FretboardView::Shown FretboardView::Snapshot() const
{
    Shown shown;
    auto picture = [&](const app::PictureBox& p) {
        shown.pictures.push_back({p.picture, QPoint(Px(p.left), Px(p.top))});
    };
    // Parked markers stand right of the window and are not drawn at all.
    auto text = [&](const app::Label& l) {
        const QRect box = PxRect(l);
        if (!box.intersects(ClientArea()))
            return;
        ShownText t{box, QString::fromStdString(l.caption), l.foreColor, l.alignment, {}, 0, false};
        if (l.font) {
            t.face = l.font->face;
            t.points = l.font->points;
            t.bold = l.font->bold;
        }
        shown.texts.push_back(std::move(t));
    };

    picture(m_form.Image3);
    for (const auto& wire : m_form.imgFret)
        picture(wire);
    for (const auto& number : m_form.lblFret)
        text(number);
    for (int n = 0; n < app::kNotes; ++n)
        for (const auto& marker : m_form.Markers(n))
            text(marker);
    return shown;
}

void FretboardView::Refresh()
{
    Shown now = Snapshot();
    if (now == m_shown)
        return;
    m_shown = std::move(now);
    ++m_repaintRequests;
    update();
}

void FretboardView::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.translate(-pos());  // the model places everything in window pixels
    // Only where a picture's resolution differs from the display's is it resampled; where they
    // agree each picture pixel lands on one device pixel untouched.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);

    const qreal ratio = devicePixelRatioF();
    for (const ShownPicture& p : m_shown.pictures) {
        auto it = m_artwork.find(p.picture);
        if (it != m_artwork.end())
            painter.drawPixmap(p.at, it->second.At(ratio));
    }

    for (const ShownText& t : m_shown.texts) {
        painter.setFont(t.face.empty() ? font() : ToQFont(app::Font{t.face, t.points, t.bold}));
        painter.setPen(ToQColor(t.colour));
        painter.drawText(t.box, static_cast<int>(ToQtAlignment(t.alignment)), t.caption);
    }
}

}  // namespace fretloom::gui
