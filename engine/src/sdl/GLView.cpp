#include "engine/GLView.h"

#include "WorkerThreads.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/KeyPress.h"
#include "engine/KeypadDispatcher.h"
#include "engine/Renderer.h"
#include "engine/ScrollDispatcher.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"
#include "sdl/FrameLimiter.h"
#include "sdl/GameControllers.h"
#include "sdl/PictureDecoder.h"
#include "sdl/SdlBlend.h"
#include "sdl/WindowManagerProbe.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

namespace engine {

namespace {
// Does not own the view: the caller of create does. The destructor clears it, so it cannot dangle.
GLView* gInstance = nullptr;

// Window systems show icons of 256 pixels at most; anything much larger is no icon.
constexpr int kLargestIcon = 512;

// The offscreen driver's display is a placeholder of 1024 x 768; a headless window may be as large
// as the largest screen made (8K), which is more than any capture needs.
constexpr int kLargestHeadlessWidth = 7680;
constexpr int kLargestHeadlessHeight = 4320;

// The largest size of the shape asked for that fits in maxWidth x maxHeight; the size itself when it
// fits already.
void fitWithin(int& width, int& height, int maxWidth, int maxHeight) {
    if (maxWidth <= 0 || maxHeight <= 0 || (width <= maxWidth && height <= maxHeight)) {
        return;
    }
    const double scale =
        std::min(static_cast<double>(maxWidth) / width, static_cast<double>(maxHeight) / height);
    width = std::max(1, static_cast<int>(width * scale));
    height = std::max(1, static_cast<int>(height * scale));
}

// A window no larger than its display shows, or headless than the largest screen.
void fitDisplay(int& width, int& height, bool headless, int display) {
    SDL_Rect usable{};
    if (headless || SDL_GetDisplayUsableBounds(std::max(display, 0), &usable) != 0) {
        fitWithin(width, height, kLargestHeadlessWidth, kLargestHeadlessHeight);
    } else {
        fitWithin(width, height, usable.w, usable.h);
    }
}

SDL_Window* asWindow(void* w) {
    return static_cast<SDL_Window*>(w);
}
SDL_Renderer* asRenderer(void* r) {
    return static_cast<SDL_Renderer*>(r);
}
SDL_Texture* asTexture(void* t) {
    return static_cast<SDL_Texture*>(t);
}

std::vector<unsigned char>* bufferOf(SDL_RWops* rw) {
    return static_cast<std::vector<unsigned char>*>(rw->hidden.unknown.data1);
}

// An SDL stream that appends whatever is written to `bytes`.
SDL_RWops* memoryWriter(std::vector<unsigned char>& bytes) {
    SDL_RWops* rw = SDL_AllocRW();
    if (rw == nullptr) {
        return nullptr;
    }
    rw->hidden.unknown.data1 = &bytes;
    rw->size = [](SDL_RWops* self) { return static_cast<Sint64>(bufferOf(self)->size()); };
    rw->seek = [](SDL_RWops* self, Sint64, int) { return static_cast<Sint64>(bufferOf(self)->size()); };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) {
        const auto* first = static_cast<const unsigned char*>(data);
        bufferOf(self)->insert(bufferOf(self)->end(), first, first + size * count);
        return count;
    };
    rw->close = [](SDL_RWops* self) {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

// Enough of the window to take hold of on one of the displays there are now (a window remembered
// on a screen since unplugged would open out of reach).
bool onSomeDisplay(int x, int y, int width, int height) {
    constexpr int kGrip = 48;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect screen{};
        if (SDL_GetDisplayBounds(i, &screen) != 0) {
            continue;
        }
        const SDL_Rect window{x, y, std::max(1, width), std::max(1, height)};
        SDL_Rect common{};
        if (SDL_IntersectRect(&screen, &window, &common) == SDL_TRUE && common.w >= kGrip &&
            common.h >= kGrip) {
            return true;
        }
    }
    return false;
}

// Finger ids of the window system mapped to our touch ids; the mouse is touch 0.
std::map<SDL_FingerID, int> gFingerIds;

int touchIdForFinger(SDL_FingerID finger) {
    if (auto it = gFingerIds.find(finger); it != gFingerIds.end()) {
        return it->second;
    }
    int id = 1;
    while (
        std::any_of(gFingerIds.begin(), gFingerIds.end(), [id](const auto& kv) { return kv.second == id; })) {
        ++id;
    }
    gFingerIds[finger] = id;
    return id;
}

// A frame that changes nothing is not drawn again, headless too (a capture of such a frame draws it
// again first; benchmarks that time every frame ask for Redraw::Always). In a window on Mesa's
// software driver under X11, which copies its back buffer to the window at every swap and keeps it,
// only the regions that changed are drawn again: on a machine without a GPU drawing is most of what
// a frame costs. Other drivers may hand back any buffer after a swap.
Renderer::Redraw windowRedraw() {
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const char* name = getString != nullptr ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool software = name != nullptr && (std::strstr(name, "llvmpipe") != nullptr ||
                                              std::strstr(name, "softpipe") != nullptr ||
                                              std::strstr(name, "swrast") != nullptr);
    return software && driver != nullptr && std::strcmp(driver, "x11") == 0 ? Renderer::Redraw::ChangedRegions
                                                                            : Renderer::Redraw::Changed;
}

}  // namespace

GLView* GLView::getInstance() {
    return gInstance;
}

std::unique_ptr<GLView> GLView::create(const Options& options, std::string& error) {
    if (options.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    } else {
        // Mesa's software driver starts a drawing thread per processor. A window draws only what
        // changed, a few strips of the screen a frame, where more than four threads only add wake-ups
        // (on 15 processors the menu took half as much again); a whole 1200 x 800 frame still takes
        // a few milliseconds. Other drivers ignore it, and a player's own setting stands.
        setenv("LP_NUM_THREADS", "4", 0);
    }
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    // Mouse and fingers are handled separately; neither may be synthesised from the other.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return nullptr;
    }
    // Larger than the display, a window only costs memory and time; the game's picture is fitted into
    // whatever size the window gets.
    int width = options.width;
    int height = options.height;
    fitDisplay(width, height, options.headless, 0);
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (options.headless) {
        flags |= SDL_WINDOW_HIDDEN;
    } else if (options.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    const bool placed =
        options.positioned && !options.headless && onSomeDisplay(options.x, options.y, width, height);
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), placed ? options.x : static_cast<int>(SDL_WINDOWPOS_CENTERED),
                         placed ? options.y : static_cast<int>(SDL_WINDOWPOS_CENTERED), width, height, flags);
    if (window == nullptr) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    if (options.minWidth > 0 && options.minHeight > 0) {
        // Never above the size asked for: a smaller window is a choice, not something to correct.
        SDL_SetWindowMinimumSize(window, std::min(options.minWidth, width),
                                 std::min(options.minHeight, height));
    }
    Uint32 rflags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (options.vsync && !options.headless) {
        rflags |= SDL_RENDERER_PRESENTVSYNC;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, rflags);
    SDL_RendererInfo info{};
    if (renderer == nullptr || SDL_GetRendererInfo(renderer, &info) != 0 ||
        std::strcmp(info.name, "opengl") != 0) {
        // The software renderer cannot blend premultiplied alpha, so it is no fallback.
        error =
            "no accelerated OpenGL renderer is available (install the Mesa OpenGL drivers: libgl1-mesa-dri)";
        if (renderer != nullptr) {
            SDL_DestroyRenderer(renderer);
        }
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<GLView> view(new GLView());
    view->window_ = window;
    view->sdlRenderer_ = renderer;
    view->headless_ = options.headless;
    view->largestTexture_ = std::min(info.max_texture_width, info.max_texture_height);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    view->frameSize_ = Size(static_cast<float>(w), static_cast<float>(h));
    view->surfaceSize_ = view->frameSize_;
    view->designSize_ = view->frameSize_;
    view->updateViewport();
    view->renderer_ = std::make_unique<Renderer>(renderer);
    view->frameLimiter_ = std::make_unique<sdl::FrameLimiter>();
    view->redraw_ = options.headless ? Renderer::Redraw::Changed : windowRedraw();
    view->controllers_ = std::make_unique<sdl::GameControllers>(options.headless);
    sdl::setCurrentRenderer(renderer);
    gInstance = view.get();
    if (options.fullscreen) {
        view->setFullscreen(true);
        // A window manager answers a moment later; the game picks its layout from the size the
        // window then has, so wait for it (briefly: a window manager may also refuse).
        const Size asked = view->frameSize_;
        for (int i = 0; i < 50 && !options.headless; ++i) {
            SDL_PumpEvents();
            view->syncFrameSize();
            if (view->frameSize_.width != asked.width || view->frameSize_.height != asked.height) {
                break;
            }
            SDL_Delay(10);
        }
        // Until the game sets its own, the design area is the window as it turned out.
        view->designSize_ = view->frameSize_;
        view->updateViewport();
    }
    return view;
}

