#include "world/UpdateObjectFade.h"

#include "world/ActiveObjectBase.h"

void UpdateObjectFade::update(float dt) {
    const int o =
        static_cast<int>(static_cast<double>(owner->picture->getOpacity()) - static_cast<double>(dt) * 400);
    if (o > 0) {
        owner->picture->setOpacity(o);
        return;
    }
    // Destroys this behaviour: nothing may touch it afterwards.
    owner->setDelete(true);
}
