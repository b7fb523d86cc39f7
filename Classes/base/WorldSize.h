#pragma once

// How large the game's world is, said once for the game, the level converter and the art: the levels
// it has (the progress file keeps one entry for each) and the grid of cells every level is laid on.
struct WorldSize {
    static constexpr int levels = 61;
    static constexpr int columns = 13;
    static constexpr int rows = 10;
    static constexpr int cells = columns * rows;
};