GLView::~GLView() {
    if (gInstance == this) {
        gInstance = nullptr;
    }
    // The background decoders end while the graphics driver is still loaded (see WorkerThreads).
    WorkerThreads::shared().stop();
    renderer_.reset();
    frameLimiter_.reset();
    controllers_.reset();
    sdl::setCurrentRenderer(nullptr);
    if (frameTarget_ != nullptr) {
        SDL_DestroyTexture(asTexture(frameTarget_));
    }
    for (void* cursor : cursors_) {
        if (cursor != nullptr) {
            SDL_FreeCursor(static_cast<SDL_Cursor*>(cursor));
        }
    }
    SDL_DestroyRenderer(asRenderer(sdlRenderer_));
    SDL_DestroyWindow(asWindow(window_));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Whatever policy is passed, updateViewport fits the whole design area into the frame. Sizes of
// zero or less are ignored, because updateViewport divides by them.
void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
    if (width <= 0 || height <= 0) {
        return;
    }
    designSize_ = Size(width, height);
    updateViewport();
}

void GLView::updateViewport() {
    scale_ = std::min(frameSize_.width / designSize_.width, frameSize_.height / designSize_.height);
    const float vw = designSize_.width * scale_;
    const float vh = designSize_.height * scale_;
    viewport_ = Rect((frameSize_.width - vw) / 2, (frameSize_.height - vh) / 2, vw, vh);
    redrawWhole_ = true;
}

