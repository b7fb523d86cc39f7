/*
 * Builds an arrow whose two scales stay independent: the node carries the turn and the size that
 * makes up for the map's zoom, the child picture carries the pulse. Neither overwrites the other,
 * so the map may refit a mark while it pulses.
 */
#include "menus/DoorMark.h"

#include "engine/RepeatForever.h"
#include "engine/ScaleBy.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "graphics/OneTexture.h"
#include "graphics/TextureManager.h"

#include <algorithm>

namespace {
constexpr float kPulse = 1.35f;
constexpr float kPulseSeconds = 0.45f;
}  // namespace

DoorMark::DoorMark(int levelNumber, tagEntityGoType exitSide) : level(levelNumber), side(exitSide) {
    if (const OneTexture* art = TextureManager::getInstance()->getOneTextureLevel("LevelDoorMark")) {
        picture = engine::Sprite::createWithTexture(art->texture, art->rect, art->rotated);
        picture->setPictureName("LevelDoorMark");
        // Centred on the mark's point, about which it turns.
        picture->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        addChild(picture);
    }
    // The picture points right; the mark turns it off its own edge (degrees clockwise).
    switch (side) {
        case GO_UP:
            setRotation(-90);
            break;
        case GO_DOWN:
            setRotation(90);
            break;
        case GO_LEFT:
            setRotation(180);
            break;
        case GO_RIGHT:
            break;
    }
}

void DoorMark::setPulsing(bool on) {
    if (picture == nullptr || on == pulsing) {
        return;
    }
    pulsing = on;
    picture->stopAllActions();
    // A pulse stopped midway leaves the picture enlarged, and ScaleBy multiplies the scale it
    // finds.
    picture->setScale(1);
    if (on) {
        // The second factor undoes the first, so each round ends at the size it began with.
        picture->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::ScaleBy::create(kPulseSeconds, kPulse, kPulse),
                                      engine::ScaleBy::create(kPulseSeconds, 1 / kPulse, 1 / kPulse)})));
    }
}

// An arrow 20 wide at map scale 0.5 shows 10 across; for a minimum of 30 the mark is scaled by 3.
void DoorMark::fitScale(float mapScale, float minimum) {
    const float across = picture != nullptr ? picture->getContentSize().width * mapScale : 0;
    setScale(across > 0 ? std::max(1.0f, minimum / across) : 1.0f);
}
