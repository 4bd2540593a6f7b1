#pragma once

#include <optional>
#include <vector>

#include <QList>
#include <QObject>
#include <QString>

#include "app/boarddocument.h"
#include "music/savedtunings.h"

class QAction;
class QActionGroup;
class QMenu;
class QWidget;

namespace fretloom::gui {

// The Tuning menu: the instrument's tunings beyond its presets list, then the tunings the user
// saved for it, each retuning every string at once (the presets list keeps what it shows, as when
// a string is tuned by hand); Save Tuning As…, and submenus to rename or delete a saved tuning.
// The item matching the strings is ticked. Saved tunings are kept per instrument in the
// preferences. The menu is filled each time it opens, so it costs nothing until then.
class TuningMenu : public QObject {
    Q_OBJECT

public:
    // Adds the fixed items to menu; owner parents the questions asked.
    TuningMenu(app::BoardDocument& document, QMenu* menu, QWidget* owner);

    QMenu* Menu() const { return m_menu; }
    QAction* SaveAction() const { return m_save; }
    QMenu* RenameMenu() const { return m_rename; }
    QMenu* DeleteMenu() const { return m_delete; }
    // The tuning items as the menu last showed them, more presets first.
    const QList<QAction*>& TuningActions() const { return m_tunings; }

    // The tunings saved for the board's instrument, as the preferences hold them.
    std::vector<music::SavedTuning> Saved() const;

    // The menu's commands, as its items run them. Each asks the user through a dialog of owner.
    void SaveTuningAs();
    void RenameSavedTuning(const QString& name);
    void DeleteSavedTuning(const QString& name);

private:
    void Rebuild();
    void Apply(const std::vector<music::NoteIndex>& notes);
    void Write(const std::vector<music::SavedTuning>& tunings);
    // A name typed for a saved tuning, or none when the user gave up or a message said why not.
    // others are the names it must not clash with unless the user agrees to replace that tuning.
    std::optional<QString> AskName(const QString& title, const QString& label, const QString& suggestion,
                                   const std::vector<std::string>& others);

    app::BoardDocument& m_document;
    QWidget* m_owner;
    QMenu* m_menu = nullptr;
    QAction* m_fixed = nullptr;  // the separator above Save Tuning As…; tuning items go before it
    QAction* m_save = nullptr;
    QMenu* m_rename = nullptr;
    QMenu* m_delete = nullptr;
    QList<QAction*> m_tunings;
    QActionGroup* m_group = nullptr;  // ticks one of m_tunings; rebuilt with them
};

}  // namespace fretloom::gui
