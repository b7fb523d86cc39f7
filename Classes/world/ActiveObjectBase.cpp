/*
 * Carries a flying object's picture in a child sprite and checks the object's position against
 * entities and cells. Ending the object only raises a flag; nothing here removes the node.
 */
#include "world/ActiveObjectBase.h"

#include "entities/EntityBase.h"
#include "graphics/AtlasPicture.h"
#include "graphics/TextureManager.h"
#include "world/Map.h"

#include <cstdlib>

ActiveObjectBase::ActiveObjectBase(tagActiveObject objectKind) : kind(objectKind) {
    picture = engine::Sprite::createWithTexture(TextureManager::getInstance()->texture.get());
    picture->setAnchorPoint(engine::Vec2(0, 0));
    addChild(picture);
}

void ActiveObjectBase::update(float) {}

// The argument is not read: false marks the object just as true does.
void ActiveObjectBase::setDelete(bool) {
    toDelete = true;
}

bool ActiveObjectBase::interEntityBase(EntityBase* entity) const {
    if (!entity->alive || !active) {
        return false;
    }
    // Entity positions count thousandths of this node's unit. If a cell were 40 wide, the limit
    // would be 10000: distances of 6000 and 3000 touch, 6000 and 4000 do not.
    const float k = static_cast<float>(1000);
    const int dx = std::abs(static_cast<int>(getPositionX() * k - static_cast<float>(entity->position.x)));
    const int dy = std::abs(static_cast<int>(getPositionY() * k - static_cast<float>(entity->position.y)));
    return dx + dy < (Map::CELL_W / 4) * 1000;
}

PointInt ActiveObjectBase::getRealCellPos() const {
    // Adding half a cell before truncating picks the nearest cell centre, as centres lie at whole
    // multiples of the cell size.
    const float w = static_cast<float>(Map::CELL_W);
    const float h = static_cast<float>(Map::CELL_H);
    return PointInt(static_cast<int>((getPositionX() + static_cast<float>(Map::CELL_W / 2)) / w),
                    static_cast<int>((getPositionY() + static_cast<float>(Map::CELL_H / 2)) / h));
}

void ActiveObjectBase::setSprTexture(const std::string& name) {
    AtlasPicture::show(picture, name);
}
