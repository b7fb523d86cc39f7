#include "world/GoalItem.h"

#include "audio/AudioManager.h"
#include "entities/EntityBase.h"
#include "world/WorldListener.h"

GoalItem::GoalItem(bool isDeletable, int treasureId, int x, int y)
    : TextureItem(isDeletable, x, y), index(treasureId) {
    // No rule asks for the goal's kind; it must not pass for gold or for anything else.
    type = ITEM_NONE;
    setSprTexture("goal_1");
}

void GoalItem::activate(EntityBase* entity) {
    if (entity->kind != ENTITY_PLAYER) {
        return;
    }
    if (WorldListener* game = WorldListener::get()) {
        game->win(index);
    }
    AudioManager::getInstance()->soundTreasureUp();
}
