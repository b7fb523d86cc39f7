#pragma once

#include "base/PointInt.h"
#include "base/tagEntityGoType.h"

#include "engine/Sprite.h"

#include <string>

class EntityBase;

// A floor marking that turns whoever enters its cell in the entry direction by a quarter turn,
// when the cell in the new direction admits them. "ArrowCellLeft" turns left, any other picture
// right. Direction indices follow the level file: 1 up, 2 right, 3 down, 4 left.
class Arrow : public engine::Sprite {
  public:
    static Arrow* create(std::string name, PointInt arrowCell, int index) {
        return engine::autoreleased(new Arrow(name, arrowCell, index));
    }

    void setSprTexture(const std::string& name);
    // True when the arrow turned the entity: dir and the next cell are then rewritten.
    bool activate(tagEntityGoType& dir, int& nextX, int& nextY, EntityBase* entity);

    PointInt getCell() const { return cell; }
    PointInt getTarget() const { return target; }
    tagEntityGoType getEnterDirection() const { return enterDirection; }
    tagEntityGoType getTurnDirection() const { return turnDirection; }
    // False for a direction index outside 1..4: such an arrow is drawn but never turns anybody.
    bool isValid() const { return valid; }
    engine::Sprite* getPicture() const { return picture; }
    std::string getDescription() const override { return "Arrow"; }

  protected:
    ~Arrow() override = default;

  private:
    PointInt cell;
    tagEntityGoType enterDirection = GO_UP;
    PointInt target;
    tagEntityGoType turnDirection = GO_UP;
    engine::Sprite* picture = nullptr;
    bool valid = false;

  protected:
    Arrow(std::string name, PointInt arrowCell, int index);
};
