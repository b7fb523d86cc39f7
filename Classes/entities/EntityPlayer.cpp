/*
 * Keeps the one current pirate and adds to the shared walking rule what only he has: carried
 * items, a saber look and a movable restart place. The constructor makes him current and picks his
 * first step at once; endStepBegin() then handles arrival and the next choice while he walks by
 * himself. Items drive both the walking states and the death animation, and restart() resets the
 * two together. The restart cell lives in startX, startY and startDirection, with the level's own
 * values kept aside for backToLevelStart().
 */
#include "entities/EntityPlayer.h"

#include "audio/AudioManager.h"
#include "base/Global.h"
#include "graphics/AminManager.h"
#include "graphics/AnimSprite.h"

#include <algorithm>
#include <utility>

engine::RefPtr<EntityPlayer> EntityPlayer::_EntityPlayer;

EntityPlayer::EntityPlayer(int x, int y, tagEntityGoType dir) : EntityBase(x, y, dir, ENTITY_PLAYER) {
    // Must come before initNextPoint(): a getInstance() during that choice would otherwise find no
    // player and build a second one on (4, 4).
    _EntityPlayer = this;
    startDirection = direction;
    levelStartX = startX;
    levelStartY = startY;
    levelStartDirection = startDirection;
    initAnim();
    dieStates = {AnimState(24, 82, 89, 50, true), AnimState(24, 66, 73, 51, true),
                 AnimState(24, 90, 97, 52, true), AnimState(24, 74, 81, 53, true)};
    dieSaberStates = {AnimState(24, 114, 121, 54, true), AnimState(24, 98, 105, 55, true),
                      AnimState(24, 122, 129, 56, true), AnimState(24, 106, 113, 57, true)};
    // The first step is chosen now, before the rest of the level exists. It may already kill him (a
    // skeleton the file lists earlier), so everything his death shows must be ready by then.
    initNextPoint();
}

EntityPlayer::~EntityPlayer() = default;

EntityPlayer* EntityPlayer::createPlayer(int x, int y, tagEntityGoType dir) {
    return engine::autoreleased(new EntityPlayer(x, y, dir));
}

EntityPlayer* EntityPlayer::getInstance() {
    if (_EntityPlayer == nullptr) {
        return createPlayer(4, 4, GO_UP);
    }
    return _EntityPlayer.get();
}

void EntityPlayer::releasePlayer() {
    if (_EntityPlayer == nullptr) {
        return;
    }
    // No current player from here on; the last of him goes when this handle does.
    const engine::RefPtr<EntityPlayer> player = std::move(_EntityPlayer);
    player->ownAnim.reset();
    // The raw pointer must not outlive the reference just dropped; null also makes initAnim()
    // fetch a new animation.
    player->anim = nullptr;
}

void EntityPlayer::initAnim() {
    if (anim == nullptr) {
        // The player keeps a reference of its own besides the child list's, given up by releasePlayer().
        anim = AminManager::getInstance()->getAnim(ANIM_PLAYER);
        ownAnim = anim;
        if (anim != nullptr) {
            addChild(anim);
        }
    }
    static const AnimState walk[4] = {AnimState(14, 18, 25, 0, false), AnimState(14, 2, 9, 1, false),
                                      AnimState(14, 26, 33, 2, false), AnimState(14, 10, 17, 3, false)};
    setWalkStates(walk);
}

bool EntityPlayer::isItem(tagItemType type) const {
    return std::find(items.begin(), items.end(), type) != items.end();
}

void EntityPlayer::addItem(tagItemType type) {
    items.push_back(type);
    if (type != ITEM_SABER) {
        return;
    }
    static const AnimState saber[4] = {AnimState(14, 50, 57, 12, false), AnimState(14, 34, 41, 10, false),
                                       AnimState(14, 58, 65, 13, false), AnimState(14, 42, 49, 11, false)};
    // This only replaces the stored states, so the running animation is started again below to
    // show the saber at once.
    setWalkStates(saber);
    if (anim != nullptr) {
        anim->setAnimation(walkStates[static_cast<std::size_t>(direction)], 0);
    }
}

void EntityPlayer::thisCellBegin() {
    // The cast drops the fraction: a pirate 4.5 cells across restarts on column 4.
    startX = static_cast<int>(getPositionX() / static_cast<float>(Global::_cellSize));
    startY = static_cast<int>(getPositionY() / static_cast<float>(Global::_cellSize));
    startDirection = direction;
}

void EntityPlayer::setNowBegin() {
    startDirection = direction;
}

void EntityPlayer::backToLevelStart() {
    startX = levelStartX;
    startY = levelStartY;
    startDirection = levelStartDirection;
}

void EntityPlayer::endStepBegin() {
    if (!alive) {
        return;
    }
    if (!moving) {
        stepCount = 0;
        initNextPoint();
    }
    // With numSteps at 20, a stepCount of 19 returns here and 20 goes on to the arrival. A pirate
    // who found no way also leaves here and tries again next call.
    if (!moving || stepCount < numSteps) {
        return;
    }
    stepCount = 0;
    arriveOnNextCell();
    initNextPoint();
}

void EntityPlayer::setDie() {
    if (!alive) {
        return;
    }
    EntityBase::setDie();
    const std::size_t d = static_cast<std::size_t>(direction);
    if (anim != nullptr) {
        anim->setAnimation(isItem(ITEM_SABER) ? dieSaberStates[d] : dieStates[d], 0);
    }
    AudioManager::getInstance()->soundPlayerDied();
}

void EntityPlayer::restart() {
    // Writes the unarmed walk back over the saber's, matching the emptied item list.
    initAnim();
    items.clear();
    EntityBase::restart();
}
