#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Our model of the window toolkit's controls. Positions and sizes are twips (15 to a pixel),
// colours are &H00BBGGRR numbers; both stay exact values here and are converted only for drawing.
namespace fretloom::app {

using Color = std::uint32_t;

enum class Align { Left, Right, Centre };

struct Font {
    std::string face;
    double points = 0;
    bool bold = false;
};

struct Control {
    std::string name;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct Label : Control {
    std::string caption;
    Color foreColor = 0x00FFFFFF;
    Align alignment = Align::Left;
    std::optional<Font> font;  // none: the toolkit's default font
};

struct CommandButton : Control {
    std::string caption;
    std::optional<Color> backColor;  // none: the toolkit's standard colour
    std::function<void()> Click;      // none for a button without a handler
};

struct PictureBox : Control {
    std::string picture;  // which artwork it shows, by asset name
};

// A selection-only drop-down list. Changing the selection, from code or by the user, raises
// Click synchronously before the setter returns; setting the index it already shows raises nothing.
class ComboBox : public Control {
public:
    std::function<void()> Click;

    // Inserts text at position index (0..ListCount); later entries move down one.
    void AddItem(std::string text, int index);
    int ListCount() const { return static_cast<int>(m_items.size()); }
    const std::string& List(int index) const { return m_items.at(static_cast<std::size_t>(index)); }
    const std::vector<std::string>& items() const { return m_items; }

    // Removes every entry, leaving nothing selected, and raises nothing.
    void Clear();

    // -1 while nothing is selected.
    int ListIndex() const { return m_listIndex; }
    // Ignores indexes outside -1..ListCount-1; raises Click only when the selection changes.
    void SetListIndex(int index);

private:
    std::vector<std::string> m_items;
    int m_listIndex = -1;
};

}  // namespace fretloom::app
