/*
 * Collects textured quads into one vertex and index list and hands them to SDL in as few calls as
 * possible. drawQuad() only queues; flush() sends the batch, and it runs whenever the texture
 * changes and before solid shapes, clears and target switches, so that everything reaches the
 * screen in the order it was requested. Positions pass through projection_ when queued, and
 * colours are premultiplied to suit the blend mode. pushTarget() and popTarget() save and restore
 * the drawing state as a stack.
 */
#include "engine/Renderer.h"

#include "engine/Texture2D.h"
#include "sdl/SdlBlend.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

struct Renderer::Impl {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

Renderer::Renderer(void* nativeRenderer) : native_(nativeRenderer), impl_(std::make_unique<Impl>()) {
    // Room for 1024 quads at 4 vertices and 6 indices each; the lists still grow beyond that.
    impl_->vertices.reserve(4096);
    impl_->indices.reserve(6144);
    // SDL uses this mode for geometry without a texture; textured geometry follows the texture's
    // own blend mode.
    SDL_SetRenderDrawBlendMode(static_cast<SDL_Renderer*>(native_), sdl::premultipliedBlendMode());
}

// Defined here because the unique_ptr can only destroy Impl where its full type is known.
Renderer::~Renderer() = default;

static SDL_Color premultiplied(Color3B tint, int opacity) {
    const int a = std::clamp(opacity, 0, 255);
    // Tint (255, 128, 0) at opacity 128 becomes (128, 64, 0, 128); the division rounds down.
    return SDL_Color{static_cast<Uint8>(tint.r * a / 255), static_cast<Uint8>(tint.g * a / 255),
                     static_cast<Uint8>(tint.b * a / 255), static_cast<Uint8>(a)};
}

void Renderer::drawQuad(Texture2D* texture, const QuadVertex (&corners)[4], Color3B tint, int opacity) {
    // A batch can carry only one texture, so the quads queued with the old one must go out before
    // it is replaced.
    if (texture != batchTexture_) {
        flush();
        batchTexture_ = texture;
    }
    const SDL_Color color = premultiplied(tint, opacity);
    const int base = static_cast<int>(impl_->vertices.size());
    for (const QuadVertex& c : corners) {
        const Vec2 p = projection_.apply(c.position);
        impl_->vertices.push_back(SDL_Vertex{{p.x, p.y}, color, {c.uv.x, c.uv.y}});
    }
    // Two triangles share the diagonal from corner 0 to corner 2, so corners must run around the
    // quad's edge. The second quad of a batch has base 4 and gives 4, 5, 6 and 4, 6, 7.
    const int quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    impl_->indices.insert(impl_->indices.end(), quad, quad + 6);
}

namespace {
// Points through the node's transform and the target's projection, in one straight colour made
// premultiplied.
std::vector<SDL_Vertex> solidVertices(const Vec2* points, int count, const AffineTransform& transform,
                                      const AffineTransform& projection, Color4F color) {
    const float a = std::clamp(color.a, 0.0f, 1.0f);
    // Adding 0.5 rounds to the nearest byte: full red at alpha 0.5 gives 127.5 + 0.5 = 128.
    const SDL_Color c{static_cast<Uint8>(std::clamp(color.r, 0.0f, 1.0f) * a * 255 + 0.5f),
                      static_cast<Uint8>(std::clamp(color.g, 0.0f, 1.0f) * a * 255 + 0.5f),
                      static_cast<Uint8>(std::clamp(color.b, 0.0f, 1.0f) * a * 255 + 0.5f),
                      static_cast<Uint8>(a * 255 + 0.5f)};
    std::vector<SDL_Vertex> v;
    v.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const Vec2 p = projection.apply(transform.apply(points[i]));
        v.push_back(SDL_Vertex{{p.x, p.y}, c, {0, 0}});
    }
    return v;
}
}  // namespace

