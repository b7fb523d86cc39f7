/*
 * Lets the first arrival take the gold: the type turns to ITEM_NONE, so Map::findGold no longer
 * finds it until restart restores it.
 */
#include "world/GoldItem.h"

#include "audio/AudioManager.h"
#include "world/GuiAll.h"

GoldItem::GoldItem(bool isDeletable, int x, int y) : TextureItem(isDeletable, x, y) {
    type = ITEM_GOLD;
    setSprTexture("Chest_5");
}

void GoldItem::activate(EntityBase*) {
    if (type == ITEM_NONE) {
        return;
    }
    AudioManager::getInstance()->soundGoldUp();
    hidePicture();
    type = ITEM_NONE;
}

void GoldItem::restart() {
    if (type == ITEM_NONE) {
        type = ITEM_GOLD;
        setSprTexture("Chest_5");
    }
}

// Called when placed gold is taken back; returns its unit to the counter.
void GoldItem::deleteItem() {
    GuiAll* gui = GuiAll::getInstance();
    gui->setNumGold(gui->getNumGold() + 1);
}
