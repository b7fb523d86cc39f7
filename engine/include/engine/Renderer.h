#pragma once

#include "engine/AffineTransform.h"
#include "engine/Color.h"
#include "engine/Rect.h"
#include "engine/Vec2.h"

#include <memory>
#include <vector>

namespace engine {

class Texture2D;

// Draws textured quads and filled polygons on the current target, batching consecutive quads on the
// same texture into one draw call. Positions come in drawing coordinates (y up) and go through the
// target's projection to its pixels. Colours are premultiplied here; callers pass straight values.
class Renderer {
  public:
    struct QuadVertex {
        Vec2 position;  // drawing coordinates, already transformed to the scene
        Vec2 uv;        // 0..1 texture coordinates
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
    void setProjection(const AffineTransform& projection) {
        flush();
        projection_ = projection;
    }
    const AffineTransform& getProjection() const { return projection_; }

    // Render targets (render textures). Nested targets are allowed.
    void pushTarget(Texture2D* target, const AffineTransform& projection);
    void popTarget();
    // Clears the current target to a straight colour.
    void clear(Color4F color);

    void flush();
    // Draw calls issued since the last reset (for the benchmark and tests).
    unsigned getDrawCalls() const { return drawCalls_; }
    void resetStats() { drawCalls_ = 0; }

    void* getNativeRenderer() const { return native_; }

  private:
    struct Target {
        void* texture;
        AffineTransform projection;
        // The clip of what the target interrupts, given back when it ends.
        bool clipped;
        int clip[4];
    };
    void* native_;
    AffineTransform projection_;
    Texture2D* batchTexture_ = nullptr;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::vector<Target> targets_;
    unsigned drawCalls_ = 0;
};

}  // namespace engine