void Renderer::drawSolidPolygon(const Vec2* points, int count, const AffineTransform& transform,
                                Color4F color) {
    if (count < 3) {
        return;
    }
    // Quads queued earlier belong underneath this shape.
    flush();
    const std::vector<SDL_Vertex> v = solidVertices(points, count, transform, projection_, color);
    std::vector<int> idx;
    // A fan around point 0, which fills convex outlines correctly. Five points give (0, 1, 2), (0,
    // 2, 3) and (0, 3, 4).
    for (int i = 1; i + 1 < count; ++i) {
        idx.insert(idx.end(), {0, i, i + 1});
    }
    SDL_RenderGeometry(static_cast<SDL_Renderer*>(native_), nullptr, v.data(), count, idx.data(),
                       static_cast<int>(idx.size()));
    ++drawCalls_;
}

void Renderer::drawSolidTriangles(const Vec2* points, int count, const AffineTransform& transform,
                                  Color4F color) {
    // Drops an incomplete last triangle: 8 points draw as 6.
    count -= count % 3;
    if (count <= 0) {
        return;
    }
    flush();
    const std::vector<SDL_Vertex> v = solidVertices(points, count, transform, projection_, color);
    SDL_RenderGeometry(static_cast<SDL_Renderer*>(native_), nullptr, v.data(), count, nullptr, 0);
    ++drawCalls_;
}

void Renderer::flush() {
    if (impl_->indices.empty()) {
        return;
    }
    // The handle is read only now, so a texture passed to drawQuad() must stay alive until the
    // batch is flushed.
    auto* tex = batchTexture_ ? static_cast<SDL_Texture*>(batchTexture_->getNativeHandle()) : nullptr;
    SDL_RenderGeometry(static_cast<SDL_Renderer*>(native_), tex, impl_->vertices.data(),
                       static_cast<int>(impl_->vertices.size()), impl_->indices.data(),
                       static_cast<int>(impl_->indices.size()));
    ++drawCalls_;
    // Clearing keeps the allocated memory for the next batch.
    impl_->vertices.clear();
    impl_->indices.clear();
}

void Renderer::pushTarget(Texture2D* target, const AffineTransform& projection) {
    // Queued quads belong to the old target and must be drawn before SDL switches.
    flush();
    auto* sdlRenderer = static_cast<SDL_Renderer*>(native_);
    // The clip is read before the switch, while it still describes the target being left.
    SDL_Rect clip{};
    SDL_RenderGetClipRect(sdlRenderer, &clip);
    targets_.push_back(Target{SDL_GetRenderTarget(sdlRenderer),
                              projection_,
                              SDL_RenderIsClipEnabled(sdlRenderer) == SDL_TRUE,
                              {clip.x, clip.y, clip.w, clip.h}});
    SDL_SetRenderTarget(sdlRenderer, static_cast<SDL_Texture*>(target->getNativeHandle()));
    // Targets draw without the window's show-all viewport and its clip.
    SDL_RenderSetViewport(sdlRenderer, nullptr);
    SDL_RenderSetClipRect(sdlRenderer, nullptr);
    projection_ = projection;
}

void Renderer::popTarget() {
    // Sends what was drawn for the inner target while that is still the current one.
    flush();
    if (targets_.empty()) {
        return;
    }
    auto* sdlRenderer = static_cast<SDL_Renderer*>(native_);
    const Target& back = targets_.back();
    SDL_SetRenderTarget(sdlRenderer, static_cast<SDL_Texture*>(back.texture));
    SDL_RenderSetViewport(sdlRenderer, nullptr);
    const SDL_Rect clip{back.clip[0], back.clip[1], back.clip[2], back.clip[3]};
    // A null rectangle switches clipping off, which differs from clipping to an empty saved
    // rectangle.
    SDL_RenderSetClipRect(sdlRenderer, back.clipped ? &clip : nullptr);
    projection_ = back.projection;
    targets_.pop_back();
}

void Renderer::clear(Color4F color) {
    // Otherwise quads requested before the clear would be drawn after it and show on top.
    flush();
    auto* r = static_cast<SDL_Renderer*>(native_);
    const float a = std::clamp(color.a, 0.0f, 1.0f);
    SDL_SetRenderDrawColor(r, static_cast<Uint8>(color.r * a * 255 + 0.5f),
                           static_cast<Uint8>(color.g * a * 255 + 0.5f),
                           static_cast<Uint8>(color.b * a * 255 + 0.5f), static_cast<Uint8>(a * 255 + 0.5f));
    SDL_RenderClear(r);
}

}  // namespace engine
