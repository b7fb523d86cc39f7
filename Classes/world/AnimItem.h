#pragma once

#include "base/tagAnimType.h"
#include "world/BaseItem.h"

class AnimSprite;
class AnimState;

// An item shown by a frame animation.
class AnimItem : public BaseItem {
  public:
    // Frame numbers here count from 0; a frame the group does not have shows nothing.
    void showFrame(int frame);
    // Starts a state and has the animation manager advance it.
    void playState(const AnimState& state, bool restartAlways);

    AnimSprite* anim;

  protected:
    AnimItem(bool deletable, tagAnimType kind, int x, int y);
};
