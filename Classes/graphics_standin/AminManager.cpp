/*
 * Creates a prototype for each animation type and advances the animations registered as active.
 * getAnim clones a prototype, addAnimActive registers a sprite, and update steps it until it stops
 * playing and then drops it from the list.
 */
#include "AminManager.h"

#include "AnimSprite.h"

#include <algorithm>

AminManager* AminManager::_aminManager = nullptr;

AminManager* AminManager::getInstance() {
    if (_aminManager == nullptr) {
        // The pointer is set before init because each AnimSprite constructor calls getInstance for
        // its id; with a null pointer that call would start another manager.
        _aminManager = new AminManager();
        _aminManager->init();
    }
    return _aminManager;
}

void AminManager::init() {
    static const char* const names[] = {
        "Player_3_mc", "Enemy_pirate_1_mc", "column_9",       "Door_button_1", "column_6",
        "Trea_cup_1",  "Treasure_Shest_1",  "trea_diamond_1", "trea_egg_1",    "trea_harp_1",
        "trea_lamp_1", "trea_staf",         "Trea_crown_1",   "Star_1",        "Hole_6",
        "Door_5",      "Enemy_Skeleton_5",  "Totem_3",        "ButtonTottem_5"};
    // The table is indexed by the enum value, so its order must follow tagAnimType.
    for (int t = 0; t <= ANIM_TOTEM_BUTTON; ++t) {
        anims.push_back(new AnimSprite(names[t], static_cast<tagAnimType>(t)));
    }
}

AnimSprite* AminManager::getAnim(tagAnimType type) {
    for (AnimSprite* a : anims) {
        if (a->type == type) {
            return a->clone();
        }
    }
    return nullptr;
}

void AminManager::addAnimActive(AnimSprite* anim) {
    // Registering a sprite again replaces its entry, so it is not advanced twice in one update.
    std::erase_if(activeAnims, [anim](const AnimSprite* a) { return a->spriteId == anim->spriteId; });
    activeAnims.push_back(anim);
}

void AminManager::update(float dt) {
    std::size_t i = 0;
    while (i < activeAnims.size()) {
        AnimSprite* a = activeAnims[i];
        if (a->isPlaying()) {
            a->update(dt);
            ++i;
        } else {
            // i stays put here because the next entry slides into this place.
            activeAnims.erase(activeAnims.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}
