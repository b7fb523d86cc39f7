/*
 * Gives the player a saber once per round, using type as the flag: ITEM_NONE means taken, and
 * restart() puts the saber back.
 */
#include "world/SaberItem.h"

#include "audio/AudioManager.h"
#include "entities/EntityPlayer.h"

SaberItem::SaberItem(bool isDeletable, int x, int y) : TextureItem(isDeletable, x, y) {
    type = ITEM_SABER;
    setSprTexture("Saber_1");
}

void SaberItem::activate(EntityBase* entity) {
    if (type == ITEM_NONE || entity->kind != ENTITY_PLAYER) {
        return;
    }
    hidePicture();
    EntityPlayer::getInstance()->addItem(ITEM_SABER);
    type = ITEM_NONE;
    AudioManager::getInstance()->soundSwordUp();
}

// Only a taken saber needs its picture again; one still lying here is left alone.
void SaberItem::restart() {
    if (type == ITEM_NONE) {
        type = ITEM_SABER;
        setSprTexture("Saber_1");
    }
}
