#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char* argv[])
{
    // Every window of the tests is drawn offscreen, at the design's 96 dots per inch.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
