/*
 * Looks a name up in the texture manager and copies the picture's rectangle, rotation and offset
 * to a sprite the caller owns.
 */
#include "graphics/AtlasPicture.h"

#include "engine/Sprite.h"
#include "graphics/OneTexture.h"
#include "graphics/TextureManager.h"

void AtlasPicture::show(engine::Sprite* sprite, const std::string& name) {
    sprite->setPictureName(name);
    const OneTexture* t = TextureManager::getInstance()->getOneTexture(name);
    if (t == nullptr) {
        // The sprite keeps its old position and already carries the new name.
        sprite->setTextureRect(engine::Rect(0, 0, 0, 0));
        return;
    }
    sprite->setTextureRect(t->rect, t->rotated, t->rect.size);
    sprite->setPosition(static_cast<float>(t->posX), static_cast<float>(t->posY));
}

void AtlasPicture::hide(engine::Sprite* sprite) {
    sprite->setTextureRect(engine::Rect(0, 0, 0, 0));
    sprite->setPictureName("");
}
