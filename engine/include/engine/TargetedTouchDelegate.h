#pragma once

#include "engine/Cursor.h"

namespace engine {

class Touch;

// Receives touches one at a time. Only a touch whose began it claimed (returned true) is followed by
// its moves and its end.
class TargetedTouchDelegate {
  public:
    virtual ~TargetedTouchDelegate() = default;
    virtual bool onTouchBegan(Touch* touch) = 0;
    virtual void onTouchMoved(Touch*) {}
    virtual void onTouchEnded(Touch*) {}
    virtual void onTouchCancelled(Touch*) {}
    // The mouse pointer is over the window with no button down (`touch` is the pointer, not a
    // press); told every frame while that lasts. The answer is the pointer shape wanted there.
    virtual Cursor onHover(Touch*) { return Cursor::Arrow; }
    // The pointer has left the window, or a button went down.
    virtual void onHoverEnded() {}
    // Whether presses of the mouse's other button (Touch::isSecondary) are offered; every other
    // handler never hears of them, so a right click presses no button by mistake.
    virtual bool takesSecondaryButton() const { return false; }
};

}  // namespace engine
