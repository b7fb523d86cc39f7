#pragma once

// Headings of walking characters, arrow cells and flying arrows.
enum tagEntityGoType { GO_UP = 0, GO_DOWN = 1, GO_LEFT = 2, GO_RIGHT = 3 };
