/*
 * Bars the exit until the player holds a key, then animates the opening and reports the level as
 * complete. isGo() comes first and sets isOpen; preActivate() then plays the animation and picks
 * the drawing order from that flag. restart() closes the door again.
 */
#include "world/DoorItem.h"

#include "audio/AudioManager.h"
#include "entities/EntityPlayer.h"
#include "graphics/AnimSprite.h"
#include "graphics/AnimState.h"
#include "world/ActiveObjectBase.h"
#include "world/Map.h"
#include "world/WorldListener.h"

DoorItem::DoorItem(bool isDeletable, int x, int y) : AnimItem(isDeletable, ANIM_DOOR, x, y) {
    type = ITEM_DOOR;
}

void DoorItem::preActivate(EntityBase* entity) {
    playState(AnimState(24, 1, 6, 2, true), true);
    updateZOrder();
    if (entity->kind == ENTITY_PLAYER) {
        if (WorldListener* game = WorldListener::get()) {
            game->newLevel();
        }
        AudioManager::getInstance()->soundLevelComplete();
    }
}

bool DoorItem::isGo(EntityBase* entity) {
    // Once open, the door lets any entity through, not only the player.
    if (isOpen) {
        return true;
    }
    // Whoever asks on the player's behalf (a walking try, the gold search, an arrow cell) opens it.
    if (entity->kind == ENTITY_PLAYER && EntityPlayer::getInstance()->isItem(ITEM_KEY)) {
        // Asking changes the state but not the picture, which waits for preActivate().
        isOpen = true;
        return true;
    }
    return false;
}

void DoorItem::restart() {
    if (isOpen) {
        isOpen = false;
        showFrame(0);
        updateZOrder();
    }
}

void DoorItem::arrowPush(ActiveObjectBase* arrow) {
    if (!isOpen) {
        arrow->setDelete(false);
    }
}

void DoorItem::updateZOrder() {
    if (isOpen) {
        setFlatZOrder();
    } else {
        setDepthZOrder();
    }
}
