#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "app/frmmain.h"
#include "app/colors.h"

namespace fretloom::test {

inline constexpr const char* kNoteNames[12] = {"Ab", "A", "Bb", "B", "C", "Db", "D", "Eb", "E", "F", "Gb", "G"};

// A main window after start-up, driven only through its user entry points.
class LoadedForm : public ::testing::Test {
public:
    void SetUp() override { form.Load(); }

    void Press(app::CommandButton& b) { form.Press(b); }
    void Toggle(int note) { form.Press(form.NoteToggle(note)); }
    void Toggle(std::initializer_list<int> notes)
    {
        for (int n : notes)
            Toggle(n);
    }
    void Choose(app::ComboBox& list, int index) { form.Choose(list, index); }
    void Detect(int tonic)
    {
        Choose(form.cboTonic, tonic);
        Press(form.cmdDetectScale);
    }

    // The one colour all 18 markers of note carry; fails the test when they differ.
    app::Color ColourOf(int note) const
    {
        const auto& markers = form.Markers(note);
        for (const auto& m : markers)
            EXPECT_EQ(m.foreColor, markers[0].foreColor) << m.name;
        return markers[0].foreColor;
    }

    std::vector<app::Color> Colours() const
    {
        std::vector<app::Color> c;
        for (int n = 0; n < 12; ++n)
            c.push_back(ColourOf(n));
        return c;
    }

    // Colours from a pattern of twelve letters in note order: . plain, s selected, t tonic.
    static std::vector<app::Color> ColoursFrom(const std::string& pattern)
    {
        std::vector<app::Color> c;
        for (char ch : pattern)
            c.push_back(ch == 's' ? app::ColorSelected : ch == 't' ? app::ColorTonic : app::ColorPlain);
        return c;
    }

    app::frmMain form;
};

}  // namespace fretloom::test
