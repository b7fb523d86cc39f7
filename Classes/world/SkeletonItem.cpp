/*
 * Settles the fight from type and the entity's kind: ITEM_NONE marks a dead skeleton, which
 * preActivate() and arrowPush() both pass over until restart() revives it.
 */
#include "world/SkeletonItem.h"

#include "audio/AudioManager.h"
#include "entities/EntityPlayer.h"
#include "world/ActiveObjectBase.h"
#include "world/WorldListener.h"

SkeletonItem::SkeletonItem(bool isDeletable, int x, int y) : AnimItem(isDeletable, ANIM_SKELETON, x, y) {
    type = ITEM_SKELETON;
    playState(idleState, true);
}

void SkeletonItem::preActivate(EntityBase* entity) {
    if (type == ITEM_NONE) {
        return;
    }
    if (entity->kind == ENTITY_PLAYER) {
        if (EntityPlayer::getInstance()->isItem(ITEM_SABER)) {
            die();
        } else {
            // Without a listener nothing happens, and the skeleton stays alive.
            if (WorldListener* game = WorldListener::get()) {
                game->restart(true);
            }
        }
    } else {
        die();
    }
}

// Setting type here makes the death count once: a second visitor meets ITEM_NONE and returns
// early.
void SkeletonItem::die() {
    playState(dieState, true);
    type = ITEM_NONE;
    AudioManager::getInstance()->soundSkeletonDied();
}

void SkeletonItem::arrowPush(ActiveObjectBase* arrow) {
    if (type == ITEM_NONE) {
        return;
    }
    // Killed by an arrow without a sound.
    playState(dieState, true);
    type = ITEM_NONE;
    arrow->setDelete(false);
}

void SkeletonItem::restart() {
    type = ITEM_SKELETON;
    playState(idleState, true);
}
