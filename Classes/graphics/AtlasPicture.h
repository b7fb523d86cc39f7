#pragma once

#include <string>

namespace engine {
class Sprite;
}

// Cuts a sprite on the main atlas to a named picture and places it at the picture's offset. A name
// the atlas lacks leaves the sprite empty; no rule depends on a picture.
class AtlasPicture {
  public:
    static void show(engine::Sprite* sprite, const std::string& name);
    static void hide(engine::Sprite* sprite);
};
