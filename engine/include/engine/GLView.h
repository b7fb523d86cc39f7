#pragma once

#include "engine/Cursor.h"
#include "engine/Rect.h"
#include "engine/Renderer.h"
#include "engine/Size.h"
#include "engine/Vec2.h"

#include <cstddef>
#include <memory>
#include <string>

namespace engine {

namespace sdl {
class FrameLimiter;
class GameControllers;
}  // namespace sdl

enum class ResolutionPolicy { ShowAll };

// The window and its OpenGL renderer (SDL). Headless views use SDL's offscreen driver with the same
// renderer, so what a test draws is what a player sees. The design area keeps the size it was given
// while the window changes: it is fitted into whatever the window is now (show-all), and nothing is
// drawn outside it.
class GLView {
  public:
    struct Options {
        std::string title = "Quelvaro";
        int width = 1200;
        int height = 800;
        bool headless = false;
        bool fullscreen = false;
        bool vsync = true;
        bool resizable = true;
        // The smallest size the player may make the window (0: no limit).
        int minWidth = 0;
        int minHeight = 0;
        // Where on the screen the window goes (window points); without it, or when that place is on
        // no display now, it is centred.
        bool positioned = false;
        int x = 0;
        int y = 0;
    };
    // The window as a player leaves it: where it is and how large when not fullscreen (while
    // fullscreen, the place and size it goes back to), and whether it is fullscreen.
    struct Geometry {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool fullscreen = false;
        bool operator==(const Geometry& o) const {
            return x == o.x && y == o.y && width == o.width && height == o.height &&
                   fullscreen == o.fullscreen;
        }
        bool operator!=(const Geometry& o) const { return !(*this == o); }
    };
    // nullptr and an explanation in `error` when no OpenGL renderer can be had.
    static std::unique_ptr<GLView> create(const Options& options, std::string& error);
    static GLView* getInstance();
    ~GLView();

    // The window's drawable size in pixels, as it is now.
    Size getFrameSize() const { return frameSize_; }
    // The drawing area; until set it is the frame size. Show-all: uniform scale by the smaller ratio,
    // centred, bars where the aspect ratios differ.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return designSize_; }
    float getScale() const { return scale_; }
    // Where the design area lies in the window, in pixels (origin top-left).
    Rect getViewport() const { return viewport_; }
    bool isHeadless() const { return headless_; }

    // Window pixels (origin top-left) to view points (design units, y down).
    Vec2 frameToView(Vec2 framePoint) const;
    // Drawing coordinates (design units, y up) to window pixels (origin top-left).
    Vec2 drawingToFrame(Vec2 point) const;

    // Events from the window system go to the director's dispatchers, game controllers' buttons as
    // key presses (see KeyPress); false once the window was closed.
    // Going to the background means minimised or without the keyboard focus, as a phone's app that
    // is not in front.
    struct EventResult {
        bool quit = false;
        bool enteredBackground = false;
        bool enteredForeground = false;
    };
    EventResult pollEvents();
    // The game controllers plugged in now; they are picked up and let go as they come and go.
    std::size_t gameControllerCount() const;
    // Sleeps until the window system has an event or the time is up (while the game is paused).
    void waitForEvents(int milliseconds);

    // Desktop fullscreen. The layout follows the size the window really has afterwards.
    void setFullscreen(bool on);
    bool isFullscreen() const { return fullscreen_; }
    // The size of the window when it is not fullscreen, in window points. A size larger than the
    // display (headless: than an 8K screen) or than the renderer's largest texture is scaled down,
    // keeping its shape, until it fits; so is the size a view is created with.
    void setWindowSize(int width, int height);
    Geometry getGeometry() const;
    // The window's icon from a PNG file; false, quietly, when it cannot be read or claims a picture
    // far larger than any icon.
    bool setIcon(const std::string& path);
    void setCursor(Cursor shape);
    Cursor getCursor() const { return cursor_; }
    // The mouse pointer with no button down at a window pixel; outside the window it has left. The
    // touch handlers hear it every frame (see TouchDispatcher::hover) and choose the pointer's shape.
    void movePointer(Vec2 framePoint);

    Renderer& getRenderer() { return *renderer_; }
    // A frame: begin, draw the scene, finish (the picture is complete on the window for captures),
    // end (shown). A frame that draws what the last one drew is neither drawn again nor shown.
    void beginFrame();
    void finishFrame();
    void endFrame();
    // Whether the last finished frame drew anything.
    bool frameWasDrawn() const { return frameDrawn_; }
    // How frames are drawn in this view (every one whole headless; in a window only what changed).
    Renderer::Redraw getRedraw() const { return redraw_; }
    void setRedraw(Renderer::Redraw redraw) { redraw_ = redraw; }
    // The frame as drawn so far, as a PNG file; false on failure.
    bool saveScreenshot(const std::string& path) const;
    // One pixel of the window (r, g, b, a); synchronises with the GPU.
    unsigned readPixel(int x, int y) const;
    std::string getRendererName() const;
    void* getNativeRenderer() const;

  private:
    // The events of one pollEvents() call, sorted by what sends them (GLView.cpp).
    class EventBatch;

    GLView() = default;
    void updateViewport();
    // Takes the drawable's size from SDL after anything that may have changed it.
    void syncFrameSize();
    void hover();
    void leavePointer();
    void makePictureReadable() const;

    void* window_ = nullptr;
    void* sdlRenderer_ = nullptr;
    // Headless only: the offscreen driver cannot resize its surface, so a view whose size changed
    // draws into a texture of the new size instead.
    void* frameTarget_ = nullptr;
    Size surfaceSize_;
    std::unique_ptr<Renderer> renderer_;
    Size frameSize_;
    Size designSize_;
    float scale_ = 1;
    Rect viewport_;
    bool headless_ = false;
    int largestTexture_ = 0;
    bool mouseDown_ = false;
    int mouseButton_ = 0;  // SDL's number of the button that is down

    bool fullscreen_ = false;
    // Without a window manager to carry out fullscreen, the window covers the screen itself.
    bool coversScreen_ = false;
    int windowed_[4] = {0, 0, 0, 0};  // x, y, w, h before fullscreen

    Cursor cursor_ = Cursor::Arrow;
    void* cursors_[2] = {nullptr, nullptr};
    bool pointerInside_ = false;
    Vec2 pointer_;  // window pixels

    bool minimized_ = false;
    bool focused_ = true;
    bool background_ = false;

    std::unique_ptr<sdl::FrameLimiter> frameLimiter_;
    std::unique_ptr<sdl::GameControllers> controllers_;

    Renderer::Redraw redraw_ = Renderer::Redraw::Always;
    bool frameFinished_ = false;
    bool frameDrawn_ = false;
    // The window's pixels were lost or moved (shown again, resized): the next frame is drawn whole.
    bool redrawWhole_ = true;
};

}  // namespace engine
