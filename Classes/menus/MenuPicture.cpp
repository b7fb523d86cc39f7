/*
 * Puts pictures of the shared atlas on sprites, a new sprite going through the same switch as one
 * already in use.
 */
#include "menus/MenuPicture.h"

#include "engine/Sprite.h"
#include "graphics/OneTexture.h"
#include "graphics/TextureManager.h"

engine::Sprite* MenuPicture::create(const std::string& name) {
    engine::Sprite* sprite = engine::Sprite::create();
    sprite->setAnchorPoint(engine::Vec2(0, 0));
    show(sprite, name);
    return sprite;
}

void MenuPicture::show(engine::Sprite* sprite, const std::string& name) {
    TextureManager* textures = TextureManager::getInstance();
    sprite->setTexture(textures->texture.get());
    if (OneTexture* picture = textures->getOneTexture(name)) {
        sprite->setTextureRect(picture->rect, picture->rotated, picture->rect.size);
    } else {
        // A name the atlas lacks gets an empty rectangle and no size, so a sprite switched to it
        // does not keep its former picture.
        sprite->setTextureRect(engine::Rect(), false, engine::Size());
    }
    // The node-tree dump names what each sprite shows, so scripts can find it.
    sprite->setPictureName(name);
}
