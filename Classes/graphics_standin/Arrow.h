#pragma once

#include "PointInt.h"
#include "engine/Sprite.h"
#include "tagEntityGoType.h"

#include <string>

class EntityBase;

// A floor marking that turns an entity entering in its direction by a quarter turn.
class Arrow : public engine::Sprite {
  public:
    Arrow(const std::string& name, PointInt cell, int index);
    bool activate(tagEntityGoType& dir, int& nextX, int& nextY, EntityBase* entity);

    PointInt cell;
    tagEntityGoType enterDirection = GO_UP;
    PointInt target;
    tagEntityGoType turnDirection = GO_RIGHT;
};
