/*
 * Holds what is needed to draw one atlas picture: rectangle, rotation flag, offset and texture.
 */
#pragma once

#include "engine/Rect.h"

#include <string>

namespace engine {
class Texture2D;
}

// One named atlas picture.
class OneTexture {
  public:
    int posX = 0;
    int posY = 0;
    engine::Rect rect;
    bool rotated = false;
    std::string name;
    engine::Texture2D* texture = nullptr;
};
