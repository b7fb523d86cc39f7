#include "OneTexture.h"

#include <pugixml.hpp>

#include <utility>

OneTexture::OneTexture(std::string pictureName, engine::Rect pictureRect, bool pictureRotated, int x, int y,
                       engine::Texture2D* atlas)
    : posX(x),
      posY(y),
      rect(pictureRect),
      rotated(pictureRotated),
      name(std::move(pictureName)),
      texture(atlas) {}

void OneTexture::readSpriteRect(const pugi::xml_node& sprite, int& x, int& y, int& w, int& h, bool& rotated) {
    const int oW = sprite.attribute("oW").as_int();
    const int oH = sprite.attribute("oH").as_int();
    x = sprite.attribute("x").as_int() - sprite.attribute("oX").as_int();
    y = sprite.attribute("y").as_int() - sprite.attribute("oY").as_int();
    w = oW != 0 ? oW : sprite.attribute("w").as_int();
    h = oH != 0 ? oH : sprite.attribute("h").as_int();
    rotated = sprite.attribute("r").value()[0] != '\0';
}

engine::Rect OneTexture::displayedRect(const pugi::xml_node& sprite, bool& rotated) {
    int x = 0, y = 0, w = 0, h = 0;
    readSpriteRect(sprite, x, y, w, h, rotated);
    if (rotated) {
        std::swap(w, h);
    }
    return engine::Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                        static_cast<float>(h));
}
