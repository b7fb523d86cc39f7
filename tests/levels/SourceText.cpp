/*
 * Builds the level text line by line and computes the line numbers that text() gives its parts, so
 * the line functions must change together with its layout.
 */
#include "SourceText.h"

SourceText::SourceText() {
    put(0, 4, 'S');
    put(12, 4, 'D');
}

std::string SourceText::text() const {
    std::string out;
    for (const std::string& line : header) {
        out += line + "\n";
    }
    out += "\nmap:\n";
    for (const std::string& row : map) {
        out += row + "\n";
    }
    out += "\n";
    for (const std::string& line : legend) {
        out += line + "\n";
    }
    return out;
}

int SourceText::mapLine() const {
    return static_cast<int>(header.size()) + 2;
}

int SourceText::rowLine(int row) const {
    return mapLine() + 1 + row;
}

// Skips the rows and the blank line after them: with 5 header lines and 10 rows, mapLine() is 7
// and the first legend line is 19.
int SourceText::legendLine(size_t index) const {
    return mapLine() + static_cast<int>(map.size()) + 2 + static_cast<int>(index);
}

SourceText& SourceText::put(int x, int y, char c) {
    map[static_cast<size_t>(9 - y)][static_cast<size_t>(x)] = c;
    return *this;
}

SourceText& SourceText::world(int x, int y) {
    // Overwrites by position, so the world line must stay fourth in the header.
    header[3] = "world: " + std::to_string(x) + " " + std::to_string(y);
    return *this;
}
