// A window asks the system for the pages of its paint buffer once for each buffer, before the
// first frame, and the frame it then draws comes out whole. Building the main window reads no
// picture whose format has to be guessed.

#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QPainter>
#include <QTest>
#include <QWidget>

#include "app/frmmain.h"
#include "gui/base/display.h"
#include "gui/shell/mainwindow.h"

namespace fretloom::guitest {
namespace {

class Window : public QWidget {
public:
    std::vector<bool> asked;

protected:
    void paintEvent(QPaintEvent*) override
    {
        asked.push_back(m_pages.Prefault(this));
        QPainter painter(this);
        painter.fillRect(rect(), QColor(12, 34, 56));
        painter.fillRect(QRect(10, 10, 20, 20), QColor(200, 100, 50));
    }

private:
    gui::PaintBufferPages m_pages;
};

bool KernelPopulates()
{
#ifdef MADV_POPULATE_WRITE
    const long page = sysconf(_SC_PAGESIZE);
    void* memory = mmap(nullptr, static_cast<size_t>(page), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    const bool populates = memory != MAP_FAILED && madvise(memory, static_cast<size_t>(page), MADV_POPULATE_WRITE) == 0;
    if (memory != MAP_FAILED)
        munmap(memory, static_cast<size_t>(page));
    return populates;
#else
    return false;
#endif
}

TEST(PaintBufferPages, AsksOnceForEachBufferBeforeTheFirstFrame)
{
    if (!KernelPopulates())
        GTEST_SKIP() << "this kernel cannot populate pages on request";
    Window window;
    window.resize(300, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.repaint();
    ASSERT_GE(window.asked.size(), 2u);
    EXPECT_TRUE(window.asked.front());
    EXPECT_EQ(std::count(window.asked.begin(), window.asked.end(), true), 1);

    const QImage frame = window.grab().toImage();
    EXPECT_EQ(frame.pixelColor(5, 5), QColor(12, 34, 56));
    EXPECT_EQ(frame.pixelColor(299, 199), QColor(12, 34, 56));
    EXPECT_EQ(frame.pixelColor(15, 15), QColor(200, 100, 50));
}


std::vector<std::string> LoadedObjects()
{
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            static_cast<std::vector<std::string>*>(data)->emplace_back(info->dlpi_name ? info->dlpi_name : "");
            return 0;
        },
        &names);
    return names;
}

// Guessing an image file's format asks every image-format plugin in turn, and loading them (with
// Qt SVG behind the SVG ones) costs the first frame several milliseconds. The window's own
// pictures name their format, and the menu bar's overflow icon is drawn in code.
TEST(StartUp, TheMainWindowLoadsNoImageFormatPlugin)
{
    const std::vector<std::string> before = LoadedObjects();
    app::BoardDocument document;
    gui::MainWindow window(document);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (const std::string& name : LoadedObjects()) {
        if (std::find(before.begin(), before.end(), name) != before.end())
            continue;
        EXPECT_EQ(name.find("imageformats"), std::string::npos) << name;
        EXPECT_EQ(name.find("libQt6Svg"), std::string::npos) << name;
    }
}

}  // namespace
}  // namespace fretloom::guitest
