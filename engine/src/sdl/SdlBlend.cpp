/*
 * Prepares images for premultiplied blending and holds the renderer that textures are created on.
 * Pixels go from a surface through conversion and premultiplying into uploadSurface(), which sets
 * the matching blend mode. Null is passed along at each conversion and upload step, so callers can
 * chain them and check once.
 */
#include "sdl/SdlBlend.h"

namespace engine::sdl {

namespace {
SDL_Renderer* gRenderer = nullptr;
}

SDL_Renderer* currentRenderer() {
    return gRenderer;
}
void setCurrentRenderer(SDL_Renderer* renderer) {
    gRenderer = renderer;
}

void premultiplySurface(SDL_Surface* surface) {
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        // Steps by pitch because rows may be padded beyond width * 4 bytes.
        auto* row = static_cast<Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            Uint8* p = row + x * 4;
            // RGBA32 is R, G, B, A in memory order on every platform.
            const unsigned a = p[3];
            // Adding 127 rounds to nearest: 200 at alpha 127 gives 25527 / 255 = 100. A second
            // pass would darken the pixels again.
            p[0] = static_cast<Uint8>((p[0] * a + 127) / 255);
            p[1] = static_cast<Uint8>((p[1] * a + 127) / 255);
            p[2] = static_cast<Uint8>((p[2] * a + 127) / 255);
        }
    }
    SDL_UnlockSurface(surface);
}

SDL_Surface* toPremultipliedRGBA(SDL_Surface* source) {
    if (source == nullptr) {
        return nullptr;
    }
    // This is a new surface; the caller still has to free the source as well as the result.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba != nullptr) {
        premultiplySurface(rgba);
    }
    return rgba;
}

SDL_Texture* uploadSurface(SDL_Renderer* renderer, SDL_Surface* rgba) {
    if (renderer == nullptr || rgba == nullptr) {
        return nullptr;
    }
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, rgba->w, rgba->h);
    if (texture == nullptr) {
        return nullptr;
    }
    // The pixels are copied, so the caller may free the surface afterwards.
    SDL_UpdateTexture(texture, nullptr, rgba->pixels, rgba->pitch);
    SDL_SetTextureBlendMode(texture, premultipliedBlendMode());
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

}  // namespace engine::sdl
