/*
 * Gathers quads and solid shapes as projected vertices and hands them to SDL in batches. Between
 * beginFrame() and finishFrame(), drawing for the window goes into frame_, which is compared with
 * last_, the list of the frame before, so that nothing, a few regions or the whole window is
 * redrawn. Other drawing, such as into a pushed target, collects in pending_ until flush().
 * Changing or clearing the target flushes first, since gathered shapes belong to the target they
 * were gathered for. A flush inside a frame puts its beginning on the window, and finishFrame()
 * then adds the rest.
 */
#include "engine/Renderer.h"

#include "engine/Texture2D.h"
#include "sdl/SdlBlend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

SDL_Renderer* sdlOf(void* native) {
    return static_cast<SDL_Renderer*>(native);
}

DrawList::Vertex vertex(Vec2 p, SDL_Color c, Vec2 uv) {
    return DrawList::Vertex{p.x, p.y, c.r, c.g, c.b, c.a, uv.x, uv.y};
}

// Changes that cover more of the drawing area than this are drawn whole: a few large regions cost
// as much as the whole picture, and several passes over the list more.
constexpr float kWholeShare = 0.6f;
// Each region means another call of issue() for the frame, so changedRegions() is given this
// limit.
constexpr std::size_t kMaxRegions = 8;

}  // namespace

// Buffers kept from call to call to spare allocations: addSolid() fills the solid pair, issue()
// the others. Nothing in them is meant to outlast the call that filled it.
struct Renderer::Scratch {
    std::vector<DrawList::Batch> batches;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<DrawList::Vertex> solid;
    std::vector<int> solidIndices;
};

Renderer::Renderer(void* nativeRenderer) : native_(nativeRenderer), scratch_(std::make_unique<Scratch>()) {
    SDL_SetRenderDrawBlendMode(sdlOf(native_), sdl::premultipliedBlendMode());
}

// Defaulted here, where Scratch is a complete type, as unique_ptr needs in order to delete it.
Renderer::~Renderer() = default;

// Multiplies the tint by the clamped opacity, rounding down: 200 at opacity 128 gives 25600 / 255
// = 100.
static SDL_Color premultiplied(Color3B tint, int opacity) {
    const int a = std::clamp(opacity, 0, 255);
    return SDL_Color{static_cast<Uint8>(tint.r * a / 255), static_cast<Uint8>(tint.g * a / 255),
                     static_cast<Uint8>(tint.b * a / 255), static_cast<Uint8>(a)};
}

// While a target is pushed, even in the middle of a frame, shapes go to pending_, so frame_ lists
// only what the window itself shows.
DrawList& Renderer::currentList() {
    return inFrame_ && targets_.empty() ? frame_ : pending_;
}

// An empty cull_ means no limit. Within a frame it is the frame's clip, within a target the size
// of the texture.
bool Renderer::culled(const DrawList::Vertex* v, int count) const {
    return !cull_.isEmpty() && !DrawList::overlap(DrawList::boundsOf(v, count), cull_);
}

void Renderer::drawQuad(Texture2D* texture, const QuadVertex (&corners)[4], Color3B tint, int opacity) {
    const SDL_Color color = premultiplied(tint, opacity);
    DrawList::Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        // Projected now and not in issue(), so a later change of projection_ leaves gathered
        // shapes where they are.
        v[i] = vertex(projection_.apply(corners[i].position), color, corners[i].uv);
    }
    if (culled(v, 4)) {
        return;
    }
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    currentList().add(texture, texture != nullptr ? texture->getContentKey() : 0, v, 4, kQuad, 6);
}

