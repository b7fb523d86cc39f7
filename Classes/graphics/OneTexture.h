#pragma once

#include "engine/Rect.h"

#include <string>

namespace engine {
class Texture2D;
}
namespace pugi {
class xml_node;
}

// One named picture of an atlas. Pictures of the main atlas have no texture of their own (they use
// the manager's); level-preview pictures carry theirs.
class OneTexture {
  public:
    OneTexture(std::string pictureName, engine::Rect pictureRect, bool pictureRotated, int x, int y,
               engine::Texture2D* atlas = nullptr);

    // The packed rectangle of one "sprite" element of an atlas description, before any exchange for
    // rotation: corner (x - oX, y - oY), size oW x oH when given, else w x h. Missing attributes read
    // as 0.
    static void readSpriteRect(const pugi::xml_node& sprite, int& x, int& y, int& w, int& h, bool& rotated);
    // The same, as the displayed rectangle: width and height exchanged for a rotated entry.
    static engine::Rect displayedRect(const pugi::xml_node& sprite, bool& rotated);
    // The offset of one "info" element of the offsets file (a picture's place in its holder, or an
    // animation frame's), bounded as every number of these files is; missing attributes read as 0.
    static void readOffset(const pugi::xml_node& info, int& x, int& y);

    int posX = 0;
    int posY = 0;
    engine::Rect rect;
    bool rotated = false;
    std::string name;
    engine::Texture2D* texture = nullptr;
};