// Brings frameSize_ in line with the window and recomputes the viewport; an unchanged or empty
// size leaves everything as it was. It is cheap enough to call often, and pollEvents does so on
// each call as well as on size events.
void GLView::syncFrameSize() {
    // The window's drawable, not the renderer's output, which is the size of whatever target is set.
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(asWindow(window_), &w, &h);
    if (w <= 0 || h <= 0) {
        return;
    }
    if (static_cast<float>(w) == frameSize_.width && static_cast<float>(h) == frameSize_.height) {
        return;
    }
    frameSize_ = Size(static_cast<float>(w), static_cast<float>(h));
    updateViewport();
    if (!headless_) {
        return;
    }
    // The old texture has the wrong size by now. A new one is made only if the size differs from
    // the original surface; back at that size, frames go straight to the window again.
    if (frameTarget_ != nullptr) {
        SDL_DestroyTexture(asTexture(frameTarget_));
        frameTarget_ = nullptr;
    }
    if (frameSize_.width != surfaceSize_.width || frameSize_.height != surfaceSize_.height) {
        frameTarget_ = SDL_CreateTexture(asRenderer(sdlRenderer_), SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_TARGET, w, h);
        if (frameTarget_ == nullptr) {
            // Without a surface of the new size, keep drawing at the old one rather than past it.
            frameSize_ = surfaceSize_;
            updateViewport();
        }
    }
}

// Undoes the centring and scaling. In the 1920 by 1080 example the frame point 960, 540 becomes
// 400, 300. The result still counts y downwards, and a point in the bars falls outside the design
// area, for instance below zero.
Vec2 GLView::frameToView(Vec2 p) const {
    return {(p.x - viewport_.origin.x) / scale_, (p.y - viewport_.origin.y) / scale_};
}

// Drawing coordinates count y upwards and frame pixels downwards, hence the subtraction: 0, 0
// lands on 240, 1080 in the same example. This must stay the same mapping as the projection set in
// beginFrame.
Vec2 GLView::drawingToFrame(Vec2 p) const {
    return {viewport_.origin.x + p.x * scale_, frameSize_.height - (viewport_.origin.y + p.y * scale_)};
}

