/*
 * Plays the fall for whoever arrives: the player's fall asks the game for a restart, while another
 * entity is set to die. Restart shows frame 0 again, undoing the fall.
 */
#include "world/HoleItem.h"

#include "entities/EntityBase.h"
#include "graphics/AnimState.h"
#include "world/WorldListener.h"

HoleItem::HoleItem(bool isDeletable, int x, int y) : AnimItem(isDeletable, ANIM_HOLE, x, y) {
    type = ITEM_HOLE;
}

void HoleItem::activate(EntityBase* entity) {
    const AnimState fall(24, 1, 10, 2, true);
    if (entity->kind == ENTITY_PLAYER) {
        playState(fall, true);
        if (WorldListener* game = WorldListener::get()) {
            game->restart(true);
        }
    } else {
        entity->setDie();
        playState(fall, true);
    }
}

void HoleItem::restart() {
    showFrame(0);
}
