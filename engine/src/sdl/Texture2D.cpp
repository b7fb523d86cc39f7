#include "engine/Texture2D.h"

#include <SDL.h>

namespace engine {

namespace {
std::uint64_t nextContentKey = 1;
}

Texture2D* Texture2D::createWithNativeHandle(void* handle, int width, int height, std::string path) {
    if (handle == nullptr) {
        return nullptr;
    }
    auto* texture = new Texture2D();
    texture->handle_ = handle;
    texture->contentKey_ = nextContentKey++;
    texture->width_ = width;
    texture->height_ = height;
    texture->path_ = std::move(path);
    texture->autorelease();
    return texture;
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
    SDL_SetTextureScaleMode(static_cast<SDL_Texture*>(handle_),
                            filter == Filter::Nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
}

void Texture2D::contentChanged() {
    contentKey_ = nextContentKey++;
}

}  // namespace engine
