#include "world/ButtonSpeed.h"

#include "base/Global.h"
#include "base/LogicStep.h"
#include "world/Map.h"
#include "world/WorldListener.h"

ButtonSpeed::ButtonSpeed() : ButtonGuiBase(31, -235, "SpeedButton") {}

void ButtonSpeed::actionGo() {
    // Only while everything stands: a pirate half-way across a cell would otherwise finish it at the
    // new speed and miss the cell's centre.
    if (!WorldListener::placing()) {
        return;
    }
    scaleAnim();
    normalSpeed = !normalSpeed;
    updateTexture(normalSpeed ? "SpeedButton" : "SpeedButton_2");
    LogicStep::current = normalSpeed ? LogicStep::kNormal : LogicStep::kFast;
    Global::initSpeed(1);
    Map::getInstance()->updateSpeedPiratePlayer();
}