void Renderer::addSolid(const Vec2* points, int count, const AffineTransform& transform, Color4F color,
                        bool fan) {
    const float a = std::clamp(color.a, 0.0f, 1.0f);
    // Premultiplied and rounded: a red of 0.5 at alpha 0.5 becomes 0.25 * 255 + 0.5 = 64.25,
    // stored as 64.
    const SDL_Color c{static_cast<Uint8>(std::clamp(color.r, 0.0f, 1.0f) * a * 255 + 0.5f),
                      static_cast<Uint8>(std::clamp(color.g, 0.0f, 1.0f) * a * 255 + 0.5f),
                      static_cast<Uint8>(std::clamp(color.b, 0.0f, 1.0f) * a * 255 + 0.5f),
                      static_cast<Uint8>(a * 255 + 0.5f)};
    std::vector<DrawList::Vertex>& v = scratch_->solid;
    std::vector<int>& idx = scratch_->solidIndices;
    v.clear();
    idx.clear();
    for (int i = 0; i < count; ++i) {
        v.push_back(vertex(projection_.apply(transform.apply(points[i])), c, Vec2(0, 0)));
    }
    if (culled(v.data(), count)) {
        return;
    }
    if (fan) {
        // Triangles around point 0: five points give (0,1,2), (0,2,3) and (0,3,4), which fills a
        // convex outline.
        for (int i = 1; i + 1 < count; ++i) {
            idx.insert(idx.end(), {0, i, i + 1});
        }
    } else {
        for (int i = 0; i < count; ++i) {
            idx.push_back(i);
        }
    }
    currentList().add(nullptr, 0, v.data(), count, idx.data(), static_cast<int>(idx.size()));
}

void Renderer::drawSolidPolygon(const Vec2* points, int count, const AffineTransform& transform,
                                Color4F color) {
    if (count >= 3) {
        addSolid(points, count, transform, color, true);
    }
}

void Renderer::drawSolidTriangles(const Vec2* points, int count, const AffineTransform& transform,
                                  Color4F color) {
    // Drops trailing points that make no full triangle: of 8 points the first 6 are drawn.
    count -= count % 3;
    if (count > 0) {
        addSolid(points, count, transform, color, false);
    }
}

// Each batch from plan() has one texture and a list of items, and becomes one SDL call. Passing
// nullptr for the rect means no restriction to a region.
void Renderer::issue(const DrawList& list, std::size_t first, std::size_t last, const Rect* within) {
    Scratch& s = *scratch_;
    list.plan(first, last, within, s.batches);
    for (const DrawList::Batch& batch : s.batches) {
        void* native = batch.texture != nullptr ? batch.texture->getNativeHandle() : nullptr;
        if (batch.texture != nullptr && native == nullptr) {
            // A picture that could not be read shows nothing.
            continue;
        }
        s.vertices.clear();
        s.indices.clear();
        for (std::size_t i : batch.items) {
            const DrawList::Item& item = list.item(i);
            // An item's indices count from its own first vertex, so they are shifted: a second
            // quad, after four vertices, turns 0,1,2,0,2,3 into 4,5,6,4,6,7.
            const int base = static_cast<int>(s.vertices.size());
            const DrawList::Vertex* v = list.vertices() + item.firstVertex;
            for (int k = 0; k < item.vertexCount; ++k) {
                s.vertices.push_back(
                    SDL_Vertex{{v[k].x, v[k].y}, {v[k].r, v[k].g, v[k].b, v[k].a}, {v[k].u, v[k].v}});
            }
            const int* idx = list.indices() + item.firstIndex;
            for (int k = 0; k < item.indexCount; ++k) {
                s.indices.push_back(base + idx[k]);
            }
        }
        SDL_RenderGeometry(sdlOf(native_), static_cast<SDL_Texture*>(native), s.vertices.data(),
                           static_cast<int>(s.vertices.size()), s.indices.data(),
                           static_cast<int>(s.indices.size()));
        ++drawCalls_;
    }
}

void Renderer::setClip(const Rect* rect) {
    if (rect == nullptr) {
        SDL_RenderSetClipRect(sdlOf(native_), nullptr);
        return;
    }
    const SDL_Rect r{static_cast<int>(rect->getMinX()), static_cast<int>(rect->getMinY()),
                     static_cast<int>(rect->size.width), static_cast<int>(rect->size.height)};
    SDL_RenderSetClipRect(sdlOf(native_), &r);
}

