#pragma once

#include "GameManager.h"
#include "SimOptions.h"

#include <cstdio>
#include <memory>
#include <string>

namespace engine {
class GLView;
}
class GameApp;

// Runs levels with the real game scene on the director's fixed clock, without drawing: loads the
// level as the level selection does, lets the pirate walk in, places the units through the game's
// own placement rule, presses GO and steps the go phase frame by frame.
class Simulator : public GameManager::Listener {
  public:
    Simulator();
    ~Simulator() override;

    // Once per process: resources, screen class, speeds, writable directory and its install. Checks
    // the level against the level file; false with a message in `error` when it does not exist.
    bool setUp(const SimOptions& options, std::string& error);
    // One run; trace lines (if asked for) go to `trace`. Returns the result as one JSON line.
    std::string run(const SimOptions& options, std::FILE* trace);
    // The level number the options name (after the world search).
    int levelNumber() const { return level; }

    void onDeath(bool duringBegin) override;
    void onNewLevel() override;
    void onWin(int treasureId) override;

  private:
    struct Event {
        bool happened = false;
        int step = 0;
        int gold = 0;
    };
    void traceLine(int step, std::FILE* out);
    bool placeUnit(tagItemType kind, int x, int y);

    int level = 0;
    std::unique_ptr<engine::GLView> view;
    std::unique_ptr<GameApp> app;
    std::string temporaryWritable;
    std::string line;

    int goStep = 0;
    Event death, door, goal;
    bool deathDuringBegin = false;
    bool scoredAtDoor = true;
    int treasureId = 0;
};