void GLView::setFullscreen(bool on) {
    if (on == fullscreen_) {
        return;
    }
    SDL_Window* window = asWindow(window_);
    if (on) {
        // Position and size are saved while the window is still in its normal state; the branch
        // that ends a covered screen puts them back.
        SDL_GetWindowPosition(window, &windowed_[0], &windowed_[1]);
        SDL_GetWindowSize(window, &windowed_[2], &windowed_[3]);
        SDL_Rect screen{};
        // Where the window manager does not carry out fullscreen, a borderless window as large as
        // the display stands in for it. SDL_GetWindowDisplayIndex is negative on failure, and max
        // turns that into display 0. coversScreen_ records which way was taken, since each is
        // undone differently.
        if (!headless_ && !sdl::WindowManagerProbe::carriesOutFullscreen(window) &&
            SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &screen) == 0) {
            SDL_SetWindowBordered(window, SDL_FALSE);
            SDL_SetWindowPosition(window, screen.x, screen.y);
            SDL_SetWindowSize(window, screen.w, screen.h);
            coversScreen_ = true;
        } else {
            SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
            coversScreen_ = false;
        }
    } else if (coversScreen_) {
        SDL_SetWindowBordered(window, SDL_TRUE);
        SDL_SetWindowSize(window, windowed_[2], windowed_[3]);
        SDL_SetWindowPosition(window, windowed_[0], windowed_[1]);
        coversScreen_ = false;
    } else {
        SDL_SetWindowFullscreen(window, 0);
    }
    fullscreen_ = on;
    // The window may take its new size only later; pollEvents picks that up.
    syncFrameSize();
}

void GLView::setWindowSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        return;
    }
    // Headless, a new size is drawn into a texture of that size: it must be one the renderer makes.
    fitDisplay(width, height, headless_, SDL_GetWindowDisplayIndex(asWindow(window_)));
    fitWithin(width, height, largestTexture_, largestTexture_);
    if (fullscreen_) {
        // Remembered for when fullscreen ends.
        windowed_[2] = width;
        windowed_[3] = height;
        if (!coversScreen_) {
            SDL_SetWindowSize(asWindow(window_), width, height);
        }
        return;
    }
    SDL_SetWindowSize(asWindow(window_), width, height);
    syncFrameSize();
}

bool GLView::setIcon(const std::string& path) {
    SDL_Surface* picture = sdl::PictureDecoder::decode(path, kLargestIcon);
    if (picture == nullptr) {
        return false;
    }
    SDL_SetWindowIcon(asWindow(window_), picture);
    SDL_FreeSurface(picture);
    return true;
}

// Each system cursor is created on first use and kept in cursors_ until the destructor frees it.
// The early return lets hover call this after every round of events at no cost.
void GLView::setCursor(Cursor shape) {
    if (shape == cursor_) {
        return;
    }
    cursor_ = shape;
    const auto index = static_cast<std::size_t>(shape);
    if (cursors_[index] == nullptr) {
        cursors_[index] =
            SDL_CreateSystemCursor(shape == Cursor::Hand ? SDL_SYSTEM_CURSOR_HAND : SDL_SYSTEM_CURSOR_ARROW);
    }
    // A window system without cursors (the offscreen one) keeps only the wish.
    if (cursors_[index] != nullptr) {
        SDL_SetCursor(static_cast<SDL_Cursor*>(cursors_[index]));
    }
}

// A point outside the frame counts as the pointer leaving. The right and bottom edges are
// exclusive: x 800 is already outside a frame 800 wide.
void GLView::movePointer(Vec2 framePoint) {
    const bool inside = framePoint.x >= 0 && framePoint.y >= 0 && framePoint.x < frameSize_.width &&
                        framePoint.y < frameSize_.height;
    if (!inside) {
        leavePointer();
        return;
    }
    pointer_ = framePoint;
    pointerInside_ = true;
    hover();
}

// Runs at the end of each pollEvents, not only on motion, so the cursor also follows things that
// move under a resting pointer. While the mouse button is down the shape stays as it was.
void GLView::hover() {
    if (!pointerInside_ || mouseDown_ || !Director::getInstance().isAnimating()) {
        return;
    }
    setCursor(Director::getInstance().getTouchDispatcher().hover(frameToView(pointer_)));
}

