#pragma once

#include <gtest/gtest.h>

#include <QMenu>
#include <QSettings>
#include <QWidget>

#include "app/boarddocument.h"
#include "gui/features/featurekit.h"
#include "gui/features/services.h"

namespace fretloom::guitest {

// One feature on its own, as the window's table makes it, without the window: a board document
// loaded as start-up loads it, the menu the feature fills, an owner widget that parents its dialogs,
// and the services it may ask for, with sound off. Every test starts with a first run's preferences.
class FeatureTest : public ::testing::Test {
protected:
    FeatureTest()
    {
        QSettings().clear();
        document.Load();
    }

    gui::FeatureContext Context() { return {document, &menu, &owner, services, nullptr}; }

    app::BoardDocument document;  // declared first: it outlives everything that follows it
    QWidget owner;
    QMenu menu{&owner};
    gui::Services services{document, Silent(), &owner};

private:
    static gui::SoundOptions Silent()
    {
        gui::SoundOptions options;
        options.driver = "none";
        return options;
    }
};

}  // namespace fretloom::guitest
