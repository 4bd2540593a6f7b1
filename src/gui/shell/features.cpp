/*
 * Lists the program's features in one table, each with a name, its menu, an optional item text and
 * shortcut, whether it is made at start-up or on first use, and a factory. Factories receive a
 * FeatureContext holding the document, menu, owner window and shared services. MakeServices builds
 * those shared services.
 */
#include "gui/shell/features.h"

#include <utility>

#include "gui/board/fretboardview.h"
#include "gui/features/exporter.h"
#include "gui/features/instrumentmenu.h"
#include "gui/features/listenmenu.h"
#include "gui/features/services.h"
#include "gui/features/sessionfiles.h"
#include "gui/features/soundmenu.h"
#include "gui/features/tuningmenu.h"
#include "gui/features/viewmenu.h"
#include "gui/windows/chordfinderwindow.h"
#include "gui/windows/finderwindow.h"
#include "gui/windows/resultswindow.h"
#include "gui/windows/tunerwindow.h"

namespace fretloom::gui {

namespace {

// Markers are linked to the sound only when a board exists; the Sound menu is made either way.
QObject* MakeSound(const FeatureContext& c)
{
    Sound& sound = c.services.Sound();
    if (c.board) {
        QObject::connect(c.board, &FretboardView::markerStruck, &sound, &Sound::PlayFret);
        sound.StartOnApproach(c.board);
    }
    return new SoundMenu(sound, c.menu);
}

QObject* MakeListen(const FeatureContext& c)
{
    return new ListenMenu(c.services.Hearing(), c.services.Listen(), c.menu, &c.services.Midi());
}

// The results entry has no menu and no item, and KeepResultsWindow makes the window itself only
// when a detection first needs it.
const Feature kFeatures[] = {
    {"files", "&File", nullptr, {}, Made::AtStart,
     [](const FeatureContext& c) -> QObject* { return new SessionFiles(c.document, c.menu, c.owner); }},
    {"export", "&File", nullptr, {}, Made::AtStart,
     [](const FeatureContext& c) -> QObject* { return new Exporter(c.document, c.menu, c.owner); }},
    {"view", "&View", nullptr, {}, Made::AtStart,
     [](const FeatureContext& c) -> QObject* { return new ViewMenu(c.document, c.menu, c.owner); }},
    {"instruments", "&Instrument", nullptr, {}, Made::AtStart,
     [](const FeatureContext& c) -> QObject* { return new InstrumentMenu(c.document, c.menu, c.owner); }},
    {"tunings", "T&uning", nullptr, {}, Made::AtStart,
     [](const FeatureContext& c) -> QObject* { return new TuningMenu(c.document, c.menu, c.owner); }},
    {"sound", "&Sound", nullptr, {}, Made::AtStart, MakeSound},
    {"listen", "&Sound", nullptr, {}, Made::AtStart, MakeListen},
    {"results", nullptr, nullptr, {}, Made::AtStart, KeepResultsWindow},
    {"finder", "&Tools", QT_TRANSLATE_NOOP("Features", "Scale &Finder"), QKeySequence(Qt::CTRL | Qt::Key_F),
     Made::OnFirstUse,
     [](const FeatureContext& c) -> QObject* { return new FinderWindow(c.document, c.owner, &c.services.Sound()); }},
    {"chordFinder", "&Tools", QT_TRANSLATE_NOOP("Features", "&Chord Finder"),
     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), Made::OnFirstUse,
     [](const FeatureContext& c) -> QObject* {
         // QT_TRANSLATE_NOOP only marks the item texts for translation in the "Features" context;
         // the text is translated where it is used.
         return new ChordFinderWindow(c.document, c.owner, &c.services.Sound());
     }},
    {"tuner", "&Tools", QT_TRANSLATE_NOOP("Features", "&Tuner"), QKeySequence(Qt::CTRL | Qt::Key_U),
     Made::OnFirstUse,
     [](const FeatureContext& c) -> QObject* { return new TunerWindow(c.document, c.services.Hearing(), c.owner); },
     [](QAction* item, const FeatureContext& c) { ExplainListening(item, c.services.Hearing()); }},
};

}  // namespace

// A span over a static array, valid for the whole run.
std::span<const Feature> FeatureTable() { return kFeatures; }

// The parent owns the services; the sound options are moved in.
Services* MakeServices(app::BoardDocument& document, SoundOptions sound, QObject* parent)
{
    return new Services(document, std::move(sound), parent);
}

}  // namespace fretloom::gui
