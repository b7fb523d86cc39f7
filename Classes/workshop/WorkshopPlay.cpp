/*
 * Runs one level in the game scene and reports a win to whoever started it. The level is written
 * to an XML document and handed to the game manager, which calls back through the session methods;
 * both kinds of win end in finish.
 */
#include "workshop/WorkshopPlay.h"

#include "LevelLoader_p/ProgressFile.h"
#include "audio/AudioManager.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "game/GameManager.h"
#include "levelsource/LevelXmlWriter.h"
#include "world/BaseItem.h"
#include "world/Map.h"

WorkshopPlay::~WorkshopPlay() {
    // The manager was given this object as its session and must drop it before it is gone.
    if (GameManager::_GameManager != nullptr) {
        GameManager::_GameManager->forgetSession(this);
    }
}

void WorkshopPlay::start(const levels::LevelSource& own, engine::Scene* from,
                         std::function<void(const Win&)> onWin) {
    level = own;
    back = from;
    won = std::move(onWin);
    runPlacement.clear();
    // The document is a member because the node passed to the game is a handle into it and is
    // valid only while the document lives.
    levels::LevelXmlWriter::writeLevels({level}, levelFile);
    GameManager* game = GameManager::getInstance();
    game->loadOwnLevel(this, levelFile.child("Levels").child("Level"), level.scored);
    engine::Director::getInstance().replaceScene(game);
    AudioManager::getInstance()->newMusic();
}

std::vector<LevelHints::Unit> WorkshopPlay::sessionHints() {
    std::vector<LevelHints::Unit> units;
    if (!level.solutions.empty()) {
        // Hints come from the first solution alone; a level without solutions gives an empty list.
        for (const levels::PlacedUnit& u : level.solutions.front().placement) {
            units.push_back({u.gold, u.x, u.y});
        }
    }
    return units;
}

void WorkshopPlay::sessionRunStarted() {
    // What the player placed: the items he may take back.
    runPlacement.clear();
    // Clearing first keeps an earlier run's items out of this one. Fixed gold and columns are
    // passed over by the deletable test.
    for (const BaseItem* item : Map::getInstance()->items) {
        if (item->deletable && (item->type == ITEM_GOLD || item->type == ITEM_COLUMN)) {
            runPlacement.push_back({item->type == ITEM_GOLD, item->cellX, item->cellY});
        }
    }
}

void WorkshopPlay::sessionDoorReached(int goldLeft) {
    Win win;
    win.door = true;
    win.stars = ProgressFile::ratingFor(goldLeft, level.scored);
    win.placement = runPlacement;
    finish(win);
}

void WorkshopPlay::sessionGoalReached(int treasureId) {
    Win win;
    win.door = false;
    win.treasure = treasureId;
    // A goal ends the level as a door does; there is no gold to count at a goal.
    win.stars = ProgressFile::ratingFor(0, false);
    win.placement = runPlacement;
    finish(win);
}

void WorkshopPlay::finish(const Win& win) {
    // The scene goes back before the callback is told, so the callback may switch scenes itself
    // without being overridden here.
    engine::Director::getInstance().replaceScene(back);
    AudioManager::getInstance()->newMusic();
    if (won) {
        won(win);
    }
}
