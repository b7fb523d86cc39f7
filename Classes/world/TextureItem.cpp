#include "TextureItem.h"

#include "OneTexture.h"
#include "TextureManager.h"

TextureItem::TextureItem(bool isDeletable, int x, int y) : BaseItem(isDeletable, x, y) {
    picture = engine::Sprite::createWithTexture(TextureManager::getInstance()->texture);
    picture->setAnchorPoint(engine::Vec2(0, 0));
    addChild(picture);
}

void TextureItem::setSprTexture(const std::string& name) {
    picture->setPictureName(name);
    OneTexture* t = TextureManager::getInstance()->getOneTexture(name);
    if (t == nullptr) {
        // An atlas without the picture leaves the item invisible; its rules do not change.
        picture->setTextureRect(engine::Rect(0, 0, 0, 0));
        return;
    }
    picture->setTextureRect(t->rect, t->rotated, t->rect.size);
    picture->setPosition(static_cast<float>(t->posX), static_cast<float>(t->posY));
}

void TextureItem::hidePicture() {
    picture->setTextureRect(engine::Rect(0, 0, 0, 0));
    picture->setPictureName("");
}
