/*
 * Passes its group number to the map when activated, whoever arrives, and shows that group's own
 * frames.
 */
#include "world/TotemButton.h"

#include "audio/AudioManager.h"
#include "graphics/AnimState.h"
#include "world/Map.h"

TotemButton::TotemButton(bool isDeletable, int group, int x, int y)
    : AnimItem(isDeletable, ANIM_TOTEM_BUTTON, x, y), index(group) {
    type = ITEM_TOTEM_BUTTON;
    // Groups count from 1 and take seven frames each: group 1 plays 1 to 7, group 2 plays 8 to 14.
    showFrame(7 * group - 6);
}

void TotemButton::activate(EntityBase*) {
    Map::getInstance()->activateTotem(index);
    AudioManager::getInstance()->soundTotemLounch();
    playState(AnimState(24, 7 * index - 6, 7 * index, 2, true), true);
}
