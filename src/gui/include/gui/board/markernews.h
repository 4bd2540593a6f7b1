#pragma once

#include <vector>

#include <QAccessible>

class QWidget;

// What the board tells assistive technology after it changed, marker by marker.
namespace fretloom::gui {

struct BoardMarker;

// What assistive technology is to hear about one marker after a user event: NameChanged (it
// reads differently), StateChanged (selected or not) or DescriptionChanged (tonic or not). An
// index of -1 stands for the board itself, whose children were rearranged.
struct MarkerNews {
    int index;  // in the board's reading order
    QAccessible::Event event;
    bool operator==(const MarkerNews&) const = default;
};

// The news between two readings of the board, marker by marker in reading order.
std::vector<MarkerNews> MarkerNewsBetween(const std::vector<BoardMarker>& before,
                                          const std::vector<BoardMarker>& after);

// Sends the news about board's children, when assistive technology is listening at all.
void Announce(QWidget* board, const std::vector<MarkerNews>& news);

}  // namespace fretloom::gui