void GLView::leavePointer() {
    // hoverEnded is sent once per stay, however often leaving is reported.
    if (!pointerInside_) {
        return;
    }
    pointerInside_ = false;
    Director::getInstance().getTouchDispatcher().hoverEnded();
    setCursor(Cursor::Arrow);
}

// With no event to fill in, SDL leaves what arrived in the queue, so pollEvents still finds it.
void GLView::waitForEvents(int milliseconds) {
    SDL_WaitEventTimeout(nullptr, milliseconds);
}

// The events of one pollEvents() call. Moves are gathered and reported together, as a phone reports
// them, until anything else happens; window points become pixels at the window's current scale.
class GLView::EventBatch {
  public:
    explicit EventBatch(GLView& view) : view_(view), touches_(Director::getInstance().getTouchDispatcher()) {
        measure();
    }

    void flushMoves() {
        if (moved_.empty()) {
            return;
        }
        // Like a phone, a move reports every finger that is down, moved or not.
        std::vector<TouchDispatcher::Point> points;
        for (Touch* t : touches_.activeTouches()) {
            auto it = moved_.find(t->getID());
            points.push_back(
                {t->getID(), it != moved_.end() ? it->second : t->getLocationInView(), t->isMouse()});
        }
        touches_.dispatch(TouchDispatcher::Phase::Moved, points);
        moved_.clear();
    }

    void press(const KeyPress& key) {
        flushMoves();
        Director::getInstance().getKeypadDispatcher().dispatchKey(key);
    }

    // The mouse's button is touch 0; the pointer follows every motion.
    void mouse(const SDL_Event& e) {
        switch (e.type) {
            case SDL_MOUSEBUTTONDOWN:
                // One button at a time is the mouse's touch: the left one, or the right one (its
                // other button) while the left is up.
                if (e.button.which != SDL_TOUCH_MOUSEID && !view_.mouseDown_ &&
                    (e.button.button == SDL_BUTTON_LEFT || e.button.button == SDL_BUTTON_RIGHT)) {
                    flushMoves();
                    view_.mouseDown_ = true;
                    view_.mouseButton_ = e.button.button;
                    view_.pointer_ = pixels(e.button.x, e.button.y);
                    touches_.dispatch(TouchDispatcher::Phase::Began,
                                      {{0, view_.frameToView(view_.pointer_), true,
                                        view_.mouseButton_ == SDL_BUTTON_RIGHT}});
                }
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID) {
                    view_.pointer_ = pixels(e.motion.x, e.motion.y);
                    view_.pointerInside_ = true;
                    if (view_.mouseDown_) {
                        moved_[0] = view_.frameToView(view_.pointer_);
                    }
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == view_.mouseButton_ &&
                    view_.mouseDown_) {
                    flushMoves();
                    view_.mouseDown_ = false;
                    view_.pointer_ = pixels(e.button.x, e.button.y);
                    touches_.dispatch(TouchDispatcher::Phase::Ended,
                                      {{0, view_.frameToView(view_.pointer_), true}});
                }
                break;
            default:
                break;
        }
    }

    // Fingers of a touch screen (not the mouse SDL reports as one) are touches 1 and up.
    void finger(const SDL_Event& e) {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) {
            return;
        }
        const int id = touchIdForFinger(e.tfinger.fingerId);
        const Vec2 p =
            view_.frameToView({e.tfinger.x * view_.frameSize_.width, e.tfinger.y * view_.frameSize_.height});
        if (e.type == SDL_FINGERMOTION) {
            moved_[id] = p;
        } else {
            flushMoves();
            touches_.dispatch(
                e.type == SDL_FINGERDOWN ? TouchDispatcher::Phase::Began : TouchDispatcher::Phase::Ended,
                {{id, p}});
            if (e.type == SDL_FINGERUP) {
                gFingerIds.erase(e.tfinger.fingerId);
            }
        }
    }

    void wheel(const SDL_Event& e) {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) {
            return;
        }
        const float steps =
            e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY;
        const Vec2 at =
            Director::getInstance().convertToGL(view_.frameToView(pixels(e.wheel.mouseX, e.wheel.mouseY)));
        flushMoves();
        Director::getInstance().getScrollDispatcher().dispatch(steps, at);
    }

    // A file dropped on the window, for the application.
    void drop(const SDL_Event& e) {
        if (e.drop.file == nullptr) {
            return;
        }
        const std::string path = e.drop.file;
        SDL_free(e.drop.file);
        flushMoves();
        Application::fileDropped(path);
    }

    // Typed text, for a field that takes it.
    void text(const SDL_Event& e) {
        flushMoves();
        Director::getInstance().getKeypadDispatcher().dispatchText(e.text.text);
    }

    void key(const SDL_Event& e) {
        KeyPress key;
        key.name = SDL_GetKeyName(e.key.keysym.sym);
        key.ctrl = (e.key.keysym.mod & KMOD_CTRL) != 0;
        key.alt = (e.key.keysym.mod & KMOD_ALT) != 0;
        key.shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
        key.repeat = e.key.repeat != 0;
        if (!key.name.empty()) {
            press(key);
        }
    }

    // Minimised, shown, focus, the pointer leaving, a new size.
    void window(const SDL_Event& e) {
        switch (e.window.event) {
            case SDL_WINDOWEVENT_EXPOSED:
                // The window system may have lost what the window showed.
                view_.redrawWhole_ = true;
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                view_.minimized_ = true;
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_SHOWN:
                view_.minimized_ = false;
                view_.redrawWhole_ = true;
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                view_.focused_ = false;
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                view_.focused_ = true;
                break;
            case SDL_WINDOWEVENT_LEAVE:
                flushMoves();
                view_.leavePointer();
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                // Later events of this batch are already in the new size.
                flushMoves();
                view_.syncFrameSize();
                measure();
                break;
            default:
                break;
        }
    }

  private:
    void measure() {
        int windowW = 1, windowH = 1;
        SDL_GetWindowSize(asWindow(view_.window_), &windowW, &windowH);
        sx_ = view_.frameSize_.width / static_cast<float>(std::max(1, windowW));
        sy_ = view_.frameSize_.height / static_cast<float>(std::max(1, windowH));
    }
    Vec2 pixels(int x, int y) const { return Vec2(static_cast<float>(x) * sx_, static_cast<float>(y) * sy_); }

    GLView& view_;
    TouchDispatcher& touches_;
    std::map<int, Vec2> moved_;
    float sx_ = 1;
    float sy_ = 1;
};

