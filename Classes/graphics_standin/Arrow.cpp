/*
 * Redirects an entity that enters a cell in one particular direction. The constructor derives the
 * entry direction, the neighbouring target cell and the new direction from the name and index, and
 * activate applies them when a move matches.
 */
#include "Arrow.h"

#include "Map.h"

Arrow::Arrow(const std::string& name, PointInt c, int index) : cell(c), target(c) {
    autorelease();
    setAnchorPoint(engine::Vec2(0, 0));
    // Any other name is treated as a right turn.
    const bool left = name == "ArrowCellLeft";
    switch (index) {
        case 1:
            enterDirection = GO_UP;
            // For cell (4, 4) a left arrow leads to (3, 4) and a right arrow to (5, 4).
            target = left ? PointInt(c.x - 1, c.y) : PointInt(c.x + 1, c.y);
            turnDirection = left ? GO_LEFT : GO_RIGHT;
            break;
        case 2:
            enterDirection = GO_RIGHT;
            target = left ? PointInt(c.x, c.y + 1) : PointInt(c.x, c.y - 1);
            turnDirection = left ? GO_UP : GO_DOWN;
            break;
        case 3:
            enterDirection = GO_DOWN;
            target = left ? PointInt(c.x + 1, c.y) : PointInt(c.x - 1, c.y);
            turnDirection = left ? GO_RIGHT : GO_LEFT;
            break;
        default:
            enterDirection = GO_LEFT;
            target = left ? PointInt(c.x, c.y - 1) : PointInt(c.x, c.y + 1);
            turnDirection = left ? GO_DOWN : GO_UP;
            break;
    }
    setPosition(static_cast<float>(c.x * Map::CELL_W + Map::CELL_W / 2),
                static_cast<float>(c.y * Map::CELL_H + Map::CELL_H / 2));
    // Index 1 is unrotated and index 3 is turned by 180 degrees.
    setRotation(static_cast<float>((index - 1) * 90));
}

bool Arrow::activate(tagEntityGoType& dir, int& nextX, int& nextY, EntityBase* entity) {
    if (enterDirection != dir) {
        return false;
    }
    if (!Map::getInstance()->isGoToCell(target.x, target.y, entity)) {
        return false;
    }
    // The caller's values change only after both checks pass, so a refusal leaves the move as it
    // was.
    nextX = target.x;
    nextY = target.y;
    dir = turnDirection;
    return true;
}
