/*
 * Refills the tuning menu for the current instrument each time it opens. The instrument's extra
 * presets and then the tunings saved under its id go above a fixed separator as one exclusive
 * checkable group. Save As and two submenus for renaming and deleting saved tunings sit below that
 * separator. Saved tunings are read from Settings on every use and written back as pairs of name
 * and tuning text, so each edit works on a fresh copy rather than on what the menu last showed.
 * Picking a tuning hands its notes to the document's Retune, and the menu ticks only the item that
 * matches the current open strings.
 */
#include "gui/features/tuningmenu.h"

#include <string>
#include <utility>

#include <QAction>
#include <QActionGroup>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>

#include "gui/base/settings.h"
#include "music/instruments.h"

namespace fretloom::gui {

namespace {

// Decodes as UTF-8 using the view's own length, so the string_view needs no terminating null.
QString Text(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// A name as a menu item's text: an ampersand in it would read as a mnemonic.
QString ItemText(std::string_view name) { return Text(name).replace(QLatin1Char('&'), QStringLiteral("&&")); }

QString InstrumentId(const app::BoardDocument& document) { return Text(document.State().instrument->id); }

// Keeps the stored order, so an index found in the tunings also indexes the same name here;
// RenameSavedTuning relies on this.
std::vector<std::string> NamesOf(const std::vector<music::SavedTuning>& tunings)
{
    std::vector<std::string> names;
    for (const music::SavedTuning& t : tunings)
        names.push_back(t.name);
    return names;
}

}  // namespace

TuningMenu::TuningMenu(app::BoardDocument& document, QMenu* menu, QWidget* owner)
    : QObject(menu), m_document(document), m_owner(owner), m_menu(menu)
{
    m_menu->setObjectName(QStringLiteral("tuningMenu"));
    // The disabled submenus say why in their tooltip, and each tuning names its notes.
    m_menu->setToolTipsVisible(true);
    // Rebuild inserts everything before this separator, so Save As and the two submenus stay while
    // the part above is replaced.
    m_fixed = m_menu->addSeparator();
    m_save = m_menu->addAction(tr("&Save Tuning As\u2026"));
    m_save->setObjectName(QStringLiteral("tuningSaveAs"));
    connect(m_save, &QAction::triggered, this, &TuningMenu::SaveTuningAs);
    m_rename = m_menu->addMenu(tr("&Rename Saved Tuning"));
    m_rename->setObjectName(QStringLiteral("tuningRename"));
    m_delete = m_menu->addMenu(tr("&Delete Saved Tuning"));
    m_delete->setObjectName(QStringLiteral("tuningDelete"));
    // Rebuilt on every opening, so a change of instrument, string count or saved tunings shows
    // without a signal of its own.
    connect(m_menu, &QMenu::aboutToShow, this, &TuningMenu::Rebuild);
}

std::vector<music::SavedTuning> TuningMenu::Saved() const
{
    // Reads afresh from Settings on each call, passing the board's current string count along with
    // the stored pairs.
    return music::ReadSavedTunings(Settings::Instance().SavedTunings(InstrumentId(m_document)),
                                   m_document.State().strings);
}

void TuningMenu::Write(const std::vector<music::SavedTuning>& tunings)
{
    std::vector<std::pair<std::string, std::string>> stored;
    for (const music::SavedTuning& t : tunings)
        stored.emplace_back(t.name, music::TuningText(t.notes));
    Settings::Instance().SetSavedTunings(InstrumentId(m_document), stored);
}

void TuningMenu::Rebuild()
{
    // The group is this object's child and the tuning actions are the menu's, so both are deleted
    // by hand; otherwise each opening would add another copy of every item.
    delete m_group;
    qDeleteAll(m_tunings);
    m_tunings.clear();
    // The separators between the groups are the menu's children too; they go with the items.
    for (QAction* a : m_menu->actions())
        if (a->isSeparator() && a != m_fixed)
            delete a;
    m_rename->clear();
    m_delete->clear();

    const music::Instrument& instrument = *m_document.State().instrument;
    const std::vector<music::SavedTuning> saved = Saved();
    m_group = new QActionGroup(this);
    // Holds the notes of each offered item in the order added, so an index returned by
    // MatchingTuning is also the index into m_tunings.
    std::vector<std::vector<music::NoteIndex>> offered;
    const auto offer = [&](std::string_view name, std::vector<music::NoteIndex> notes) {
        auto* action = new QAction(ItemText(name), m_menu);
        action->setCheckable(true);
        action->setToolTip(tr("Strings 1 to %1: %2").arg(notes.size()).arg(Text(music::TuningText(notes))));
        m_group->addAction(action);
        m_menu->insertAction(m_fixed, action);
        // The notes are captured by value, so the action keeps its tuning after the list it came
        // from is gone.
        connect(action, &QAction::triggered, this, [this, notes] { Apply(notes); });
        m_tunings.append(action);
        offered.push_back(std::move(notes));
    };
    for (const music::InstrumentTuning& tuning : instrument.morePresets)
        offer(tuning.name, music::NotesOf(tuning));
    // Collapsed by the menu where either group is empty.
    m_menu->insertSeparator(m_fixed);
    for (const music::SavedTuning& tuning : saved)
        offer(tuning.name, tuning.notes);

    // Nothing is ticked when there are no open strings or when they match no offered item.
    if (const auto& strings = m_document.State().open)
        if (const auto match = music::MatchingTuning(strings->notes, offered))
            m_tunings[static_cast<qsizetype>(*match)]->setChecked(true);

    for (const music::SavedTuning& tuning : saved) {
        const QString name = Text(tuning.name);
        // The plain name is captured, not the item text with doubled ampersands, so the lookup in
        // the saved list matches.
        connect(m_rename->addAction(ItemText(tuning.name)), &QAction::triggered, this,
                [this, name] { RenameSavedTuning(name); });
        connect(m_delete->addAction(ItemText(tuning.name)), &QAction::triggered, this,
                [this, name] { DeleteSavedTuning(name); });
    }
    // An empty tooltip, used when tunings exist, clears the reason left by an earlier opening.
    const QString none = saved.empty() ? tr("No tunings are saved for the %1").arg(Text(instrument.name)) : QString();
    for (QMenu* submenu : {m_rename, m_delete}) {
        submenu->menuAction()->setEnabled(!saved.empty());
        submenu->menuAction()->setToolTip(none);
    }
    m_save->setEnabled(m_document.State().open.has_value());
}

void TuningMenu::Apply(const std::vector<music::NoteIndex>& notes)
{
    // A tuning of another instrument's strings (the instrument changed since the menu was filled)
    // is refused.
    m_document.Retune(notes);
}

// Returns the checked name, or nothing when the dialog is cancelled, the name is empty or too
// long, or the user declines to replace a taken name; others holds the names it must not clash
// with.
std::optional<QString> TuningMenu::AskName(const QString& title, const QString& label, const QString& suggestion,
                                           const std::vector<std::string>& others)
{
    bool ok = false;
    const QString typed = QInputDialog::getText(m_owner, title, label, QLineEdit::Normal, suggestion, &ok);
    if (!ok)
        return std::nullopt;
    const music::TuningNameCheck check = music::CheckTuningName(typed.toStdString(), others);
    const QString words = Text(music::TuningNameWords(check));
    switch (check.verdict) {
    case music::TuningNameVerdict::Fine:
        break;
    case music::TuningNameVerdict::Empty:
    case music::TuningNameVerdict::TooLong:
        QMessageBox::warning(m_owner, title, words);
        return std::nullopt;
    case music::TuningNameVerdict::Taken:
        if (QMessageBox::question(m_owner, title, words + QLatin1Char(' ') + tr("Replace it?"),
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
            return std::nullopt;
        break;
    }
    // Returns check.name rather than the typed text, so whatever form CheckTuningName settled on
    // is what gets stored.
    return Text(check.name);
}

void TuningMenu::SaveTuningAs()
{
    const auto strings = m_document.State().open;
    if (!strings)
        return;
    const std::vector<music::SavedTuning> saved = Saved();
    const auto name = AskName(tr("Save Tuning"),
                              tr("Name for the tuning %1 (string 1 first):").arg(Text(music::TuningText(strings->notes))),
                              QString(), NamesOf(saved));
    if (!name)
        return;
    // A taken name reaches this point only after the user agreed to replace it in AskName.
    Write(music::WithTuning(saved, {name->toStdString(), strings->notes}));
}

void TuningMenu::RenameSavedTuning(const QString& name)
{
    const std::vector<music::SavedTuning> saved = Saved();
    const auto at = music::FindSavedTuning(saved, name.toStdString());
    if (!at)
        return;
    std::vector<std::string> others = NamesOf(saved);
    // The tuning's own name is dropped from the clash list, so keeping the name unchanged is not
    // reported as taken.
    others.erase(others.begin() + static_cast<std::ptrdiff_t>(*at));
    const auto renamed = AskName(tr("Rename Saved Tuning"), tr("New name for \u201c%1\u201d:").arg(name), name, others);
    if (!renamed)
        return;
    Write(music::WithRenamed(saved, *at, renamed->toStdString()));
}

void TuningMenu::DeleteSavedTuning(const QString& name)
{
    std::vector<music::SavedTuning> saved = Saved();
    const auto at = music::FindSavedTuning(saved, name.toStdString());
    if (!at)
        return;
    const QString question = tr("Delete the saved tuning \u201c%1\u201d (%2)?")
                                 .arg(name, Text(music::TuningText(saved[*at].notes)));
    if (QMessageBox::question(m_owner, tr("Delete Saved Tuning"), question, QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::No) != QMessageBox::Yes)
        return;
    // Removes by index from the fresh copy, then writes the whole list back.
    saved.erase(saved.begin() + static_cast<std::ptrdiff_t>(*at));
    Write(saved);
}

}  // namespace fretloom::gui
