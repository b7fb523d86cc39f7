#pragma once

#include "world/BaseItem.h"

#include <string>

// An item shown by one atlas picture.
class TextureItem : public BaseItem {
  public:
    TextureItem(bool deletable, int x, int y);

    void setSprTexture(const std::string& name);
    // A spent item stays on its cell without a picture.
    void hidePicture();

    engine::Sprite* picture;
};
