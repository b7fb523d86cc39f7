/*
 * Wraps an SDL texture in a reference-counted object that either receives its native handle at
 * once or makes it on first use. Both factories return an autoreleased texture, so a caller that
 * keeps one must retain it. The destructor destroys the native texture, so a handle passed in is
 * owned from then on.
 */
#include "engine/Texture2D.h"

#include <SDL.h>

namespace engine {

namespace {
// Shared by all textures, so two of them do not get the same key; counting from 1 leaves 0 unused.
std::uint64_t nextContentKey = 1;
}

Texture2D* Texture2D::createWithNativeHandle(void* handle, int width, int height, std::string path) {
    if (handle == nullptr) {
        return nullptr;
    }
    Texture2D* texture = createDeferred(width, height, std::move(path), nullptr);
    texture->handle_ = handle;
    return texture;
}

Texture2D* Texture2D::createDeferred(int width, int height, std::string path, std::function<void*()> load) {
    auto* texture = new Texture2D();
    texture->load_ = std::move(load);
    texture->contentKey_ = nextContentKey++;
    texture->width_ = width;
    texture->height_ = height;
    texture->path_ = std::move(path);
    texture->autorelease();
    return texture;
}

void* Texture2D::getNativeHandle() const {
    if (handle_ == nullptr && load_) {
        // The loader is moved out before it runs, so it runs at most once: after a failure, later
        // calls return nullptr without trying again.
        std::function<void*()> load = std::move(load_);
        load_ = nullptr;
        handle_ = load();
        if (handle_ != nullptr) {
            SDL_SetTextureScaleMode(static_cast<SDL_Texture*>(handle_),
                                    filter_ == Filter::Nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        }
    }
    return handle_;
}

Texture2D::~Texture2D() {
    if (handle_ != nullptr) {
        SDL_DestroyTexture(static_cast<SDL_Texture*>(handle_));
    }
}

void Texture2D::setFilter(Filter filter) {
    filter_ = filter;
    // The same texels sampled another way are another picture.
    contentChanged();
    // A deferred texture takes the sampling when its picture arrives.
    if (handle_ != nullptr) {
        SDL_SetTextureScaleMode(static_cast<SDL_Texture*>(handle_),
                                filter == Filter::Nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    }
}

void Texture2D::contentChanged() {
    contentKey_ = nextContentKey++;
}

}  // namespace engine
