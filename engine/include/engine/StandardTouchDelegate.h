#pragma once

#include "engine/Cursor.h"

#include <vector>

namespace engine {

class Touch;

// Receives sets of touches that no targeted handler swallowed (multi-touch layers).
class StandardTouchDelegate {
  public:
    virtual ~StandardTouchDelegate() = default;
    virtual void onTouchesBegan(const std::vector<Touch*>&) {}
    virtual void onTouchesMoved(const std::vector<Touch*>&) {}
    virtual void onTouchesEnded(const std::vector<Touch*>&) {}
    virtual void onTouchesCancelled(const std::vector<Touch*>&) {}
    // As TargetedTouchDelegate::onHover and onHoverEnded.
    virtual Cursor onHover(Touch*) { return Cursor::Arrow; }
    virtual void onHoverEnded() {}
};

}  // namespace engine
