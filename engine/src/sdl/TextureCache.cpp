/*
 * Hands out textures by path and holds a reference to each until it is removed. A picture gets
 * here in one of three ways: loaded at once, started ahead by a preload and collected later, or
 * deferred, with only its size worked out until the native handle is asked for. A preload can
 * start without a renderer but needs one to become a texture, so preloads wait in their own map
 * until a frame uploads them or a request takes one over.
 */
#include "engine/TextureCache.h"

#include "engine/FileUtils.h"
#include "engine/Texture2D.h"
#include "sdl/PictureDecoder.h"
#include "sdl/PictureLoad.h"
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
    // A picture has to fit both ways, so the smaller side counts: 16384 by 8192 gives 8192.
    return std::min(info.max_texture_width, info.max_texture_height);
}

}  // namespace

TextureCache& TextureCache::getInstance() {
    static TextureCache cache;
    return cache;
}

TextureCache::TextureCache() = default;
TextureCache::~TextureCache() = default;

int TextureCache::largestTexture() const {
    return std::min(largestPicture_, rendererLimit());
}

// Finishes the load, wraps its texture and holds it under the path. The texture arrives
// autoreleased, so without the retain the map would point at a destroyed object once the pool
// drains. A failed load stores nothing, so a later request starts afresh.
Texture2D* TextureCache::keep(const std::string& path, sdl::PictureLoad& load) {
    load.finish(sdl::currentRenderer(), largestTexture());
    Texture2D* texture =
        Texture2D::createWithNativeHandle(load.takeTexture(), load.width(), load.height(), path);
    if (texture == nullptr) {
        return nullptr;
    }
    texture->retain();
    textures_[path] = texture;
    return texture;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    if (auto it = textures_.find(path); it != textures_.end()) {
        return it->second;
    }
    if (sdl::currentRenderer() == nullptr) {
        return nullptr;
    }
    std::shared_ptr<sdl::PictureLoad> load;
    if (auto it = preloads_.find(path); it != preloads_.end()) {
        load = it->second;
        // Taken out of the map before it is finished, so uploadPreloaded does not meet it again;
        // the local pointer keeps it alive.
        preloads_.erase(it);
    } else {
        const std::string full = FileUtils::getInstance().fullPathForFilename(path);
        if (full.empty()) {
            return nullptr;
        }
        load = sdl::PictureLoad::start(full, largestPicture_);
    }
    return keep(path, *load);
}

void TextureCache::preload(const std::string& path) {
    if (textures_.count(path) != 0 || preloads_.count(path) != 0) {
        return;
    }
    const std::string full = FileUtils::getInstance().fullPathForFilename(path);
    if (!full.empty()) {
        preloads_[path] = sdl::PictureLoad::start(full, largestPicture_);
    }
}

bool TextureCache::uploadPreloaded() {
    if (sdl::currentRenderer() == nullptr) {
        return preloads_.empty();
    }
    for (auto it = preloads_.begin(); it != preloads_.end();) {
        // Whatever is decoded goes into its texture now; the rest in a later frame.
        if (!it->second->uploadDecoded(sdl::currentRenderer(), largestTexture())) {
            ++it;
            continue;
        }
        // The path passed here belongs to the map entry, so the entry is erased only afterwards.
        // It goes even when no texture came out, or the preloads would never count as finished.
        keep(it->first, *it->second);
        it = preloads_.erase(it);
    }
    return preloads_.empty();
}

void TextureCache::finishPreloads() {
    if (sdl::currentRenderer() == nullptr) {
        return;
    }
    for (auto& [path, load] : preloads_) {
        keep(path, *load);
    }
    preloads_.clear();
}

void TextureCache::forgetPreloads() {
    // A load still decoding keeps itself alive until its last band is done, then goes.
    preloads_.clear();
}

Texture2D* TextureCache::addImageLater(const std::string& path) {
    if (auto it = textures_.find(path); it != textures_.end()) {
        return it->second;
    }
    const std::string full = FileUtils::getInstance().fullPathForFilename(path);
    const auto bytes = full.empty() ? std::nullopt : FileUtils::getInstance().getFileData(full);
    int w = 0, h = 0;
    if (!bytes || !sdl::PictureDecoder::fits(bytes->data(), bytes->size(), largestPicture_) ||
        !sdl::PictureDecoder::readSize(bytes->data(), bytes->size(), w, h)) {
        return nullptr;
    }
    const int largestSide = largestPicture_;
    // Runs at the first getNativeHandle and reads the file again. The side limit for decoding is
    // the one in force at the request, while largestTexture() is asked only now. It holds this, so
    // the cache must still exist when the texture is first used.
    Texture2D* texture = Texture2D::createDeferred(w, h, path, [full, largestSide, w, h, this]() -> void* {
        std::shared_ptr<sdl::PictureLoad> load = sdl::PictureLoad::start(full, largestSide);
        load->finish(sdl::currentRenderer(), largestTexture());
        SDL_Texture* native = load->takeTexture();
        // A file that changed since its header was read would be drawn from the wrong places.
        if (native != nullptr && (load->width() != w || load->height() != h)) {
            SDL_DestroyTexture(native);
            native = nullptr;
        }
        return native;
    });
    texture->retain();
    textures_[path] = texture;
    return texture;
}

Texture2D* TextureCache::textureForKey(const std::string& path) const {
    auto it = textures_.find(path);
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::setLargestPicture(int side) {
    // Zero or a negative side becomes 1.
    largestPicture_ = std::max(side, 1);
}

void TextureCache::removeTextureForKey(const std::string& path) {
    if (auto it = textures_.find(path); it != textures_.end()) {
        // Drops only the cache's reference: a texture retained elsewhere lives on, while the next
        // addImage loads a new one.
        it->second->release();
        textures_.erase(it);
    }
}

void TextureCache::removeAllTextures() {
    for (auto& [path, texture] : textures_) {
        texture->release();
    }
    textures_.clear();
    forgetPreloads();
}

}  // namespace engine
