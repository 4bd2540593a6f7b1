#pragma once

#include <span>

#include <QObject>

#include "app/boarddocument.h"
#include "gui/base/soundoptions.h"
#include "gui/features/featurekit.h"

namespace fretloom::gui {

// What the features share, for the window that holds them.
Services* MakeServices(app::BoardDocument& document, SoundOptions sound, QObject* parent);

// Every feature of the window, in the order the window makes them and fills their menus. Adding a
// feature is one entry here and its own files.
std::span<const Feature> FeatureTable();

}  // namespace fretloom::gui
