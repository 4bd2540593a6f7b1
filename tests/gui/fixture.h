#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include "app/frmmain.h"
#include "gui/features/exporter.h"
#include "gui/features/hearing.h"
#include "gui/features/instrumentmenu.h"
#include "gui/features/listenmenu.h"
#include "gui/features/listenmode.h"
#include "gui/features/midiinput.h"
#include "gui/features/services.h"
#include "gui/features/sessionfiles.h"
#include "gui/features/soundmenu.h"
#include "gui/features/tuningmenu.h"
#include "gui/features/viewmenu.h"
#include "gui/shell/mainwindow.h"
#include "gui/windows/chordfinderwindow.h"
#include "gui/windows/finderwindow.h"
#include "gui/windows/resultswindow.h"
#include "gui/windows/tunerwindow.h"
#include "gui/base/units.h"
#include "music/fretboard.h"
#include "app/colors.h"

// Failures show text, sizes and boxes as such.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QSize& s, std::ostream* os) { *os << s.width() << 'x' << s.height(); }
inline void PrintTo(const QSizeF& s, std::ostream* os) { *os << s.width() << 'x' << s.height(); }
inline void PrintTo(const QRect& r, std::ostream* os)
{
    *os << r.width() << 'x' << r.height() << " at " << r.x() << ',' << r.y();
}

namespace fretloom::guitest {

inline constexpr const char* kToggles[12] = {
    "cmdHighlightAb", "cmdhighlighta", "cmdHighlightBb", "cmdHighlightB",  "cmdHighlightC",  "cmdHighlightDb",
    "cmdHighlightD",  "cmdHighlightEb", "cmdHighlightE", "cmdHighlightF", "cmdHighlightGb", "cmdHighlightG"};

enum Note { Ab, A, Bb, B, C, Db, D, Eb, E, F, Gb, G };

// Window pixels of the marker box at a fret on a string (1 = top row), from the design's tables.
inline QRect MarkerBox(int fret, int string)
{
    return QRect(gui::Px(music::FretColumnLeft(fret)), (5880 + 360 * (string - 1)) / 15, 20, 17);
}

// The real main window, shown offscreen and used only through its widgets; the model is read to
// check what the user's actions did.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QSettings().clear();  // every window starts with the preferences of a first run
        window = std::make_unique<gui::MainWindow>(document);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    const app::frmMain& Form() const { return window->Form(); }

    template <typename Widget = QWidget>
    Widget* Get(const char* name) const
    {
        auto* widget = qobject_cast<Widget*>(window->Control(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QPushButton* Button(const char* name) const { return Get<QPushButton>(name); }
    QComboBox* List(const char* name) const { return Get<QComboBox>(name); }

    void Click(const char* name) { QTest::mouseClick(Button(name), Qt::LeftButton); }
    void Toggle(Note n) { Click(kToggles[n]); }

    // Opens the list, moves to the entry and takes it with Return, as a user does.
    static void Pick(QComboBox* box, int index)
    {
        box->showPopup();
        QAbstractItemView* view = box->view();
        view->setCurrentIndex(view->model()->index(index, 0));
        QTest::keyClick(view, Qt::Key_Return);
    }
    void Pick(const char* list, int index) { Pick(List(list), index); }

    void Detect(Note tonic)
    {
        Pick("cboTonic", tonic);
        Click("cmdDetectScale");
    }
    // The selection most tests look at: A minor pentatonic, detected from A.
    void DetectAMinorPentatonic()
    {
        for (Note n : {A, C, D, E, G})
            Toggle(n);
        Detect(A);
    }

    app::Color ColourOf(Note n) const { return Form().Markers(n)[0].foreColor; }

    // The designed client area, without the menu bar above it.
    QImage Grab() const { return window->Client()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    app::BoardDocument document;  // declared first: it outlives the window
    app::frmMain& form = document.DesignedForm();
    std::unique_ptr<gui::MainWindow> window;
};

}  // namespace fretloom::guitest
