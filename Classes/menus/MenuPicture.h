#pragma once

#include <string>

namespace engine {
class Sprite;
}

// Menu sprites show one picture of the shared atlas with their anchor at the lower left corner.
class MenuPicture {
  public:
    MenuPicture() = delete;

    // A new autoreleased sprite; shows nothing when the atlas lacks the picture.
    static engine::Sprite* create(const std::string& name);
    // Switches a sprite to another picture of the atlas (texture, rectangle, rotation and size).
    static void show(engine::Sprite* sprite, const std::string& name);
};
