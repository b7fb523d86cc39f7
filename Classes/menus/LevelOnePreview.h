#pragma once

#include "LevelLoader_p/LevelLoader.h"
#include "engine/Sprite.h"

#include <string>
#include <vector>

class AnimSprite;
namespace engine {
class Texture2D;
}

// One level's picture on the level map, with its stars; a closed level shows the common locked
// picture and cannot be started.
class LevelOnePreview : public engine::Sprite {
  public:
    static LevelOnePreview* create(int level, bool open, int score, engine::Texture2D* texture,
                                   const engine::Rect& rect, bool rotated) {
        return engine::autoreleased(new LevelOnePreview(level, open, score, texture, rect, rotated));
    }

    // The level was completed with `gold` left in hand, or (gold -1) only opened.
    void setOpen(int gold);
    // Strictly inside the preview as it shows on screen; p and the container position in game-area
    // units.
    bool touchThis(engine::Vec2 p, float scale, engine::Vec2 containerPosition) const;
    std::string getDescription() const override { return "LevelOnePreview"; }

    // The stars a completed level earns, by the progress file's rule, for the level being played.
    static int ratingFor(int gold);
    // The stars at a size that reads when the map is drawn at `mapScale`.
    void fitStars(float mapScale);
    static constexpr float kStarScale = 0.6f;
    static constexpr float kStarMinimum = 34;

    // The level's goal: the treasure it holds (or -1) and its cell, x from the left, y from the bottom.
    void setGoal(int treasure, int cellX, int cellY);
    // Shows the goal's treasure on the picture of an open level once it has been found.
    void showTreasure(bool found);
    // The level's exit doors, and those the pirate has walked through (bits of ProgressFile::doorBit).
    void setDoors(const std::vector<LevelLoader::Door>& exits);
    void setDoorsWalked(unsigned walked);
    // Not yet won as well as it can be: fewer than three stars, or a goal (which gives no stars)
    // whose treasure has not been found.
    bool lacksStars() const { return goalTreasure >= 0 ? !treasureFound : score < 3; }
    // A door, with a level behind it, that the pirate has not walked through yet.
    bool hasDoorToWalk() const;
    // Nothing left to win and no door left to walk through.
    bool isDone() const { return !lacksStars() && !hasDoorToWalk(); }

    int level;
    bool open;
    int score;
    AnimSprite* stars = nullptr;
    // Holds the stars; the preview's child list holds it.
    engine::Sprite* starHolder = nullptr;
    int goalTreasure = -1;
    std::vector<LevelLoader::Door> doors;
    unsigned doorsWalked = 0;
    // The treasure on the goal, made the first time it shows.
    engine::Sprite* treasureMark = nullptr;

  private:
    void showStars();
    int goalX = 0;
    int goalY = 0;
    bool treasureFound = false;

  protected:
    LevelOnePreview(int level, bool open, int score, engine::Texture2D* texture, const engine::Rect& rect,
                    bool rotated);
};
