#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// A test that ends the program leaves the application quitting, and from then on every modal
// dialog of a later test would return at once. Running the application's loop once clears that,
// so the tests run alike in one process and one by one.
class ClearQuitting : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }
};

}  // namespace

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
    ::testing::UnitTest::GetInstance()->listeners().Append(new ClearQuitting);
    return RUN_ALL_TESTS();
}
