#pragma once

#include "LevelLoader_p/LevelHints.h"

#include <vector>

namespace engine {
class Scene;
}

// A level played outside the world (a level of the workshop): the game scene plays it as any other,
// with placements, GO, the hints, the trail and the stepping, but keeps none of it in the world's
// progress or treasure files. It asks the session where to go and tells it how the level went.
class PlaySession {
  public:
    virtual ~PlaySession() = default;

    // Where MAP and the Back key lead; it is shown again when the player leaves the level, and
    // draws what it shows anew then.
    virtual engine::Scene* sessionScene() = 0;
    // The level's intended solution, for the hints (empty: no hints).
    virtual std::vector<LevelHints::Unit> sessionHints() = 0;
    // GO pressed: what lies on the map as the player's own now is the run's placement.
    virtual void sessionRunStarted() = 0;
    // The pirate walked off the map through the exit door, with `goldLeft` gold in hand.
    virtual void sessionDoorReached(int goldLeft) = 0;
    // The treasure of the goal has dropped in.
    virtual void sessionGoalReached(int treasureId) = 0;
};
