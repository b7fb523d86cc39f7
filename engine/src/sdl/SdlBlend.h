#pragma once

#include <SDL.h>

namespace engine::sdl {

// Premultiplied alpha: source colours already carry their alpha.
inline SDL_BlendMode premultipliedBlendMode() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// Multiplies colour by alpha in place; the surface must be 32-bit with alpha.
void premultiplySurface(SDL_Surface* surface);

// An RGBA32 copy of any surface, premultiplied, ready for upload (nullptr on failure).
SDL_Surface* toPremultipliedRGBA(SDL_Surface* source);

// Creates a static texture from a premultiplied RGBA32 surface on the current renderer.
SDL_Texture* uploadSurface(SDL_Renderer* renderer, SDL_Surface* rgba);

// The renderer textures are created on; set once by the view.
SDL_Renderer* currentRenderer();
void setCurrentRenderer(SDL_Renderer* renderer);

}  // namespace engine::sdl
