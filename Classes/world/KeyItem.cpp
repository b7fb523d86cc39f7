/*
 * Gives the player the key and hides its picture. The type doubles as the taken flag, ITEM_NONE
 * once collected, and restart brings back only a key that was taken.
 */
#include "world/KeyItem.h"

#include "audio/AudioManager.h"
#include "entities/EntityPlayer.h"

KeyItem::KeyItem(bool isDeletable, int x, int y) : TextureItem(isDeletable, x, y) {
    type = ITEM_KEY;
    setSprTexture("Key_1");
}

void KeyItem::activate(EntityBase* entity) {
    if (type == ITEM_NONE || entity->kind != ENTITY_PLAYER) {
        return;
    }
    hidePicture();
    EntityPlayer::getInstance()->addItem(ITEM_KEY);
    type = ITEM_NONE;
    AudioManager::getInstance()->soundKeyUp();
}

void KeyItem::restart() {
    if (type == ITEM_NONE) {
        type = ITEM_KEY;
        setSprTexture("Key_1");
    }
}
