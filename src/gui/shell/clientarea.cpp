/*
 * A fixed-size widget, the size of the form's designed client area, that paints the form's
 * background picture over its back colour.
 */
#include "gui/shell/clientarea.h"

#include "app/frmmain.h"
#include "gui/base/units.h"

namespace fretloom::gui {

ClientArea::ClientArea(QWidget* parent) : QWidget(parent)
{
    // The picture is fetched for this screen's pixel ratio before the first paint needs it.
    m_background.Prefetch(devicePixelRatioF());
    setObjectName(QStringLiteral("client"));
    setFixedSize(Px(app::frmMain::kClientWidth), Px(app::frmMain::kClientHeight));
    // The widget promises to paint every pixel itself, so Qt does not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ClientArea::paintEvent(QPaintEvent* event)
{
    PaintBackdrop(this, event, m_background, ToQColor(app::frmMain::kBackColor));
}

}  // namespace fretloom::gui
