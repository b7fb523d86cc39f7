#pragma once

#include "engine/Layer.h"
#include "engine/Rect.h"

// Paints the window margins outside the game area black, so nothing drawn beyond the game area
// shows. Built for the window size of the moment it is created.
class LimitingFrame : public engine::Layer {
  public:
    static LimitingFrame* create() { return engine::autoreleased(new LimitingFrame()); }

    void draw(engine::Renderer& renderer, const engine::AffineTransform& transform, int opacity) override;
    static void drawRect(engine::Renderer& renderer, const engine::AffineTransform& transform,
                         const engine::Rect& rect);

    // Left, bottom, top, right, in the frame's coordinates.
    const engine::Rect& getBand(int i) const { return bands[i]; }

  private:
    engine::Rect bands[4];

  protected:
    LimitingFrame();
};