GLView::EventResult GLView::pollEvents() {
    EventResult result;
    syncFrameSize();
    EventBatch batch(*this);
    const auto press = [&batch](const KeyPress& key) { batch.press(key); };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (controllers_->handle(e, press)) {
            continue;
        }
        switch (e.type) {
            case SDL_QUIT:
                result.quit = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEMOTION:
            case SDL_MOUSEBUTTONUP:
                batch.mouse(e);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                batch.finger(e);
                break;
            case SDL_MOUSEWHEEL:
                batch.wheel(e);
                break;
            case SDL_DROPFILE:
                batch.drop(e);
                break;
            case SDL_TEXTINPUT:
                batch.text(e);
                break;
            case SDL_KEYDOWN:
                batch.key(e);
                break;
            case SDL_WINDOWEVENT:
                batch.window(e);
                break;
            default:
                break;
        }
    }
    controllers_->tick(press);
    batch.flushMoves();
    const bool away = minimized_ || !focused_;
    if (away != background_) {
        background_ = away;
        (away ? result.enteredBackground : result.enteredForeground) = true;
    }
    hover();
    return result;
}

void GLView::beginFrame() {
    SDL_Renderer* r = asRenderer(sdlRenderer_);
    SDL_SetRenderTarget(r, asTexture(frameTarget_));
    SDL_RenderSetViewport(r, nullptr);
    // Whatever reaches past the design area (a cloud drifting in, a sea wider than the game) stays
    // out of the bars round it.
    const float left = std::floor(viewport_.getMinX());
    const float top = std::floor(viewport_.getMinY());
    renderer_->beginFrame(
        Rect(left, top, std::ceil(viewport_.getMaxX()) - left, std::ceil(viewport_.getMaxY()) - top));
    renderer_->setProjection(
        AffineTransform{scale_, 0, 0, -scale_, viewport_.origin.x, frameSize_.height - viewport_.origin.y});
    frameFinished_ = false;
}

void GLView::finishFrame() {
    frameDrawn_ = renderer_->finishFrame(redraw_, redrawWhole_);
    redrawWhole_ = false;
    frameFinished_ = true;
}

