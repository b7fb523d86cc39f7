/*
 * Walks an entity from cell to cell in fixed-point steps. update() adds the velocity once per call
 * and counts the steps. When the count reaches numSteps, endStep() settles the entity in its next
 * cell and endStep_2() resets the count and chooses a new step, so endStep() has to run first.
 * Choosing goes through initNextPoint(), which tries gold, then an arrow, then the four
 * neighbours, and commits its choice in initNextPointEnd(). WalkerGround answers what a cell holds
 * or admits and is told of cells entered and left.
 */
#include "entities/EntityBase.h"

#include "base/Global.h"
#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/MoveBy.h"
#include "engine/Sequence.h"
#include "entities/WalkerGround.h"
#include "graphics/AnimSprite.h"
#include "graphics/AtlasPicture.h"
#include "graphics/TextureManager.h"

#include <cstdlib>

EntityBase::EntityBase(int x, int y, tagEntityGoType dir, tagEntityBaseType entityKind)
    : cellX(x),
      cellY(y),
      nextX(x),
      nextY(y),
      kind(entityKind),
      direction(dir),
      tryDirection(dir),
      startX(x),
      startY(y),
      startDirection(dir) {
    setPosition(static_cast<float>(x * Global::_cellSize), static_cast<float>(y * Global::_cellSize));
    // The exact place, in units of 1/kofPos pixel; the node's own position is derived from it.
    position = PointInt(x * Global::_cellSize * Global::kofPos, y * Global::_cellSize * Global::kofPos);
    velocity = PointInt(0, 0);
    // On the border a pirate always faces into the map; in a corner the vertical rule wins.
    if (x == 0) {
        direction = GO_RIGHT;
    }
    if (x == 12) {
        direction = GO_LEFT;
    }
    if (y == 0) {
        direction = GO_UP;
    }
    if (y == 9) {
        direction = GO_DOWN;
    }
    tryDirection = direction;

    exclamation = engine::Sprite::create();
    exclamation->setAnchorPoint(engine::Vec2(0, 0));
    exclamation->setPosition(0, Global::correctH(50));
    addChild(exclamation, 1);
    exclamationPicture = engine::Sprite::createWithTexture(TextureManager::getInstance()->texture.get());
    exclamationPicture->setAnchorPoint(engine::Vec2(0, 0));
    // Without the picture the mark stays empty; the walking rule does not depend on it.
    AtlasPicture::show(exclamationPicture, "Interjectional");
    exclamationPicture->setOpacity(0);
    exclamation->addChild(exclamationPicture);
}

void EntityBase::initAnim() {}

// The states are looked up by heading, so they must come in the order of tagEntityGoType: up,
// down, left, right.
void EntityBase::setWalkStates(const AnimState (&states)[4]) {
    if (walkStates.size() < 4) {
        walkStates.assign(states, states + 4);
    } else {
        for (int i = 0; i < 4; ++i) {
            walkStates[static_cast<std::size_t>(i)] = states[i];
        }
    }
}

// Up adds one because row 0 is at the bottom. A value outside the four headings gives no movement.
PointInt EntityBase::stepOf(tagEntityGoType dir) {
    switch (dir) {
        case GO_UP:
            return PointInt(0, 1);
        case GO_DOWN:
            return PointInt(0, -1);
        case GO_LEFT:
            return PointInt(-1, 0);
        case GO_RIGHT:
            return PointInt(1, 0);
    }
    return PointInt(0, 0);
}

tagEntityGoType EntityBase::turnRight(tagEntityGoType dir) {
    switch (dir) {
        case GO_UP:
            return GO_RIGHT;
        case GO_RIGHT:
            return GO_DOWN;
        case GO_DOWN:
            return GO_LEFT;
        case GO_LEFT:
            return GO_UP;
    }
    return dir;
}

tagEntityGoType EntityBase::turnLeft(tagEntityGoType dir) {
    // Right and then back makes three right turns: up becomes right, then left.
    return turnBack(turnRight(dir));
}

