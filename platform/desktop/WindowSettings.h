#pragma once

#include "engine/GLView.h"

// Keeps the window's place, size and fullscreen in the settings file: the window opens where the
// player left it, and a change the player makes (a resize, a move, fullscreen on or off) is saved
// once it has settled, so that dragging a border does not rewrite the file at every step. A headless
// run has no place on a screen; only its size and fullscreen are kept.
class WindowSettings {
  public:
    // The settings' part of the window's options: the size unless the command line gave one,
    // fullscreen if the settings say so, and the place.
    static void applyTo(engine::GLView::Options& options, bool sizeGiven);

    explicit WindowSettings(bool headless) : headless_(headless) {}
    // The window as it opened: not a change.
    void start(const engine::GLView::Geometry& now);
    // Once a frame.
    void watch(const engine::GLView::Geometry& now);
    // At the end of the run: a change that had not settled yet is saved now.
    void finish(const engine::GLView::Geometry& now);

    // Frames a change must stand before it is saved.
    static constexpr int kSettleFrames = 30;

  private:
    engine::GLView::Geometry seen(engine::GLView::Geometry g) const;
    void save(const engine::GLView::Geometry& g);

    bool headless_;
    engine::GLView::Geometry saved_;
    engine::GLView::Geometry last_;
    int still_ = 0;
};
