#pragma once

#include <QWidget>

#include "gui/board/artwork.h"

namespace fretloom::gui {

// The designed client area: the window's picture, with every control of the design on it.
class ClientArea : public QWidget {
public:
    explicit ClientArea(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Artwork m_background{"background"};
};

}  // namespace fretloom::gui
