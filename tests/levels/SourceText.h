#pragma once

#include <string>
#include <vector>

// A small valid level source that a test changes a line at a time: an open 13 x 10 map with the
// start cell on the left edge and a door on the right edge.
struct SourceText {
    std::vector<std::string> header = {"title: Test", "gold: 0", "columns: 0", "world: 0 0", "scored: no"};
    std::vector<std::string> map = std::vector<std::string>(10, ".............");
    std::vector<std::string> legend = {"D = door exit right"};

    SourceText();

    std::string text() const;
    // The line number of the map row (counted from the top) in text().
    int rowLine(int row) const;
    int mapLine() const;
    int legendLine(size_t index) const;
    // Draws a character on a cell given as the game names it: x from the left, y from the bottom.
    SourceText& put(int x, int y, char c);
    SourceText& world(int x, int y);
};
