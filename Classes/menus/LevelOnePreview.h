#pragma once

#include "engine/Sprite.h"

#include <string>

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

    // The level's goal: the treasure it holds (or -1) and its cell, x from the left, y from the bottom.
    void setGoal(int treasure, int cellX, int cellY);
    // Shows the goal's treasure on the picture of an open level once it has been found.
    void showTreasure(bool found);
    // Nothing left to win: three stars, or a goal whose treasure has been found (a goal gives no
    // stars).
    bool isDone() const { return score >= 3 || (goalTreasure >= 0 && treasureFound); }

    int level;
    bool open;
    int score;
    AnimSprite* stars = nullptr;
    int goalTreasure = -1;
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
