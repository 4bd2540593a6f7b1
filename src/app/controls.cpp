#include "app/controls.h"

#include <algorithm>

namespace fretloom::app {

void ComboBox::Clear()
{
    m_items.clear();
    m_listIndex = -1;
}

void ComboBox::AddItem(std::string text, int index)
{
    index = std::clamp(index, 0, ListCount());
    m_items.insert(m_items.begin() + index, std::move(text));
    // Inserting before the selected entry keeps the same entry selected.
    if (m_listIndex >= index)
        ++m_listIndex;
}

void ComboBox::SetListIndex(int index)
{
    if (index < -1 || index >= ListCount() || index == m_listIndex)
        return;
    m_listIndex = index;
    if (Click)
        Click();
}

}  // namespace fretloom::app
