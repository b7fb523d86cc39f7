/*
 * Works out an arrow's entry heading, target cell and new heading once, in the constructor, from a
 * table with one row per direction index. activate() then only compares and hands these out,
 * asking WalkerGround whether the target admits the walker.
 */
#include "entities/Arrow.h"

#include "base/Global.h"
#include "entities/WalkerGround.h"
#include "graphics/OneTexture.h"
#include "graphics/TextureManager.h"

#include <utility>

namespace {

struct Turn {
    tagEntityGoType enter;
    int leftX, leftY;
    tagEntityGoType left;
    int rightX, rightY;
    tagEntityGoType right;
};

// By direction index 1..4.
constexpr Turn kTurns[] = {
    {GO_UP, -1, 0, GO_LEFT, 1, 0, GO_RIGHT},
    {GO_RIGHT, 0, 1, GO_UP, 0, -1, GO_DOWN},
    {GO_DOWN, 1, 0, GO_RIGHT, -1, 0, GO_LEFT},
    {GO_LEFT, 0, -1, GO_DOWN, 0, 1, GO_UP},
};

}  // namespace

Arrow::Arrow(std::string name, PointInt arrowCell, int index) : cell(arrowCell), target(arrowCell) {
    setAnchorPoint(engine::Vec2(0, 0));
    picture = engine::Sprite::create();
    picture->setTexture(TextureManager::getInstance()->texture.get());
    picture->setAnchorPoint(engine::Vec2(0, 0));
    addChild(picture);
    setSprTexture(name);

    valid = index >= 1 && index <= 4;
    if (valid) {
        const Turn& turn = kTurns[index - 1];
        const bool left = name == "ArrowCellLeft";
        enterDirection = turn.enter;
        // A left arrow with index 1 in cell (5, 4) targets (4, 4) and turns a walker heading up to
        // the left.
        target += left ? PointInt(turn.leftX, turn.leftY) : PointInt(turn.rightX, turn.rightY);
        turnDirection = left ? turn.left : turn.right;
        // Index 1 leaves the picture unrotated and each further index adds a quarter turn, so 3
        // gives 180 degrees.
        setRotation(static_cast<float>((index - 1) * 90));
    }
    // The node sits at the middle of its cell, so turning it keeps the marking there.
    setPosition(static_cast<float>(cell.x * Global::_cellSize + Global::_cellSize / 2),
                static_cast<float>(cell.y * Global::_cellSize + Global::_cellSize / 2));
}

void Arrow::setSprTexture(const std::string& name) {
    const OneTexture* t = TextureManager::getInstance()->getOneTexture(name);
    // An unknown name empties the picture and its name, so nothing of an earlier one stays.
    if (t == nullptr) {
        picture->setTextureRect(engine::Rect(), false, engine::Size());
        picture->setPictureName("");
        return;
    }
    picture->setTextureRect(t->rect, t->rotated, t->rect.size);
    picture->setPosition(static_cast<float>(t->posX), static_cast<float>(t->posY));
    picture->setPictureName(name);
}

bool Arrow::activate(tagEntityGoType& dir, int& nextX, int& nextY, EntityBase* entity) {
    if (!valid || enterDirection != dir) {
        return false;
    }
    // Both tests come before any write, so after false the caller's heading and next cell are
    // unchanged.
    if (!WalkerGround::get().isGoToCell(target.x, target.y, entity)) {
        return false;
    }
    nextX = target.x;
    nextY = target.y;
    dir = turnDirection;
    return true;
}
