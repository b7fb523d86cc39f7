#include "AndroidRuntime.h"

#include "app/GameApp.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/HttpClient.h"
#include "engine/KeypadDispatcher.h"
#include "engine/NotificationCenter.h"
#include "engine/TouchDispatcher.h"

#include <cstdlib>
#include <filesystem>

AndroidRuntime& AndroidRuntime::getInstance() {
    // Never destroyed: the platform ends the game through shutdown() (or ends the process), and a
    // teardown among the static destructors would run after the engine's singletons are gone.
    static AndroidRuntime* runtime = new AndroidRuntime;
    return *runtime;
}

void AndroidRuntime::setPaths(std::string resourceDir, std::string writableDir) {
    resourceDir_ = std::move(resourceDir);
    writableDir_ = std::move(writableDir);
}

void AndroidRuntime::surfaceCreated(int width, int height) {
    auto& director = engine::Director::getInstance();
    if (director.getOpenGLView() == nullptr) {
        launch(width, height);
        return;
    }
    // The view, its renderer and every texture in it belong to this library for the whole process,
    // not to the platform's surface, so a recreated surface loses nothing here and nothing is
    // reloaded: the game is only told that it is in front again.
    engine::NotificationCenter::getInstance().postNotification("event_come_to_foreground");
}

void AndroidRuntime::launch(int width, int height) {
    if (width <= 0 || height <= 0) {
        return;  // nothing to draw on; the next surface tries again
    }
    // This machine has no phone surface: the view is SDL's offscreen window of the surface's size, on
    // the same renderer the desktop uses, with the fixed clock of every headless run.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    auto& files = engine::FileUtils::getInstance();
    if (!resourceDir_.empty()) {
        files.setSearchPaths({resourceDir_});
    }
    if (!writableDir_.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(writableDir_, ec);
        files.setWritablePath(writableDir_);
    }

    engine::GLView::Options options;
    options.width = width;
    options.height = height;
    options.headless = true;
    std::string error;
    view_ = engine::GLView::create(options, error);
    if (!view_) {
        return;  // no renderer to be had: the game does not start, and the next surface tries again
    }
    auto& director = engine::Director::getInstance();
    director.setOpenGLView(view_.get());
    director.setFixedClock(view_->isHeadless());
    app_ = std::make_unique<GameApp>();
    app_->applicationDidFinishLaunching();
}

bool AndroidRuntime::drawFrame() {
    if (!app_) {
        return true;
    }
    auto& director = engine::Director::getInstance();
    if (!director.isEndRequested()) {
        director.mainLoop();
    }
    return !director.isEndRequested();
}

void AndroidRuntime::pause() {
    if (app_) {
        app_->applicationDidEnterBackground();
    }
}

void AndroidRuntime::resume() {
    if (app_) {
        app_->applicationWillEnterForeground();
    }
}

void AndroidRuntime::touch(TouchPhase phase, int id, float x, float y) {
    if (!app_ || !view_) {
        return;
    }
    using Phase = engine::TouchDispatcher::Phase;
    static constexpr Phase kPhases[] = {Phase::Began, Phase::Moved, Phase::Ended, Phase::Cancelled};
    engine::Director::getInstance().getTouchDispatcher().dispatch(kPhases[static_cast<int>(phase)],
                                                                  {{id, view_->frameToView({x, y})}});
}

void AndroidRuntime::backKey() {
    if (app_) {
        engine::Director::getInstance().getKeypadDispatcher().dispatchBack();
    }
}

void AndroidRuntime::shutdown() {
    if (!app_) {
        return;
    }
    auto& director = engine::Director::getInstance();
    director.purge();
    engine::HttpClient::destroyInstance();
    app_.reset();
    director.setOpenGLView(nullptr);
    view_.reset();
}
