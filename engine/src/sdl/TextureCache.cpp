/*
 * Loads PNG files into textures and keeps them by path until the cache is emptied. A miss in
 * addImage() runs through file lookup, decoding, premultiplying and upload; a hit returns the
 * stored texture at once.
 */
#include "engine/TextureCache.h"

#include "engine/FileUtils.h"
#include "engine/Texture2D.h"
#include "sdl/SdlBlend.h"

#include <SDL.h>

// PNG decoding by stb_image rather than SDL_image's libpng, which prints its complaints about a
// damaged file on standard error; stb only answers with a null picture.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_FAILURE_STRINGS
#include <stb_image.h>

#include <climits>

namespace engine {

namespace {

// The picture as premultiplied RGBA32, or nullptr for a missing, damaged or oversized file.
SDL_Surface* decodePng(const std::string& path) {
    const auto bytes = FileUtils::getInstance().getFileData(path);
    // The decoder takes its length as an int, so larger data must be refused before the cast.
    if (!bytes || bytes->empty() || bytes->size() > static_cast<std::size_t>(INT_MAX)) {
        return nullptr;
    }
    int w = 0;
    int h = 0;
    int channels = 0;
    stbi_uc* pixels =
        stbi_load_from_memory(bytes->data(), static_cast<int>(bytes->size()), &w, &h, &channels, 4);
    if (pixels == nullptr) {
        return nullptr;
    }
    SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (rgba != nullptr) {
        // Decoded rows are tightly packed while the surface may pad its own, so rows are copied
        // one at a time.
        for (int y = 0; y < h; ++y) {
            SDL_memcpy(static_cast<Uint8*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                       pixels + static_cast<std::ptrdiff_t>(y) * w * 4, static_cast<std::size_t>(w) * 4);
        }
        sdl::premultiplySurface(rgba);
    }
    stbi_image_free(pixels);
    return rgba;
}

}  // namespace

TextureCache& TextureCache::getInstance() {
    static TextureCache cache;
    return cache;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    // The key is the path as given, not the resolved one, so two spellings of one file load twice.
    if (auto it = textures_.find(path); it != textures_.end()) {
        return it->second;
    }
    const std::string full = FileUtils::getInstance().fullPathForFilename(path);
    if (full.empty() || sdl::currentRenderer() == nullptr) {
        return nullptr;
    }
    SDL_Surface* rgba = decodePng(full);
    SDL_Texture* native = sdl::uploadSurface(sdl::currentRenderer(), rgba);
    // The size has to be read before the surface is freed.
    const int w = rgba ? rgba->w : 0;
    const int h = rgba ? rgba->h : 0;
    SDL_FreeSurface(rgba);
    Texture2D* texture = Texture2D::createWithNativeHandle(native, w, h, path);
    // Failures are not remembered; the next request for this path tries the file again.
    if (texture == nullptr) {
        return nullptr;
    }
    // The new texture is autoreleased, so the cache needs its own reference to keep it.
    texture->retain();
    textures_[path] = texture;
    return texture;
}

Texture2D* TextureCache::textureForKey(const std::string& path) const {
    auto it = textures_.find(path);
    // Never loads anything.
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeAllTextures() {
    for (auto& [path, texture] : textures_) {
        // Gives up only the cache's reference; textures retained elsewhere live on.
        texture->release();
    }
    textures_.clear();
}

}  // namespace engine
