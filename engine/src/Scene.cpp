/*
 * Creates a scene sized to the window that scales about its middle yet is positioned by its
 * corner.
 */
#include "engine/Scene.h"

#include "engine/Director.h"

namespace engine {

Scene* Scene::create() {
    return autoreleased(new Scene());
}

Scene::Scene() {
    ignoreAnchorPointForPosition_ = true;
    anchorPoint_ = Vec2(0.5f, 0.5f);
    setContentSize(Director::getInstance().getWinSize());
}

}  // namespace engine
