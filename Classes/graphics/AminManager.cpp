#include "graphics/AminManager.h"

#include "graphics/AnimSprite.h"
#include "graphics/TextureManager.h"

#include <pugixml.hpp>

#include <utility>

std::unique_ptr<AminManager> AminManager::_aminManager;

namespace {

struct Prototype {
    tagAnimType type;
    const char* name;
};

// The order in which the prototypes are built, and so the ids they get.
constexpr Prototype kPrototypes[] = {
    {ANIM_PLAYER, "Player_3_mc"},
    {ANIM_ENEMY_PIRATE, "Enemy_pirate_1_mc"},
    {ANIM_COLUMN, "column_9"},
    {ANIM_GATE_BUTTON, "Door_button_1"},
    {ANIM_GATE, "column_6"},
    {ANIM_TREA_CUP, "Trea_cup_1"},
    {ANIM_TREA_DIAMOND, "trea_diamond_1"},
    {ANIM_TREA_EGG, "trea_egg_1"},
    {ANIM_TREA_HARP, "trea_harp_1"},
    {ANIM_TREA_LAMP, "trea_lamp_1"},
    {ANIM_TREA_CHEST, "Treasure_Shest_1"},
    {ANIM_TREA_STAFF, "trea_staf"},
    {ANIM_TREA_CROWN, "Trea_crown_1"},
    {ANIM_STAR, "Star_1"},
    {ANIM_HOLE, "Hole_6"},
    {ANIM_DOOR, "Door_5"},
    {ANIM_SKELETON, "Enemy_Skeleton_5"},
    {ANIM_TOTEM, "Totem_3"},
    {ANIM_TOTEM_BUTTON, "ButtonTottem_5"},
};

}  // namespace

AminManager* AminManager::getInstance() {
    if (_aminManager == nullptr) {
        // The pointer is set before init() so that the prototypes can draw their ids from it.
        _aminManager.reset(new AminManager());
        _aminManager->init();
    }
    return _aminManager.get();
}

void AminManager::destroyInstance() {
    _aminManager.reset();
}

AminManager::~AminManager() {
    // The running animations go before the prototypes.
    clearAnims();
}

void AminManager::init() {
    const TextureManager* textures = TextureManager::getInstance();
    pugi::xml_document parametersDoc;
    pugi::xml_document atlasDoc;
    TextureManager::loadXml(textures->parametersXml, parametersDoc);
    TextureManager::loadXml(textures->atlasXml, atlasDoc);
    const pugi::xml_node params = parametersDoc.child("Parametrs");
    const pugi::xml_node atlas = atlasDoc.child("TextureAtlas");
    for (const Prototype& p : kPrototypes) {
        // The manager keeps a reference of its own to each prototype.
        anims.push_back(AnimSprite::create(p.name, p.type, true, params, atlas));
    }
}

AnimSprite* AminManager::getAnim(tagAnimType type) const {
    for (const engine::RefPtr<AnimSprite>& anim : anims) {
        if (anim->getType() == type) {
            return anim->clone();
        }
    }
    return nullptr;
}

void AminManager::addAnimActive(AnimSprite* anim) {
    if (anim == nullptr) {
        return;
    }
    // Kept before any entry goes: the entry replaced may be the one reference left to it.
    engine::RefPtr<AnimSprite> kept = anim;
    for (auto it = activeAnims.begin(); it != activeAnims.end();) {
        if ((*it)->getSpriteId() == anim->getSpriteId()) {
            it = activeAnims.erase(it);
        } else {
            ++it;
        }
    }
    activeAnims.push_back(std::move(kept));
}

void AminManager::update(float dt) {
    for (auto it = activeAnims.begin(); it != activeAnims.end();) {
        AnimSprite* anim = it->get();
        if (anim->isPlaying()) {
            anim->update(dt);
            ++it;
        } else {
            it = activeAnims.erase(it);
        }
    }
}

void AminManager::clearAnims() {
    activeAnims.clear();
}
