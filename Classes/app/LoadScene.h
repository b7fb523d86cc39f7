#pragma once

#include "engine/Scene.h"

#include <string>

class GameApp;

// The first picture the player sees. It lets the engine show it for a few frames, then does all the
// slow start-up work in one go and hands over to the menu scene.
class LoadScene : public engine::Scene {
  public:
    static LoadScene* create(GameApp* app) { return engine::autoreleased(new LoadScene(app)); }

    static std::string getLoadStr();
    // For designers and testers: a level to go to straight from the loading picture (0: the menus,
    // as a player starts).
    static int _startLevel;
    void updateTT(float dt);

  private:
    GameApp* app;
    float frameCount = 0;

  protected:
    explicit LoadScene(GameApp* app);
};
