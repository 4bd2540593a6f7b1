#pragma once

#include <vector>

#include <QAccessible>

// What assistive technology sees of the two widgets Qt cannot describe by itself: the painted
// fretboard, with one child per note marker, and the results window's printed lines.
namespace fretloom::gui {

struct BoardMarker;
class FretboardView;

// Makes Qt use our descriptions for the board and the printout. Safe to call more than once.
void InstallAccessibleInterfaces();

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

// Sends the news, when assistive technology is listening at all.
void Announce(FretboardView* board, const std::vector<MarkerNews>& news);

}  // namespace fretloom::gui
