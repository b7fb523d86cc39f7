#pragma once

#include "engine/Scene.h"

#include <string>

class GameApp;

// The first picture the player sees. While it shows, the pictures of the start are decoded on other
// threads and uploaded as they come; in a window the menu follows as soon as they are all there,
// headless (where every run must be the same frame for frame) on the 21st frame.
class LoadScene : public engine::Scene {
  public:
    static LoadScene* create(GameApp* app) { return engine::autoreleased(new LoadScene(app)); }

    static std::string getLoadStr();
    // The loading picture of the screen class whose game area is `gameHeight` high.
    static std::string loadStrFor(int gameHeight);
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
