#pragma once

#include "engine/AffineTransform.h"
#include "engine/Color.h"
#include "engine/DrawList.h"
#include "engine/Rect.h"
#include "engine/Vec2.h"

#include <memory>
#include <vector>

namespace engine {

class Texture2D;

// Draws textured quads and filled polygons on the current target. Positions come in drawing
// coordinates (y up) and go through the target's projection to its pixels; what falls outside the
// target (or, on the window, outside the drawing area) is dropped. Colours are premultiplied here;
// callers pass straight values.
//
// What is drawn is kept as a list of items and sent when needed, items of one texture in one call
// where no pixel sees a different order. On the window a frame is kept until it ends: then it is
// drawn whole, or only where it differs from the last frame, or not at all when nothing changed.
class Renderer {
  public:
    struct QuadVertex {
        Vec2 position;  // drawing coordinates, already transformed to the scene
        Vec2 uv;        // 0..1 texture coordinates
    };

    // How a frame on the window is drawn when it ends.
    enum class Redraw {
        Always,          // whole, every frame
        Changed,         // whole when it differs from the last frame; otherwise not at all
        ChangedRegions,  // only where it differs; the target must keep its pixels between frames
    };

    explicit Renderer(void* nativeRenderer);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Corners in the order bottom-left, bottom-right, top-right, top-left.
    void drawQuad(Texture2D* texture, const QuadVertex (&corners)[4], Color3B tint, int opacity);
    // A convex polygon filled with one colour.
    void drawSolidPolygon(const Vec2* points, int count, const AffineTransform& transform, Color4F color);
    // Many small shapes of one colour in one draw call: every three points are a triangle.
    void drawSolidTriangles(const Vec2* points, int count, const AffineTransform& transform, Color4F color);

    // The projection maps drawing coordinates to the current target's pixels.
    void setProjection(const AffineTransform& projection) { projection_ = projection; }
    const AffineTransform& getProjection() const { return projection_; }

    // A frame on the window, which must be the current target. `clip` is the drawing area in its
    // pixels (x, y of the top-left corner): nothing is drawn outside it, and the rest is black.
    void beginFrame(const Rect& clip);
    // Draws what the frame has not drawn yet, as `redraw` says; `whole` asks for the whole picture
    // whatever changed (the target's pixels were lost). True when anything was drawn, that is, when
    // the frame is to be shown.
    bool finishFrame(Redraw redraw, bool whole);
    // Draws the last finished frame again, whole (someone reads a picture that was not drawn).
    void redrawFrame();
    // The items of the last finished frame, in the order they were drawn.
    const DrawList& lastFrame() const { return last_; }

    // Render targets (render textures). Nested targets are allowed.
    void pushTarget(Texture2D* target, const AffineTransform& projection);
    void popTarget();
    // Clears the current target to a straight colour.
    void clear(Color4F color);

    // Draws everything kept so far on the current target.
    void flush();
    // Draw calls issued since the last reset (for the benchmark and tests).
    unsigned getDrawCalls() const { return drawCalls_; }
    void resetStats() { drawCalls_ = 0; }
    // Regions the last finished frame drew again on their own (0: it was drawn whole, or not at all).
    std::size_t getRegionsDrawn() const { return regionsDrawn_; }

    void* getNativeRenderer() const { return native_; }

  private:
    struct Target {
        void* texture;
        AffineTransform projection;
        // The clip of what the target interrupts, given back when it ends.
        bool clipped;
        int clip[4];
        Rect cull;
    };
    DrawList& currentList();
    bool culled(const DrawList::Vertex* vertices, int count) const;
    void addSolid(const Vec2* points, int count, const AffineTransform& transform, Color4F color, bool fan);
    void issue(const DrawList& list, std::size_t first, std::size_t last, const Rect* within);
    void clearWindow();
    void setClip(const Rect* rect);

    void* native_;
    AffineTransform projection_;
    std::vector<Target> targets_;
    unsigned drawCalls_ = 0;
    std::size_t regionsDrawn_ = 0;

    // Items on a render target, or on the window outside a frame: drawn by the next flush.
    DrawList pending_;
    // The window's frame: kept until it ends, then compared with the last one.
    DrawList frame_;
    DrawList last_;
    bool inFrame_ = false;
    Rect clip_;
    Rect lastClip_;
    bool lastValid_ = false;
    // Items of the frame drawn already (something needed them in order), and whether the window
    // was cleared for it.
    std::size_t drawnUpTo_ = 0;
    bool windowCleared_ = false;
    // The frame drew something the list does not hold (a clear of the window to a colour).
    bool unlisted_ = false;
    // Where items are dropped; empty: nowhere.
    Rect cull_;

    struct Scratch;
    std::unique_ptr<Scratch> scratch_;
};

}  // namespace engine
