/*
 * Adds step to the owner's current position, so ten calls move it ten steps.
 */
#include "world/UpdateObjectGo.h"

#include "world/ActiveObjectBase.h"

void UpdateObjectGo::update(float) {
    const engine::Vec2& p = owner->getPosition();
    owner->setPosition(p.x + step.x, p.y + step.y);
}
