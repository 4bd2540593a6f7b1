#pragma once

#include <QObject>

#include "app/boarddocument.h"

class QAction;
class QActionGroup;
class QMenu;
class QWidget;

namespace fretloom::gui {

// The Instrument menu: one radio item per instrument, the six-string guitar first. Choosing one
// shows its board through the document; the tick follows the document whatever changed the
// instrument (a board file too). The instrument last chosen here is shown again at the next start,
// unless it is the six-string guitar, which the window starts with anyway.
class InstrumentMenu : public QObject {
    Q_OBJECT

public:
    // Fills menu and shows the remembered instrument; owner is the window the menu belongs to.
    InstrumentMenu(app::BoardDocument& document, QMenu* menu, QWidget* owner);

    QMenu* Menu() const { return m_menu; }
    // The item of the instrument with id; null for an unknown id.
    QAction* Action(std::string_view id) const;

private:
    void Choose(const music::Instrument& instrument);
    void Tick();

    app::BoardDocument& m_document;
    app::BoardDocument::Subscription m_following;
    QMenu* m_menu = nullptr;
    QActionGroup* m_group = nullptr;
    const music::Instrument* m_ticked = nullptr;
};

}  // namespace fretloom::gui
