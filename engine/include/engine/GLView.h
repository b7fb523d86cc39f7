#pragma once

#include "engine/Rect.h"
#include "engine/Size.h"
#include "engine/Vec2.h"

#include <memory>
#include <string>

namespace engine {

namespace sdl {
class FrameLimiter;
}

class Renderer;

enum class ResolutionPolicy { ShowAll };

// The window and its OpenGL renderer (SDL). Headless views use SDL's offscreen driver with the same
// renderer, so what a test draws is what a player sees.
class GLView {
  public:
    struct Options {
        std::string title = "Quelvaro";
        int width = 1200;
        int height = 800;
        bool headless = false;
        bool fullscreen = false;
        bool vsync = true;
    };
    // nullptr and an explanation in `error` when no OpenGL renderer can be had.
    static std::unique_ptr<GLView> create(const Options& options, std::string& error);
    static GLView* getInstance();
    ~GLView();

    Size getFrameSize() const { return frameSize_; }
    // The drawing area; until set it is the frame size. Show-all: uniform scale by the smaller ratio,
    // centred, bars where the aspect ratios differ.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return designSize_; }
    float getScale() const { return scale_; }
    Rect getViewport() const { return viewport_; }
    bool isHeadless() const { return headless_; }

    // Window pixels (origin top-left) to view points (design units, y down).
    Vec2 frameToView(Vec2 framePoint) const;
    // Drawing coordinates (design units, y up) to window pixels (origin top-left).
    Vec2 drawingToFrame(Vec2 point) const;

    // Events from the window system go to the director's dispatchers; false once the window was closed.
    struct EventResult {
        bool quit = false;
        bool enteredBackground = false;
        bool enteredForeground = false;
    };
    EventResult pollEvents();

    Renderer& getRenderer() { return *renderer_; }
    void beginFrame();
    void endFrame();
    // The frame as drawn so far, as a PNG file; false on failure.
    bool saveScreenshot(const std::string& path) const;
    // One pixel of the window (r, g, b, a); synchronises with the GPU.
    unsigned readPixel(int x, int y) const;
    std::string getRendererName() const;
    void* getNativeRenderer() const;

  private:
    GLView() = default;
    void updateViewport();

    void* window_ = nullptr;
    void* sdlRenderer_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    Size frameSize_;
    Size designSize_;
    float scale_ = 1;
    Rect viewport_;
    bool headless_ = false;
    bool mouseDown_ = false;
    std::unique_ptr<sdl::FrameLimiter> frameLimiter_;
};

}  // namespace engine
