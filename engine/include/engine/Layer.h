#pragma once

#include "engine/KeypadDelegate.h"
#include "engine/Node.h"
#include "engine/ScrollDelegate.h"
#include "engine/StandardTouchDelegate.h"

namespace engine {

// A node the size of the drawing area, placed by its origin. It can take the touches nobody claimed
// (multi-touch) and hear the Back key while it is on stage.
class Layer : public Node, public StandardTouchDelegate, public KeypadDelegate, public ScrollDelegate {
  public:
    static Layer* create();

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchPriority(int priority) { touchPriority_ = priority; }
    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }
    // The mouse wheel while the layer is on stage; onScroll does nothing unless overridden.
    void setScrollEnabled(bool enabled);
    bool isScrollEnabled() const { return scrollEnabled_; }
    void onScroll(float steps, const Vec2& location) override;

    void onEnter() override;
    void onExit() override;
    std::string getDescription() const override { return "Layer"; }

  protected:
    Layer();

  private:
    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
    bool scrollEnabled_ = false;
    int touchPriority_ = 0;
};

}  // namespace engine
