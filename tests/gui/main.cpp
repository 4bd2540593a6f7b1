#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

int main(int argc, char* argv[])
{
    // Every window of the tests is drawn offscreen, at the design's 96 dots per inch.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Preferences and recent files go to a test folder, never into the user's own settings.
    QStandardPaths::setTestModeEnabled(true);
    // Windows stay silent unless a test gives them a synthesizer of its own.
    qputenv("FRETLOOM_AUDIO_DRIVER", "none");
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Quarvel"));
    QCoreApplication::setApplicationName(QStringLiteral("Fretloom-tests"));
    // And to a folder of this run's own: the test runner starts several of these programs at once.
    const QTemporaryDir preferences;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, preferences.path());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
