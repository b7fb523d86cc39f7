#include "world/ButtonSpeed.h"

#include "app/Global.h"
#include "game/GameManager.h"
#include "world/Map.h"

ButtonSpeed::ButtonSpeed() : ButtonGuiBase(31, -235, "SpeedButton") {}

void ButtonSpeed::actionGo() {
    // Only while everything stands: a pirate half-way across a cell would otherwise finish it at the
    // new speed and miss the cell's centre.
    if (!GameManager::getInstance()->stateGoldAndColumnWait) {
        return;
    }
    scaleAnim();
    normalSpeed = !normalSpeed;
    updateTexture(normalSpeed ? "SpeedButton" : "SpeedButton_2");
    // The float values nearest to 1/60 and 1/30, as the levels were built for.
    GameManager::FPS = normalSpeed ? 0.016666666f : 0.033333331f;
    Global::initSpeed(1);
    Map::getInstance()->updateSpeedPiratePlayer();
}
