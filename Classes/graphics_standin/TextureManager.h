#pragma once

#include <string>
#include <vector>

namespace engine {
class Sprite;
class Texture2D;
}  // namespace engine
class OneTexture;

// The main atlas. This stand-in holds no pictures: every lookup answers none.
class TextureManager {
  public:
    static TextureManager* getInstance();
    OneTexture* getOneTexture(const std::string& name);
    engine::Sprite* getSprite(const std::string& name);
    engine::Sprite* createSpr(OneTexture* t);

    engine::Texture2D* texture = nullptr;
    std::vector<OneTexture*> textures;
    static TextureManager* _TextureManager;
};
