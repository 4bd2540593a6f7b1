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
        old.setValue(gui::settings::kExportFolder.key, QStringLiteral("/newer"));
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
    EXPECT_EQ(now.value(gui::settings::kRecentFiles.key).toStringList(), QStringList{QStringLiteral("/boards/a.fretloom")});
    EXPECT_EQ(now.value(gui::settings::kSoundMuted.key).toBool(), true);
    EXPECT_EQ(now.value(gui::settings::kSoundfont.key).toString(), QStringLiteral("/fonts/mine.sf2"));
    EXPECT_EQ(now.value(gui::settings::kExportFormat.key).toInt(), 3);
    EXPECT_EQ(now.value(gui::settings::kExportFolder.key).toString(), QStringLiteral("/newer"));
    for (const char* old : {"recentFiles", "sound/mute", "sound/soundfont", "export/folder", "export/filter"})
        EXPECT_FALSE(now.contains(QLatin1String(old))) << old;

    // The features read them where they are now.
    EXPECT_EQ(gui::SessionFiles::RecentFiles(), QStringList{QStringLiteral("/boards/a.fretloom")});
    app::BoardDocument document;
    gui::Sound sound(document, {});
    EXPECT_TRUE(sound.Muted());
}

// Every yes or no is read by one rule, whoever wrote it: Qt's own true and false, a hand-edited
// file's 1, yes or on, and anything else as the value's default.
TEST(Settings, OneRuleReadsEveryYesOrNo)
{
    const struct {
        QVariant value;
        bool fallback;
        bool read;
    } rows[] = {
        {true, false, true},           {false, true, false},           {QStringLiteral("true"), false, true},
        {QStringLiteral("TRUE"), false, true}, {QStringLiteral("1"), false, true}, {QStringLiteral("yes"), false, true},
        {QStringLiteral("on"), false, true}, {QStringLiteral("false"), true, false}, {QStringLiteral("0"), true, false},
        {QStringLiteral("no"), true, false}, {QStringLiteral("off"), true, false}, {QStringLiteral("perhaps"), true, true},
        {QStringLiteral("perhaps"), false, false}, {QVariant(), true, true}, {2, false, false},
    };
    for (const auto& r : rows)
        EXPECT_EQ(gui::ReadFlag(r.value, r.fallback), r.read) << r.value.toString().toStdString();
}

// Each value keeps to what it may take, reads its default otherwise, and a change is told once.
TEST(Settings, ValuesKeepToTheirRangeAndEachChangeIsTold)
{
    QSettings().clear();
    gui::Settings& settings = gui::Settings::Instance();
    QStringList told;
    const QMetaObject::Connection listening =
        QObject::connect(&settings, &gui::Settings::changed, [&](const QString& key) { told.append(key); });

    EXPECT_EQ(settings.Get(gui::settings::kListenPauseSeconds), 2.0) << "the default";
    settings.Set(gui::settings::kListenPauseSeconds, 60.0);
    EXPECT_EQ(settings.Get(gui::settings::kListenPauseSeconds), 10.0) << "kept to its range";
    QSettings().setValue(gui::settings::kListenPauseSeconds.key, QStringLiteral("soon"));
    EXPECT_EQ(settings.Get(gui::settings::kListenPauseSeconds), 2.0) << "an unreadable value is the default";

    settings.Set(gui::settings::kViewLabels, QStringLiteral("Intervals"));
    EXPECT_EQ(settings.Get(gui::settings::kViewLabels), QStringLiteral("intervals"));
    settings.Set(gui::settings::kViewLabels, QStringLiteral("sideways"));
    EXPECT_EQ(settings.Get(gui::settings::kViewLabels), QStringLiteral("intervals")) << "not one of its words";

    settings.Set(gui::settings::kSoundMuted, true);
    settings.Set(gui::settings::kSoundMuted, true);
    settings.Set(gui::settings::kRecentFiles, QStringList(20, QStringLiteral("/a.fretloom")));
    EXPECT_EQ(settings.Get(gui::settings::kRecentFiles).size(), 8);
    EXPECT_EQ(told, (QStringList{gui::settings::kListenPauseSeconds.key, gui::settings::kViewLabels.key,
                                 gui::settings::kSoundMuted.key, gui::settings::kRecentFiles.key}));
    QObject::disconnect(listening);
    QSettings().clear();
}

}  // namespace
}  // namespace fretloom::guitest
