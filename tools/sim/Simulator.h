#pragma once

#include "GameManager.h"
#include "SimOptions.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GLView;
}
class GameApp;

// Runs levels with the real game scene on the director's fixed clock, without drawing: loads the
// level as the level selection does, lets the pirate walk in, places the units through the game's
// own placement rule, presses GO and steps the go phase frame by frame.
class Simulator : public GameManager::Listener {
  public:
    enum Outcome { kDoor, kGoal, kDeath, kTimeout, kBeginTimeout, kBeginDeath };
    struct Placed {
        tagItemType kind;
        int x, y;
        bool ok;
    };
    // What one run came to; json() writes it as the tool prints it.
    struct Result {
        int level = 0;
        int worldX = 0, worldY = 0;
        int beginSteps = 0;
        std::vector<Placed> placed;
        Outcome outcome = kTimeout;
        int steps = 0;
        int goldLeft = 0;
        int stars = -1;     // after a door; -1 otherwise
        int treasure = -1;  // after a goal; -1 otherwise
        bool reachedNext = false;
        int nextWorldX = 0, nextWorldY = 0, nextLevel = 0;

        std::string json() const;
        static const char* outcomeName(Outcome o);
    };

    Simulator();
    ~Simulator() override;

    // Once per process: resources, screen class, speeds, writable directory and its install. Checks
    // the level against the level file; false with a message in `error` when it does not exist.
    bool setUp(const SimOptions& options, std::string& error);
    // One run; trace lines (if asked for) go to `trace`.
    Result runLevel(const SimOptions& options, std::FILE* trace);
    // The same, as the one JSON line the tool prints.
    std::string run(const SimOptions& options, std::FILE* trace) { return runLevel(options, trace).json(); }
    // The level number the options name (after the world search).
    int levelNumber() const { return level; }

    void onDeath(bool duringBegin) override;
    void onNewLevel() override;
    void onWin(int treasureId) override;

  private:
    // The first call of each kind, numbered in the order the game made them: the earliest is the
    // outcome, whatever its kind.
    struct Event {
        int seq = 0;  // 0: not happened
        int step = 0;
        int gold = 0;
    };
    void traceLine(int step, std::FILE* out);
    bool placeUnit(tagItemType kind, int x, int y);
    bool record(Event& e);
    void walkOnToTheNextLevel(const SimOptions& o, Result& r);

    int level = 0;
    std::unique_ptr<engine::GLView> view;
    std::unique_ptr<GameApp> app;
    std::string temporaryWritable;
    std::string line;

    int goStep = 0;
    int eventCount = 0;
    Event death, door, goal;
    bool deathDuringBegin = false;
    bool scoredAtDoor = true;
    int treasureId = 0;
};
