#pragma once

#include <array>
#include <vector>

namespace artgen {

// What a level preview shows of one level: its ground and the objects worth seeing in miniature.
// Cells are (x, y) with x from the left and y from the bottom, as in the game.
struct LevelSketch {
    enum class Kind {
        Start,
        Door,
        Key,
        Gold,
        Saber,
        Skeleton,
        Hole,
        Column,
        Goal,
        Gate,
        GateButton,
        Enemy,
        Totem,
        TotemButton,
        ArrowCell
    };
    struct Marker {
        Kind kind;
        int x;
        int y;
        int group;
    };

    std::array<std::array<bool, 10>, 13> closed{};
    std::vector<Marker> markers;
    // Its place on the world grid, and the chapter it belongs to (a chapter ends with its goal).
    int worldX = 0;
    int worldY = 0;
    int chapter = 1;
};

}  // namespace artgen
