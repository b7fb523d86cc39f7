#pragma once

#include "base/PointInt.h"
#include "base/tagEntityBaseType.h"
#include "base/tagEntityGoType.h"
#include "engine/Sprite.h"
#include "graphics/AnimState.h"

#include <vector>

class AnimSprite;

// A pirate that walks from cell to cell by the walking rule. Positions and velocities are fixed
// point, in thousandths of a pixel; the map calls the per-frame operations, nothing is scheduled.
class EntityBase : public engine::Sprite {
  public:
    virtual void restart();
    virtual void setDie();
    virtual void initAnim();

    void update(float dt) override;
    // Arrival: completes a step that has run its frames.
    void endStep();
    // Choice: picks the next cell for an entity that has just arrived or stands.
    void endStep_2();
    // The walking rule: gold in sight, arrow cell, then straight on, right, left, back.
    void initNextPoint();
    void initNextPointEnd();
    bool possibleNextPoint(int index);
    bool findGold();
    void updateSpeedDir();
    void updateSpeed();
    void reloadWay();
    PointInt getRealCellPos() const;
    bool interrectEntity(EntityBase* other) const;

    static PointInt stepOf(tagEntityGoType dir);
    static tagEntityGoType turnRight(tagEntityGoType dir);
    static tagEntityGoType turnLeft(tagEntityGoType dir);
    static tagEntityGoType turnBack(tagEntityGoType dir);

    int cellX, cellY;
    int nextX, nextY;
    tagEntityBaseType kind;
    tagEntityGoType direction;
    PointInt position;
    bool alive = true;
    PointInt velocity;
    tagEntityGoType tryDirection;
    // The holder floating above the pirate, and the picture inside it whose opacity flashes.
    engine::Sprite* exclamation;
    engine::Sprite* exclamationPicture;
    int startX, startY;
    bool moving = false;
    int stepCount = 0;
    int numSteps = 0;
    tagEntityGoType startDirection;
    AnimSprite* anim = nullptr;
    std::vector<AnimState> walkStates;

  protected:
    // Writes the four walking states, appending them the first time.
    void setWalkStates(const AnimState (&states)[4]);
    // Arrival on the next cell: leave the old one, snap onto the new one, tell its item.
    void arriveOnNextCell();

  private:
    // Runs the rule for a standing entity; true when it was standing.
    bool chooseIfStanding();
    bool tryGold(tagEntityGoType dir);
    void flashExclamation();

  protected:
    EntityBase(int x, int y, tagEntityGoType dir, tagEntityBaseType kind);
};
