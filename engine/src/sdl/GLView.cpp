#include "engine/GLView.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/KeypadDispatcher.h"
#include "engine/Renderer.h"
#include "engine/ScrollDispatcher.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"
#include "sdl/FrameLimiter.h"
#include "sdl/SdlBlend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

namespace engine {

namespace {
GLView* gInstance = nullptr;

SDL_Window* asWindow(void* w) {
    return static_cast<SDL_Window*>(w);
}
SDL_Renderer* asRenderer(void* r) {
    return static_cast<SDL_Renderer*>(r);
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
}  // namespace

GLView* GLView::getInstance() {
    return gInstance;
}

std::unique_ptr<GLView> GLView::create(const Options& options, std::string& error) {
    if (options.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    // Mouse and fingers are handled separately; neither may be synthesised from the other.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (options.headless) {
        flags |= SDL_WINDOW_HIDDEN;
    } else if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (window == nullptr) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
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
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    view->frameSize_ = Size(static_cast<float>(w), static_cast<float>(h));
    view->designSize_ = view->frameSize_;
    view->updateViewport();
    view->renderer_ = std::make_unique<Renderer>(renderer);
    view->frameLimiter_ = std::make_unique<sdl::FrameLimiter>();
    sdl::setCurrentRenderer(renderer);
    gInstance = view.get();
    return view;
}

GLView::~GLView() {
    if (gInstance == this) {
        gInstance = nullptr;
    }
    renderer_.reset();
    frameLimiter_.reset();
    sdl::setCurrentRenderer(nullptr);
    SDL_DestroyRenderer(asRenderer(sdlRenderer_));
    SDL_DestroyWindow(asWindow(window_));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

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
}

Vec2 GLView::frameToView(Vec2 p) const {
    return {(p.x - viewport_.origin.x) / scale_, (p.y - viewport_.origin.y) / scale_};
}

Vec2 GLView::drawingToFrame(Vec2 p) const {
    return {viewport_.origin.x + p.x * scale_, frameSize_.height - (viewport_.origin.y + p.y * scale_)};
}

GLView::EventResult GLView::pollEvents() {
    EventResult result;
    auto& touches = Director::getInstance().getTouchDispatcher();
    int windowW = 1, windowH = 1;
    SDL_GetWindowSize(asWindow(window_), &windowW, &windowH);
    const float sx = frameSize_.width / static_cast<float>(std::max(1, windowW));
    const float sy = frameSize_.height / static_cast<float>(std::max(1, windowH));
    std::map<int, Vec2> moved;
    auto flushMoves = [&] {
        if (moved.empty()) {
            return;
        }
        // Like a phone, a move reports every finger that is down, moved or not.
        std::vector<TouchDispatcher::Point> points;
        for (Touch* t : touches.activeTouches()) {
            auto it = moved.find(t->getID());
            points.push_back({t->getID(), it != moved.end() ? it->second : t->getLocationInView()});
        }
        touches.dispatch(TouchDispatcher::Phase::Moved, points);
        moved.clear();
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                result.quit = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                    flushMoves();
                    mouseDown_ = true;
                    touches.dispatch(TouchDispatcher::Phase::Began,
                                     {{0, frameToView({static_cast<float>(e.button.x) * sx,
                                                       static_cast<float>(e.button.y) * sy})}});
                }
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID && mouseDown_) {
                    moved[0] = frameToView(
                        {static_cast<float>(e.motion.x) * sx, static_cast<float>(e.motion.y) * sy});
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                    flushMoves();
                    mouseDown_ = false;
                    touches.dispatch(TouchDispatcher::Phase::Ended,
                                     {{0, frameToView({static_cast<float>(e.button.x) * sx,
                                                       static_cast<float>(e.button.y) * sy})}});
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) {
                    break;
                }
                const int id = touchIdForFinger(e.tfinger.fingerId);
                const Vec2 p = frameToView({e.tfinger.x * frameSize_.width, e.tfinger.y * frameSize_.height});
                if (e.type == SDL_FINGERMOTION) {
                    moved[id] = p;
                } else {
                    flushMoves();
                    touches.dispatch(e.type == SDL_FINGERDOWN ? TouchDispatcher::Phase::Began
                                                              : TouchDispatcher::Phase::Ended,
                                     {{id, p}});
                    if (e.type == SDL_FINGERUP) {
                        gFingerIds.erase(e.tfinger.fingerId);
                    }
                }
                break;
            }
            case SDL_MOUSEWHEEL: {
                if (e.wheel.which == SDL_TOUCH_MOUSEID) {
                    break;
                }
                int mx = 0, my = 0;
                SDL_GetMouseState(&mx, &my);
                const float steps =
                    e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY;
                const Vec2 at = Director::getInstance().convertToGL(
                    frameToView({static_cast<float>(mx) * sx, static_cast<float>(my) * sy}));
                flushMoves();
                Director::getInstance().getScrollDispatcher().dispatch(steps, at);
                break;
            }
            case SDL_KEYDOWN:
                if (e.key.repeat == 0 &&
                    (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)) {
                    flushMoves();
                    Director::getInstance().getKeypadDispatcher().dispatchBack();
                }
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    result.enteredBackground = true;
                } else if (e.window.event == SDL_WINDOWEVENT_RESTORED) {
                    result.enteredForeground = true;
                }
                break;
            default:
                break;
        }
    }
    flushMoves();
    return result;
}

void GLView::beginFrame() {
    SDL_Renderer* r = asRenderer(sdlRenderer_);
    SDL_SetRenderTarget(r, nullptr);
    SDL_RenderSetViewport(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    renderer_->setProjection(
        AffineTransform{scale_, 0, 0, -scale_, viewport_.origin.x, frameSize_.height - viewport_.origin.y});
}

void GLView::endFrame() {
    renderer_->flush();
    SDL_RenderPresent(asRenderer(sdlRenderer_));
    frameLimiter_->frameSubmitted();
}

bool GLView::saveScreenshot(const std::string& path) const {
    renderer_->flush();
    const int w = static_cast<int>(frameSize_.width), h = static_cast<int>(frameSize_.height);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        return false;
    }
    bool ok = SDL_RenderReadPixels(asRenderer(sdlRenderer_), nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels,
                                   surface->pitch) == 0;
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
    renderer_->flush();
    Uint8 px[4] = {0, 0, 0, 0};
    SDL_Rect rect{x, y, 1, 1};
    SDL_RenderReadPixels(asRenderer(sdlRenderer_), &rect, SDL_PIXELFORMAT_RGBA32, px, 4);
    return (static_cast<unsigned>(px[0]) << 24) | (static_cast<unsigned>(px[1]) << 16) |
           (static_cast<unsigned>(px[2]) << 8) | px[3];
}

std::string GLView::getRendererName() const {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(asRenderer(sdlRenderer_), &info);
    return info.name ? info.name : "";
}

void* GLView::getNativeRenderer() const {
    return sdlRenderer_;
}

}  // namespace engine
