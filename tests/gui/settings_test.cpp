// Preferences kept under the keys of earlier versions reach the features under today's keys.

#include <QCoreApplication>
#include <QFile>

#include "fixture.h"
#include "gui/base/settings.h"
#include "gui/features/exporter.h"
#include "gui/features/sessionfiles.h"
#include "gui/features/sound.h"

namespace fretloom::guitest {
namespace {

// A settings file of its own, written as an earlier version left it.
class OldPreferences : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_name = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName(m_name + QStringLiteral("-old-%1").arg(QCoreApplication::applicationPid()));
        QSettings old;
        old.clear();
        old.setValue(QStringLiteral("recentFiles"), QStringList{QStringLiteral("/boards/a.fretloom")});
        old.setValue(QStringLiteral("sound/mute"), true);
        old.setValue(QStringLiteral("sound/soundfont"), QStringLiteral("/fonts/mine.sf2"));
        old.setValue(QStringLiteral("export/folder"), QStringLiteral("/pictures"));
        old.setValue(QStringLiteral("export/filter"), 3);
        // Set since under today's key: that value wins over the old one.
        old.setValue(gui::settings::kExportFolder, QStringLiteral("/newer"));
    }
    void TearDown() override
    {
        QFile::remove(QSettings().fileName());
        QCoreApplication::setApplicationName(m_name);
    }

private:
    QString m_name;
};

TEST_F(OldPreferences, AreCarriedOverOnceAndNothingIsLost)
{
    const gui::Preferences now;
    EXPECT_EQ(now.value(gui::settings::kRecentFiles).toStringList(), QStringList{QStringLiteral("/boards/a.fretloom")});
    EXPECT_EQ(now.value(gui::settings::kSoundMuted).toBool(), true);
    EXPECT_EQ(now.value(gui::settings::kSoundfont).toString(), QStringLiteral("/fonts/mine.sf2"));
    EXPECT_EQ(now.value(gui::settings::kExportFormat).toInt(), 3);
    EXPECT_EQ(now.value(gui::settings::kExportFolder).toString(), QStringLiteral("/newer"));
    for (const char* old : {"recentFiles", "sound/mute", "sound/soundfont", "export/folder", "export/filter"})
        EXPECT_FALSE(now.contains(QLatin1String(old))) << old;

    // The features read them where they are now.
    EXPECT_EQ(gui::SessionFiles::RecentFiles(), QStringList{QStringLiteral("/boards/a.fretloom")});
    app::BoardDocument document;
    gui::Sound sound(document, {});
    EXPECT_TRUE(sound.Muted());
}

}  // namespace
}  // namespace fretloom::guitest