tagEntityGoType EntityBase::turnBack(tagEntityGoType dir) {
    return turnRight(turnRight(dir));
}

void EntityBase::update(float dt) {
    // Movement goes by calls, not by dt, which only feeds the animation; a standing or dead entity
    // is still animated.
    if (moving && alive) {
        stepCount += 1;
        position += velocity;
        // The division drops the fraction for drawing only. It stays in `position`, so slow speeds
        // lose nothing from step to step.
        setPosition(static_cast<float>(position.x / Global::kofPos),
                    static_cast<float>(position.y / Global::kofPos));
        Global::updateZOrder(this);
    }
    if (anim != nullptr) {
        anim->update(dt);
    }
}

void EntityBase::arriveOnNextCell() {
    WalkerGround& ground = WalkerGround::get();
    // The old cell must be released before cellX and cellY are overwritten, as they are the only
    // record of it.
    ground.deactiveCell(cellX, cellY);
    cellX = nextX;
    cellY = nextY;
    setPosition(static_cast<float>(cellX * Global::_cellSize), static_cast<float>(cellY * Global::_cellSize));
    // Set from the cell rather than kept, so that rounding in the velocity cannot add up over many
    // cells.
    position =
        PointInt(cellX * Global::_cellSize * Global::kofPos, cellY * Global::_cellSize * Global::kofPos);
    ground.activateCell(cellX, cellY, this);
}

// True says only that the entity was standing, not that it found a way; the caller then skips its
// own arrival check.
bool EntityBase::chooseIfStanding() {
    if (moving) {
        return false;
    }
    // A standing entity tries the rule again every frame.
    stepCount = 0;
    initNextPoint();
    return true;
}

void EntityBase::endStep() {
    if (!alive || chooseIfStanding()) {
        return;
    }
    if (stepCount >= numSteps) {
        arriveOnNextCell();
    }
}

// Kept apart from endStep() so that a caller can settle all entities in their cells before any of
// them chooses. stepCount is still at its end value here, because endStep() leaves it alone.
void EntityBase::endStep_2() {
    if (!alive || chooseIfStanding()) {
        return;
    }
    if (stepCount >= numSteps) {
        stepCount = 0;
        initNextPoint();
    }
}

// Writes the next cell and tryDirection only when gold is found; a miss leaves them as they were.
bool EntityBase::tryGold(tagEntityGoType dir) {
    const PointInt d = stepOf(dir);
    if (!WalkerGround::get().findGold(cellX, cellY, d.x, d.y, this)) {
        return false;
    }
    tryDirection = dir;
    nextX = cellX + d.x;
    nextY = cellY + d.y;
    return true;
}

bool EntityBase::findGold() {
    // Right of the heading, left of it, straight on; gold behind is never sought.
    return tryGold(turnRight(direction)) || tryGold(turnLeft(direction)) || tryGold(direction);
}

void EntityBase::flashExclamation() {
    exclamationPicture->stopAllActions();
    exclamationPicture->setOpacity(0);
    // The move by zero serves as a pause, so the mark fades in for 0.2 s, stays 0.3 s and fades
    // out in 0.4 s. The stop above keeps an earlier flash from running on beside this one.
    exclamationPicture->runAction(engine::Sequence::create({engine::FadeIn::create(0.2f),
                                                            engine::MoveBy::create(0.3f, engine::Vec2(0, 0)),
                                                            engine::FadeOut::create(0.4f)}));
}

// Tries ahead, right, left and back for index 0 to 3. Heading up in (5, 4), these are (5, 5), (6,
// 4), (4, 4) and (5, 3). The next cell and tryDirection are written even when the cell is refused.
bool EntityBase::possibleNextPoint(int index) {
    tagEntityGoType dir = direction;
    switch (index) {
        case 0:
            dir = direction;
            break;
        case 1:
            dir = turnRight(direction);
            break;
        case 2:
            dir = turnLeft(direction);
            break;
        default:
            dir = turnBack(direction);
            break;
    }
    const PointInt d = stepOf(dir);
    nextX = cellX + d.x;
    nextY = cellY + d.y;
    tryDirection = dir;
    return WalkerGround::get().isGoToCell(nextX, nextY, this);
}