// Blackens the window with the clip off, so the margins around it are covered too, then puts the
// frame's clip back. windowCleared_ keeps flush() from clearing again over parts already drawn.
void Renderer::clearWindow() {
    SDL_Renderer* r = sdlOf(native_);
    setClip(nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    setClip(&clip_);
    windowCleared_ = true;
}

void Renderer::flush() {
    if (inFrame_ && targets_.empty()) {
        // Something needs the frame drawn so far (a render target it samples, a read-back): draw it
        // in order; the rest of the frame follows it.
        if (!windowCleared_) {
            clearWindow();
        }
        issue(frame_, drawnUpTo_, frame_.size(), nullptr);
        // Only the mark moves; the list stays, because finishFrame() keeps it for comparison with
        // the next frame.
        drawnUpTo_ = frame_.size();
        return;
    }
    if (!pending_.empty()) {
        issue(pending_, 0, pending_.size(), nullptr);
        pending_.clear();
    }
}

void Renderer::beginFrame(const Rect& clip) {
    // Comes before inFrame_ is set, so that shapes gathered outside a frame are drawn from
    // pending_ ahead of this one.
    flush();
    clip_ = clip;
    cull_ = clip;
    frame_.clear();
    drawnUpTo_ = 0;
    windowCleared_ = false;
    inFrame_ = true;
}

// Returns whether the window was drawn on. Without an open frame, or with a target still pushed,
// it does nothing and returns false.
bool Renderer::finishFrame(Redraw redraw, bool whole) {
    if (!inFrame_ || !targets_.empty()) {
        return false;
    }
    inFrame_ = false;
    bool drawn = true;
    regionsDrawn_ = 0;
    // The old list can be compared only if it tells all that was drawn, under the same clip, and
    // the caller does not ask for a whole redraw.
    const bool comparable = lastValid_ && !unlisted_ && lastClip_ == clip_ && !whole;
    if (windowCleared_) {
        // Parts are on the window already, in order: the rest follows them.
        issue(frame_, drawnUpTo_, frame_.size(), nullptr);
    } else if (redraw == Redraw::Always || !comparable) {
        clearWindow();
        issue(frame_, 0, frame_.size(), nullptr);
    } else if (frame_.sameAs(last_)) {
        drawn = false;
    } else if (redraw == Redraw::Changed) {
        clearWindow();
        issue(frame_, 0, frame_.size(), nullptr);
    } else {
        std::vector<Rect> regions = frame_.changedRegions(last_, kMaxRegions);
        float area = 0;
        for (Rect& r : regions) {
            const float left = std::max(r.getMinX(), clip_.getMinX());
            const float top = std::max(r.getMinY(), clip_.getMinY());
            const float right = std::min(r.getMaxX(), clip_.getMaxX());
            const float bottom = std::min(r.getMaxY(), clip_.getMaxY());
            // Cuts the region to the clip; one that lies outside gets a zero width or height and
            // is dropped below.
            r = Rect(left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top));
            area += r.size.width * r.size.height;
        }
        std::erase_if(regions, [](const Rect& r) { return r.isEmpty(); });
        if (regions.empty()) {
            drawn = false;
        } else if (area > kWholeShare * clip_.size.width * clip_.size.height) {
            // With a clip of 1000 by 500 the limit is 300000, so two regions of 400 by 400, 320000
            // together, lead here.
            clearWindow();
            issue(frame_, 0, frame_.size(), nullptr);
        } else {
            SDL_Renderer* r = sdlOf(native_);
            regionsDrawn_ = regions.size();
            // Only these regions are touched, so the previous frame's pixels must still be in
            // place everywhere else.
            for (const Rect& region : regions) {
                setClip(&region);
                // What was there goes: the region is drawn from black, as a whole frame is.
                SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
                const SDL_Rect fill{static_cast<int>(region.getMinX()), static_cast<int>(region.getMinY()),
                                    static_cast<int>(region.size.width),
                                    static_cast<int>(region.size.height)};
                SDL_RenderFillRect(r, &fill);
                SDL_SetRenderDrawBlendMode(r, sdl::premultipliedBlendMode());
                issue(frame_, 0, frame_.size(), &region);
            }
            setClip(&clip_);
        }
    }
    // This frame's list becomes the one to compare with next time, even when nothing was drawn.
    std::swap(last_, frame_);
    frame_.clear();
    lastClip_ = clip_;
    // After a clear to a colour the list no longer says what the picture is.
    lastValid_ = !unlisted_;
    unlisted_ = false;
    cull_ = Rect();
    return drawn;
}

