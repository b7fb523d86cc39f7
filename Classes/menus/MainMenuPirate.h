#pragma once

#include "engine/Scene.h"

namespace engine {
class Sprite;
}

// The scene that holds every menu of the game, one instance for the whole run. The loading scene
// hands over to it and the game scene returns to it.
class MainMenuPirate : public engine::Scene {
  public:
    static MainMenuPirate* getInstance();
    static MainMenuPirate* _mainMenuPirate;

    // Restarts the background's animation after the scene was left.
    static void startAnim();
    // Resets the level map's gesture state; `fingers` is the number of fingers still down.
    static void restartLevelSelectLayer(int fingers);
    // A level was completed with `gold` left in hand, or (gold -1) was opened.
    static void setScoreLevel(int level, int gold);

  private:
    MainMenuPirate();

    engine::Sprite* rootNode = nullptr;
};