void GLView::endFrame() {
    if (!frameFinished_) {
        finishFrame();
    }
    frameFinished_ = false;
    if (!frameDrawn_) {
        // The window still shows this very picture.
        return;
    }
    SDL_Renderer* r = asRenderer(sdlRenderer_);
    SDL_RenderSetClipRect(r, nullptr);
    if (frameTarget_ == nullptr) {
        SDL_RenderPresent(r);
    } else {
        // Nobody sees a headless window: the picture stays in its texture, which is what captures
        // read until the next frame.
        SDL_SetRenderTarget(r, nullptr);
        SDL_RenderPresent(r);
        SDL_SetRenderTarget(r, asTexture(frameTarget_));
    }
    frameLimiter_->frameSubmitted();
}

void GLView::makePictureReadable() const {
    renderer_->flush();
    if (frameFinished_ && !frameDrawn_) {
        // A frame that was not drawn: the picture may only be on the window, not in the buffer read.
        renderer_->redrawFrame();
    }
}

bool GLView::saveScreenshot(const std::string& path) const {
    makePictureReadable();
    SDL_Renderer* r = asRenderer(sdlRenderer_);
    // The size of the surface being read now, which a resize may have changed since the last frame.
    int w = 0, h = 0;
    if (frameTarget_ != nullptr) {
        SDL_QueryTexture(asTexture(frameTarget_), nullptr, nullptr, &w, &h);
    } else {
        w = static_cast<int>(surfaceSize_.width);
        h = static_cast<int>(surfaceSize_.height);
        if (!headless_) {
            SDL_GL_GetDrawableSize(asWindow(window_), &w, &h);
        }
    }
    if (w <= 0 || h <= 0) {
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        return false;
    }
    const SDL_Rect whole{0, 0, w, h};
    bool ok = SDL_RenderReadPixels(r, &whole, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) == 0;
    if (ok) {
        // The window is opaque; what the read-back says about alpha is of no use in a picture.
        for (int y = 0; y < h; ++y) {
            auto* row =
                static_cast<Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
            for (int x = 0; x < w; ++x) {
                row[x * 4 + 3] = 255;
            }
        }
        // Encoded in memory and written through the file service, which checks the write and the
        // close: SDL's own file output would report a full disk as success.
        std::vector<unsigned char> png;
        SDL_RWops* out = memoryWriter(png);
        ok = out != nullptr && IMG_SavePNG_RW(surface, out, 1) == 0;
        ok = ok && FileUtils::getInstance().writeFile(path, png.data(), png.size());
    }
    SDL_FreeSurface(surface);
    return ok;
}

unsigned GLView::readPixel(int x, int y) const {
    makePictureReadable();
    if (x < 0 || y < 0 || x >= static_cast<int>(frameSize_.width) ||
        y >= static_cast<int>(frameSize_.height)) {
        return 0;
    }
    Uint8 px[4] = {0, 0, 0, 0};
    SDL_Rect rect{x, y, 1, 1};
    SDL_RenderReadPixels(asRenderer(sdlRenderer_), &rect, SDL_PIXELFORMAT_RGBA32, px, 4);
    return (static_cast<unsigned>(px[0]) << 24) | (static_cast<unsigned>(px[1]) << 16) |
           (static_cast<unsigned>(px[2]) << 8) | px[3];
}

GLView::Geometry GLView::getGeometry() const {
    Geometry g;
    g.fullscreen = fullscreen_;
    if (fullscreen_) {
        g.x = windowed_[0];
        g.y = windowed_[1];
        g.width = windowed_[2];
        g.height = windowed_[3];
    } else {
        SDL_GetWindowPosition(asWindow(window_), &g.x, &g.y);
        SDL_GetWindowSize(asWindow(window_), &g.width, &g.height);
    }
    return g;
}

std::size_t GLView::gameControllerCount() const {
    return controllers_->count();
}

std::string GLView::getRendererName() const {
    // Zeroed first, so if the query fails the name is null and the result an empty string.
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(asRenderer(sdlRenderer_), &info);
    return info.name ? info.name : "";
}

void* GLView::getNativeRenderer() const {
    return sdlRenderer_;
}

}  // namespace engine
