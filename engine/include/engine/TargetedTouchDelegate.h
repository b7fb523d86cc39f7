#pragma once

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
};

}  // namespace engine
