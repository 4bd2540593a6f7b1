#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>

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
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