// Draws the last frame's list again and leaves it unchanged. It does nothing inside a frame, with
// a target pushed, or after a frame with a colour clear, whose list lacks that colour.
void Renderer::redrawFrame() {
    if (inFrame_ || !targets_.empty() || !lastValid_) {
        return;
    }
    clip_ = lastClip_;
    clearWindow();
    issue(last_, 0, last_.size(), nullptr);
}

void Renderer::pushTarget(Texture2D* target, const AffineTransform& projection) {
    // Shapes gathered so far belong to the current target. Within a frame this draws its beginning
    // on the window, after which finishFrame() can no longer skip the frame or redraw by region;
    // targets filled before beginFrame() avoid that.
    flush();
    auto* sdlRenderer = sdlOf(native_);
    SDL_Rect clip{};
    SDL_RenderGetClipRect(sdlRenderer, &clip);
    // Saves what popTarget() puts back, one entry for each push, so that targets can nest.
    targets_.push_back(Target{SDL_GetRenderTarget(sdlRenderer),
                              projection_,
                              SDL_RenderIsClipEnabled(sdlRenderer) == SDL_TRUE,
                              {clip.x, clip.y, clip.w, clip.h},
                              cull_});
    SDL_SetRenderTarget(sdlRenderer, static_cast<SDL_Texture*>(target->getNativeHandle()));
    // Targets draw without the window's show-all viewport and its clip.
    SDL_RenderSetViewport(sdlRenderer, nullptr);
    SDL_RenderSetClipRect(sdlRenderer, nullptr);
    projection_ = projection;
    cull_ =
        Rect(0, 0, static_cast<float>(target->getPixelsWide()), static_cast<float>(target->getPixelsHigh()));
    target->contentChanged();
}

void Renderer::popTarget() {
    // Must come before the target changes, so that the last shapes land in the texture being left.
    // Without a pushed target this is all that happens.
    flush();
    if (targets_.empty()) {
        return;
    }
    auto* sdlRenderer = sdlOf(native_);
    const Target& back = targets_.back();
    SDL_SetRenderTarget(sdlRenderer, static_cast<SDL_Texture*>(back.texture));
    SDL_RenderSetViewport(sdlRenderer, nullptr);
    const SDL_Rect clip{back.clip[0], back.clip[1], back.clip[2], back.clip[3]};
    SDL_RenderSetClipRect(sdlRenderer, back.clipped ? &clip : nullptr);
    projection_ = back.projection;
    cull_ = back.cull;
    // Removed last, because back refers to this entry.
    targets_.pop_back();
}

void Renderer::clear(Color4F color) {
    // Earlier shapes are issued first, so they end up under the clear and not over it.
    flush();
    if (inFrame_ && targets_.empty()) {
        // A colour under the frame instead of black: drawn now, and the next frame is drawn whole.
        windowCleared_ = true;
        unlisted_ = true;
    }
    auto* r = sdlOf(native_);
    const float a = std::clamp(color.a, 0.0f, 1.0f);
    // Premultiplied like the shapes: white at alpha 0.5 becomes 128 in all four channels.
    SDL_SetRenderDrawColor(r, static_cast<Uint8>(color.r * a * 255 + 0.5f),
                           static_cast<Uint8>(color.g * a * 255 + 0.5f),
                           static_cast<Uint8>(color.b * a * 255 + 0.5f), static_cast<Uint8>(a * 255 + 0.5f));
    SDL_RenderClear(r);
}

}  // namespace engine
