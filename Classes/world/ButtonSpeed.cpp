#include "world/ButtonSpeed.h"

#include "base/Global.h"
#include "base/LogicStep.h"
#include "world/Map.h"
#include "world/WorldListener.h"

ButtonSpeed::ButtonSpeed() : ButtonGuiBase(31, -235, "SpeedButton") {}

void ButtonSpeed::onEnter() {
    ButtonGuiBase::onEnter();
    scheduleUpdate();
    update(0);
}

void ButtonSpeed::update(float) {
    showUsable(WorldListener::placing());
}

void ButtonSpeed::showUsable(bool on) {
    if (on == usable) {
        return;
    }
    usable = on;
    // Greyed and faded, as a switch that is out of reach.
    setColor(on ? engine::Color3B{255, 255, 255} : engine::Color3B{110, 110, 110});
    setOpacity(on ? 255 : 150);
}

engine::Cursor ButtonSpeed::onHover(engine::Touch* pointer) {
    return usable ? ButtonGuiBase::onHover(pointer) : engine::Cursor::Arrow;
}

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
