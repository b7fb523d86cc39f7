/*
 * Moves the window's geometry between the settings and the running view. applyTo reads the stored
 * values into the options; start takes the opened window as the baseline that watch and finish
 * compare with, so it must come before them. saved_ is the geometry last stored, last_ the one the
 * latest frame showed.
 */
#include "WindowSettings.h"

#include "base/Settings.h"

#include <algorithm>

void WindowSettings::applyTo(engine::GLView::Options& options, bool sizeGiven) {
    const Settings::Window& w = Settings::current().window;
    if (!sizeGiven && w.width > 0 && w.height > 0) {
        options.width = w.width;
        options.height = w.height;
    }
    options.fullscreen = options.fullscreen || w.fullscreen;
    options.positioned = w.hasPosition;
    options.x = w.x;
    options.y = w.y;
}

engine::GLView::Geometry WindowSettings::seen(engine::GLView::Geometry g) const {
    if (headless_) {
        g.x = 0;
        g.y = 0;
    }
    return g;
}

void WindowSettings::start(const engine::GLView::Geometry& now) {
    saved_ = seen(now);
    last_ = saved_;
    still_ = 0;
}

void WindowSettings::watch(const engine::GLView::Geometry& now) {
    const engine::GLView::Geometry g = seen(now);
    if (g != last_) {
        last_ = g;
        still_ = 0;
        return;
    }
    // A change first seen in frame n resets the count and is saved in frame n + 30; going back to
    // saved_ before that writes nothing.
    if (g != saved_ && ++still_ >= kSettleFrames) {
        save(g);
    }
}

void WindowSettings::finish(const engine::GLView::Geometry& now) {
    const engine::GLView::Geometry g = seen(now);
    if (g != saved_) {
        save(g);
    }
}

void WindowSettings::save(const engine::GLView::Geometry& g) {
    // Kept unclamped, or a window below the minimum would still differ from saved_ afterwards and
    // be saved again.
    saved_ = g;
    Settings::Window& w = Settings::current().window;
    // A window opened smaller than the game is laid out for may stay so for this run; the next one
    // starts at the smallest size the settings allow.
    w.width = std::clamp(g.width, Settings::kMinWidth, Settings::kMaxSide);
    w.height = std::clamp(g.height, Settings::kMinHeight, Settings::kMaxSide);
    w.fullscreen = g.fullscreen;
    if (!headless_) {
        w.hasPosition = true;
        w.x = g.x;
        w.y = g.y;
    }
    Settings::save();
}
