#include "gui/features/featurekit.h"

#include <algorithm>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace fretloom::gui {

namespace {

constexpr int kGap = 8;    // between the main window and a tool window beside it
constexpr int kStep = 40;  // lower for each further tool window

}  // namespace

QRect PlaceToolWindow(const QRect& owner, QSize frame, const QRect& available, int index)
{
    const QSize size = frame.boundedTo(available.size());
    const int top = owner.top() + kStep * std::max(index, 0);
    int left = owner.right() + 1 + kGap;
    if (left + size.width() > available.right() + 1) {
        const int onLeft = owner.left() - kGap - size.width();
        // Where neither side has room, it stands at the screen's right edge, over the main window.
        left = onLeft >= available.left() ? onLeft : available.right() + 1 - size.width();
    }
    left = std::clamp(left, available.left(), available.right() + 1 - size.width());
    return {QPoint(left, std::clamp(top, available.top(), available.bottom() + 1 - size.height())), size};
}

void ShowToolWindow(QWidget* window, const QWidget* owner, int index)
{
    if (!window->property("fretloomPlaced").toBool()) {
        window->setProperty("fretloomPlaced", true);
        const QScreen* screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
        const QRect ownerFrame = owner ? owner->frameGeometry() : QRect();
        // A window not yet shown has no frame: the owner's decorations stand in for its own.
        const QSize decorations = owner ? owner->frameGeometry().size() - owner->size() : QSize();
        const QSize frame = window->size() + decorations;
        if (screen) {
            const QRect place = PlaceToolWindow(ownerFrame, frame, screen->availableGeometry(), index);
            if (place.size() != frame)
                window->resize(place.size() - decorations);
            window->move(place.topLeft());
        }
    }
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace fretloom::gui
