#pragma once

#include "game/PlaySession.h"
#include "levelsource/LevelSource.h"

#include <pugixml.hpp>

#include <functional>
#include <string>
#include <vector>

// One level of the workshop played in the real game scene, from the list or from the editor's Test:
// placements, GO, the hints of its intended solution, the trail and the stepping, as in the world.
// MAP and Back lead to the scene it was started from; a win leads there too and is told to it. Nothing
// of the world's progress changes.
class WorkshopPlay : public PlaySession {
  public:
    // How a run that won went.
    struct Win {
        bool door = true;
        int treasure = -1;
        int stars = 0;
        std::vector<levels::PlacedUnit> placement;
    };

    WorkshopPlay() = default;
    WorkshopPlay(const WorkshopPlay&) = delete;
    WorkshopPlay& operator=(const WorkshopPlay&) = delete;
    ~WorkshopPlay() override;

    // Starts the level; `back` is shown again after it (and must live as long as the play does).
    // `won` hears of a win, once `back` is shown again.
    void start(const levels::LevelSource& level, engine::Scene* back, std::function<void(const Win&)> won);

    engine::Scene* sessionScene() override { return back; }
    std::vector<LevelHints::Unit> sessionHints() override;
    void sessionRunStarted() override;
    void sessionDoorReached(int goldLeft) override;
    void sessionGoalReached(int treasureId) override;

  private:
    void finish(const Win& win);

    pugi::xml_document levelFile;
    levels::LevelSource level;
    engine::Scene* back = nullptr;
    std::function<void(const Win&)> won;
    std::vector<levels::PlacedUnit> runPlacement;
};
