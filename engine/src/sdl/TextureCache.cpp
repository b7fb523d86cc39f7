#include "engine/TextureCache.h"

#include "engine/FileUtils.h"
#include "engine/Texture2D.h"
#include "sdl/SdlBlend.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

TextureCache& TextureCache::getInstance() {
    static TextureCache cache;
    return cache;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    if (auto it = textures_.find(path); it != textures_.end()) {
        return it->second;
    }
    const std::string full = FileUtils::getInstance().fullPathForFilename(path);
    if (full.empty() || sdl::currentRenderer() == nullptr) {
        return nullptr;
    }
    SDL_Surface* loaded = IMG_Load(full.c_str());
    SDL_Surface* rgba = sdl::toPremultipliedRGBA(loaded);
    SDL_FreeSurface(loaded);
    SDL_Texture* native = sdl::uploadSurface(sdl::currentRenderer(), rgba);
    const int w = rgba ? rgba->w : 0;
    const int h = rgba ? rgba->h : 0;
    SDL_FreeSurface(rgba);
    Texture2D* texture = Texture2D::createWithNativeHandle(native, w, h, path);
    if (texture == nullptr) {
        return nullptr;
    }
    texture->retain();
    textures_[path] = texture;
    return texture;
}

Texture2D* TextureCache::textureForKey(const std::string& path) const {
    auto it = textures_.find(path);
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeAllTextures() {
    for (auto& [path, texture] : textures_) {
        texture->release();
    }
    textures_.clear();
}

}  // namespace engine
