#pragma once

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/GLView.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace testsupport {

// One hidden window for the whole test program, on the same OpenGL renderer the game uses, with the
// director on its fixed clock so that every frame is 1/60 s.
class HeadlessEnvironment : public ::testing::Environment {
  public:
    explicit HeadlessEnvironment(int width = 480, int height = 320) : width_(width), height_(height) {}

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine::GLView::Options options;
        options.headless = true;
        options.width = width_;
        options.height = height_;
        std::string error;
        view_ = engine::GLView::create(options, error);
        ASSERT_NE(view_, nullptr) << error;
        auto& director = engine::Director::getInstance();
        director.setOpenGLView(view_.get());
        director.setFixedClock(true);
        director.setAnimationInterval(1.0 / 60);
    }

    void TearDown() override {
        engine::Director::getInstance().purge();
        engine::Director::getInstance().setOpenGLView(nullptr);
        view_.reset();
    }

  private:
    int width_, height_;
    std::unique_ptr<engine::GLView> view_;
};

inline void stepFrames(int n) {
    for (int i = 0; i < n; ++i) {
        engine::Director::getInstance().mainLoop();
    }
}

}  // namespace testsupport
