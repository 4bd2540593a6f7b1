/*
 * Builds one checkable action per known instrument in an exclusive group, so choosing one puts it
 * on the board and saves its id in the settings. Each action's object name carries the
 * instrument's id. Tick uses that name to find the action to check whenever the board's form
 * changes, whether the change came from this menu or elsewhere.
 */
#include "gui/features/instrumentmenu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include "gui/base/settings.h"
#include "music/instruments.h"

namespace fretloom::gui {

namespace {

QString Text(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

InstrumentMenu::InstrumentMenu(app::BoardDocument& document, QMenu* menu, QWidget* /*owner*/)
    : QObject(menu), m_document(document), m_menu(menu)
{
    m_menu->setObjectName(QStringLiteral("instrumentMenu"));
    m_group = new QActionGroup(this);
    for (const music::Instrument& instrument : music::Instruments()) {
        // An ampersand in a name would read as a mnemonic.
        QAction* action = m_menu->addAction(Text(instrument.name).replace(QLatin1Char('&'), QStringLiteral("&&")));
        action->setObjectName(QStringLiteral("instrument:") + Text(instrument.id));
        action->setCheckable(true);
        m_group->addAction(action);
        // The lambda keeps the instrument's address, so the list from music::Instruments() must
        // stay in place for as long as the menu does.
        const music::Instrument* which = &instrument;
        connect(action, &QAction::triggered, this, [this, which] { Choose(*which); });
    }

    // The designed guitar needs nothing done: the window already shows it.
    const QString remembered = Settings::Instance().Get(settings::kInstrumentId);
    // An unknown remembered id finds nothing and leaves the board as it is.
    if (const music::Instrument* instrument = music::FindInstrument(remembered.toStdString());
        instrument && instrument != &music::DesignedGuitar())
        m_document.ChooseInstrument(*instrument);
    Tick();
    m_following = document.Subscribe([this](const app::BoardChange& change) {
        if (change.form)
            Tick();
    });
}

QAction* InstrumentMenu::Action(std::string_view id) const
{
    return m_menu->findChild<QAction*>(QStringLiteral("instrument:") + Text(id), Qt::FindDirectChildrenOnly);
}

void InstrumentMenu::Choose(const music::Instrument& instrument)
{
    Settings::Instance().Set(settings::kInstrumentId, Text(instrument.id));
    // Choosing the instrument shown again keeps its tuning.
    if (&instrument != m_document.State().instrument)
        m_document.ChooseInstrument(instrument);
    Tick();
}

void InstrumentMenu::Tick()
{
    const music::Instrument* shown = m_document.State().instrument;
    // m_ticked holds the instrument last checked, so form changes that keep the instrument skip
    // the lookup.
    if (shown == m_ticked)
        return;
    m_ticked = shown;
    // The group is exclusive, so checking this action unchecks the one checked before.
    if (QAction* action = Action(shown->id))
        action->setChecked(true);
}

}  // namespace fretloom::gui
