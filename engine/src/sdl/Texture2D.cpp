/*
 * Wraps an SDL texture in a reference-counted object that owns it: the handle passed in at
 * creation is destroyed with the object.
 */
#include "engine/Texture2D.h"

#include <SDL.h>

namespace engine {

Texture2D* Texture2D::createWithNativeHandle(void* handle, int width, int height, std::string path) {
    // Lets callers pass on the result of a failed upload unchecked; they get nullptr back.
    if (handle == nullptr) {
        return nullptr;
    }
    auto* texture = new Texture2D();
    texture->handle_ = handle;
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
    SDL_SetTextureScaleMode(static_cast<SDL_Texture*>(handle_),
                            filter == Filter::Nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
}

}  // namespace engine
