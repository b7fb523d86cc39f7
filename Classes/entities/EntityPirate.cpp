#include "entities/EntityPirate.h"

#include "audio/AudioManager.h"
#include "base/Global.h"
#include "engine/FadeOut.h"
#include "graphics/AminManager.h"
#include "graphics/AnimSprite.h"

EntityPirate::EntityPirate(int x, int y, int editorIndex)
    : EntityBase(x, y, Global::editorIndexToEntityGoType(editorIndex), ENTITY_PIRATE) {
    startDirection = direction;
    initAnim();
    dieStates = {AnimState(30, 49, 56, 50, true), AnimState(30, 33, 40, 51, true),
                 AnimState(30, 57, 64, 51, true), AnimState(30, 41, 48, 51, true)};
    // A pirate boxed in from the start never chooses a cell, so he would show no frame at all
    // until he first moved: give him his walk from the start, as a reset does.
    if (anim != nullptr && static_cast<std::size_t>(direction) < walkStates.size()) {
        anim->setAnimation(walkStates[static_cast<std::size_t>(direction)], 0);
    }
    initNextPoint();
}

void EntityPirate::initAnim() {
    if (anim == nullptr) {
        anim = AminManager::getInstance()->getAnim(ANIM_ENEMY_PIRATE);
        if (anim != nullptr) {
            addChild(anim);
        }
    }
    static const AnimState walk[4] = {AnimState(14, 17, 24, 0, false), AnimState(14, 1, 8, 1, false),
                                      AnimState(14, 25, 32, 2, false), AnimState(14, 9, 16, 3, false)};
    setWalkStates(walk);
}

void EntityPirate::restart() {
    initAnim();
    if (anim != nullptr) {
        anim->stopAllActions();
        anim->setOpacity(255);
    }
    EntityBase::restart();
}

void EntityPirate::setDie() {
    if (!alive) {
        return;
    }
    EntityBase::setDie();
    if (anim != nullptr) {
        anim->setAnimation(dieStates[static_cast<std::size_t>(direction)], 0);
        anim->runAction(engine::FadeOut::create(1.0f));
    }
    AudioManager::getInstance()->soundPirateDied();
}
