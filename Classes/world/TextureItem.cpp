/*
 * Gives an item one child sprite on the shared atlas texture, anchored at its lower left corner;
 * AtlasPicture then shows or hides pictures on that sprite.
 */
#include "world/TextureItem.h"

#include "graphics/AtlasPicture.h"
#include "graphics/TextureManager.h"

TextureItem::TextureItem(bool isDeletable, int x, int y) : BaseItem(isDeletable, x, y) {
    picture = engine::Sprite::createWithTexture(TextureManager::getInstance()->texture.get());
    picture->setAnchorPoint(engine::Vec2(0, 0));
    addChild(picture);
}

void TextureItem::setSprTexture(const std::string& name) {
    AtlasPicture::show(picture, name);
}

void TextureItem::hidePicture() {
    AtlasPicture::hide(picture);
}
