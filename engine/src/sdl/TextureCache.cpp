#include "engine/TextureCache.h"

#include "engine/FileUtils.h"
#include "engine/Texture2D.h"
#include "sdl/PictureDecoder.h"
#include "sdl/SdlBlend.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

namespace {

// The largest texture the renderer takes: a picture beyond it could not be shown anyway.
int rendererLimit() {
    SDL_RendererInfo info{};
    if (sdl::currentRenderer() == nullptr || SDL_GetRendererInfo(sdl::currentRenderer(), &info) != 0 ||
        info.max_texture_width <= 0 || info.max_texture_height <= 0) {
        return TextureCache::kDefaultLargestPicture;
    }
    return std::min(info.max_texture_width, info.max_texture_height);
}

}  // namespace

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
    SDL_Surface* rgba = sdl::PictureDecoder::decode(full, std::min(largestPicture_, rendererLimit()));
    if (rgba != nullptr) {
        sdl::premultiplySurface(rgba);
    }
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

void TextureCache::setLargestPicture(int side) {
    largestPicture_ = std::max(side, 1);
}

void TextureCache::removeTextureForKey(const std::string& path) {
    if (auto it = textures_.find(path); it != textures_.end()) {
        it->second->release();
        textures_.erase(it);
    }
}

void TextureCache::removeAllTextures() {
    for (auto& [path, texture] : textures_) {
        texture->release();
    }
    textures_.clear();
}

}  // namespace engine
