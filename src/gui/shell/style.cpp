#include "gui/shell/style.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>
#include <QProxyStyle>

namespace fretloom::gui {

namespace {

// A "»", drawn at whatever size and in whatever mode the button asks for.
class ChevronIconEngine : public QIconEngine {
public:
    QIconEngine* clone() const override { return new ChevronIconEngine; }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        const QPalette palette = QApplication::palette();
        QColor ink = palette.color(mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active,
                                   QPalette::ButtonText);
        const qreal side = qMin(rect.width(), rect.height());
        const QRectF box(rect.x() + (rect.width() - side) / 2.0, rect.y() + (rect.height() - side) / 2.0,
                         side, side);
        QPainterPath chevrons;
        for (const qreal left : {0.25, 0.5}) {
            chevrons.moveTo(box.x() + box.width() * left, box.y() + box.height() * 0.3);
            chevrons.lineTo(box.x() + box.width() * (left + 0.2), box.y() + box.height() * 0.5);
            chevrons.lineTo(box.x() + box.width() * left, box.y() + box.height() * 0.7);
        }
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(ink, qMax<qreal>(1.0, side / 12.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(chevrons);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap picture(size);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return picture;
    }
};

class QuietStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override
    {
        if (icon == SP_ToolBarHorizontalExtensionButton)
            return QIcon(new ChevronIconEngine);
        return QProxyStyle::standardIcon(icon, option, widget);
    }
};

}  // namespace

void PrepareMenuBar()
{
    // The menu bar stays in the window, above the designed client area, on every desktop, and
    // start-up makes no blocking call on the session bus to look for a global menu.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    if (dynamic_cast<QuietStyle*>(QApplication::style()))
        return;
    // The same style as before, chosen by the desktop, the command line or the environment.
    QApplication::setStyle(new QuietStyle(QApplication::style()->name()));
}

}  // namespace fretloom::gui
