/*
 * Looks up atlas pictures by name and wraps a found one in a new sprite. getSprite passes an
 * unknown name on as null, so createSpr is reached only with a valid entry from there.
 */
#include "TextureManager.h"

#include "OneTexture.h"
#include "engine/Sprite.h"

TextureManager* TextureManager::_TextureManager = nullptr;

TextureManager* TextureManager::getInstance() {
    if (_TextureManager == nullptr) {
        _TextureManager = new TextureManager();
    }
    return _TextureManager;
}

OneTexture* TextureManager::getOneTexture(const std::string& name) {
    for (OneTexture* t : textures) {
        if (t->name == name) {
            return t;
        }
    }
    return nullptr;
}

engine::Sprite* TextureManager::getSprite(const std::string& name) {
    OneTexture* t = getOneTexture(name);
    return t != nullptr ? createSpr(t) : nullptr;
}

engine::Sprite* TextureManager::createSpr(OneTexture* t) {
    engine::Sprite* picture = engine::Sprite::createWithTexture(texture, t->rect, t->rotated);
    picture->setAnchorPoint(engine::Vec2(0, 0));
    picture->setPosition(static_cast<float>(t->posX), static_cast<float>(t->posY));
    engine::Sprite* holder = engine::Sprite::create();
    holder->addChild(picture);
    // This adds a reference to the returned holder, which is the caller's to release.
    holder->retain();
    return holder;
}
