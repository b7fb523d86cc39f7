/*
 * Waits, checked each frame, for the game scene's placement phase, then hands over once to the
 * subclass through actionGo. The other methods are what subclasses use to add pictures and to
 * clear the overlay.
 */
#include "game/HelpBase.h"

#include "base/Global.h"
#include "engine/RepeatForever.h"
#include "engine/ScaleBy.h"
#include "engine/Sequence.h"
#include "game/GameManager.h"
#include "graphics/TextureManager.h"
#include "world/Map.h"

HelpBase::HelpBase() {
    setAnchorPoint(engine::Vec2(0, 0));
    schedule(&HelpBase::waitGo);
}

void HelpBase::actionGo() {}

void HelpBase::waitGo(float) {
    if (!GameManager::getInstance()->stateGoldAndColumnWait) {
        return;
    }
    // Unscheduled before the call, so a later placement phase doesn't start actionGo a second
    // time.
    unschedule(&HelpBase::waitGo);
    actionGo();
}

engine::Sprite* HelpBase::addPicture(const std::string& name, float x, float y, bool pulse) {
    engine::Sprite* picture = TextureManager::getInstance()->getSprite(name);
    if (picture == nullptr) {
        return nullptr;
    }
    picture->setPosition(x, y);
    addChild(picture);
    if (pulse) {
        // The reverse scales by 1/0.8 and 1/0.9, so each 1.4 s cycle ends at the starting size and
        // the pulse doesn't drift.
        engine::ScaleBy* squeeze = engine::ScaleBy::create(0.7f, 0.8f, 0.9f);
        picture->runAction(
            engine::RepeatForever::create(engine::Sequence::create({squeeze, squeeze->reverse()})));
    }
    return picture;
}

float HelpBase::pointerX() {
    return static_cast<float>(Map::kColumns * Map::CELL_W - Map::CELL_W / 2) - Global::correctW(65);
}

void HelpBase::showGoPointer() {
    removeAllChildrenWithCleanup(true);
    addPicture("Help_Goal", pointerX(), Global::correctH(kPointerGo), true);
}

bool HelpBase::emptyWhenRunStarts() {
    if (!GameManager::getInstance()->stateGo) {
        return false;
    }
    removeAllChildrenWithCleanup(true);
    return true;
}
