#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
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
    // Every window of the tests is drawn offscreen, at the design's 96 dots per inch, on the
    // platform's screen or, where FRETLOOM_TEST_SCREEN names a size ("2200x1400"), one of that size.
    QTemporaryDir screenFolder;
    const QByteArray screen = qgetenv("FRETLOOM_TEST_SCREEN");
    const qsizetype by = screen.indexOf('x');
    if (by > 0) {
        QFile config(screenFolder.filePath(QStringLiteral("screen.json")));
        if (!config.open(QIODevice::WriteOnly))
            return 1;
        config.write("{\"screens\": [{\"name\": \"test\", \"x\": 0, \"y\": 0, \"width\": " + screen.left(by) +
                     ", \"height\": " + screen.mid(by + 1) + ", \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}");
        config.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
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