void EntityBase::initNextPoint() {
    nextX = cellX;
    nextY = cellY;
    if (findGold()) {
        // The mark shows only when gold makes the entity turn, not when it lies straight ahead.
        if (tryDirection != direction) {
            flashExclamation();
        }
        initNextPointEnd();
        return;
    }
    // An earlier failed search may have left its last candidate here, and an arrow must be matched
    // against the real heading.
    tryDirection = direction;
    if (WalkerGround::get().findArrow(cellX, cellY, tryDirection, nextX, nextY, this)) {
        initNextPointEnd();
        return;
    }
    for (int i = 0; i < 4; ++i) {
        if (possibleNextPoint(i)) {
            initNextPointEnd();
            return;
        }
    }
    // Boxed in: stand, keep the heading and try again next frame. The next cell keeps the last
    // candidate tried, as the rule leaves it.
    moving = false;
}

void EntityBase::initNextPointEnd() {
    moving = true;
    // Committed first, because the velocity and the walking animation below are both taken from
    // `direction`.
    direction = tryDirection;
    WalkerGround::get().preActivateCell(nextX, nextY, this);
    // Step count and velocity are read again for each step, so a step begins with the speed then
    // in force.
    numSteps = Global::getNumStepPiratePlayer();
    updateSpeedDir();
    if (alive && anim != nullptr && static_cast<std::size_t>(direction) < walkStates.size()) {
        anim->setAnimation(walkStates[static_cast<std::size_t>(direction)], 0);
    }
}

void EntityBase::updateSpeedDir() {
    const PointInt d = stepOf(direction);
    const int v = Global::getSpeedPiratePlayer();
    velocity = PointInt(d.x * v, d.y * v);
}

void EntityBase::updateSpeed() {
    updateSpeedDir();
}

// Drops the step under way and chooses at once from the last cell reached, without waiting for
// endStep().
void EntityBase::reloadWay() {
    moving = false;
    initNextPoint();
}

void EntityBase::restart() {
    stepCount = 0;
    alive = true;
    setPosition(static_cast<float>(startX * Global::_cellSize),
                static_cast<float>(startY * Global::_cellSize));
    position =
        PointInt(startX * Global::_cellSize * Global::kofPos, startY * Global::_cellSize * Global::kofPos);
    // The next cell goes back to the start as well, so no target of the earlier walk is left.
    cellX = nextX = startX;
    cellY = nextY = startY;
    tryDirection = direction = startDirection;
    if (anim != nullptr && static_cast<std::size_t>(direction) < walkStates.size()) {
        anim->setAnimationIgnoreErrror(walkStates[static_cast<std::size_t>(direction)], 0);
    }
    exclamationPicture->stopAllActions();
    exclamationPicture->setOpacity(0);
}

void EntityBase::setDie() {
    alive = false;
}

PointInt EntityBase::getRealCellPos() const {
    if (!alive) {
        // A cell outside the map, so a dead entity matches no real one.
        return PointInt(-99, -99);
    }
    const int halfW = (Global::_cellSize / 2) * Global::kofPos;
    const int halfH = (Global::_cellSize / 2) * Global::kofPos;
    // Half a cell is added so that the nearest cell is returned. With 32-pixel cells, x = 96 gives
    // 112 / 32 = 3, and x = 112 gives 128 / 32 = 4.
    return PointInt(((position.x + halfW) / Global::kofPos) / Global::_cellSize,
                    ((position.y + halfH) / Global::kofPos) / Global::_cellSize);
}

bool EntityBase::interrectEntity(EntityBase* other) const {
    if (!alive) {
        return false;
    }
    // The distances along both axes are summed and must stay below one cell. With 32-pixel cells,
    // 20 and 10 pixels apart touch, while 20 and 12 do not; neither do entities exactly one cell
    // apart.
    return std::abs(position.x - other->position.x) + std::abs(position.y - other->position.y) <
           Global::_cellSize * Global::kofPos;
}
