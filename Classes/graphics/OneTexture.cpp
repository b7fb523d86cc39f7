#include "graphics/OneTexture.h"

#include <pugixml.hpp>

#include <algorithm>
#include <utility>

OneTexture::OneTexture(std::string pictureName, engine::Rect pictureRect, bool pictureRotated, int x, int y,
                       engine::Texture2D* atlas)
    : posX(x),
      posY(y),
      rect(pictureRect),
      rotated(pictureRotated),
      name(std::move(pictureName)),
      texture(atlas) {}

namespace {
// Far beyond any texture (16384 pixels at most) or screen, and far from overflow when a trim offset
// is taken off a corner or an offset is added to a place on the map.
int atlasNumber(const pugi::xml_node& element, const char* name) {
    constexpr int kLimit = 1 << 20;
    return std::clamp(element.attribute(name).as_int(), -kLimit, kLimit);
}
}  // namespace

void OneTexture::readSpriteRect(const pugi::xml_node& sprite, int& x, int& y, int& w, int& h, bool& rotated) {
    const int oW = atlasNumber(sprite, "oW");
    const int oH = atlasNumber(sprite, "oH");
    // With x 100, oX 4, w 30 and oW 40 the rectangle starts at 96 and is 40 wide; w counts only
    // when oW is 0 or absent.
    x = atlasNumber(sprite, "x") - atlasNumber(sprite, "oX");
    y = atlasNumber(sprite, "y") - atlasNumber(sprite, "oY");
    w = oW != 0 ? oW : atlasNumber(sprite, "w");
    h = oH != 0 ? oH : atlasNumber(sprite, "h");
    // Any non-empty value means rotated, even "0"; pugixml returns an empty string for a missing
    // attribute, so reading the first character is valid.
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

void OneTexture::readOffset(const pugi::xml_node& info, int& x, int& y) {
    x = atlasNumber(info, "x");
    y = atlasNumber(info, "y");
}
