#include "world/AnimItem.h"

#include "graphics/AminManager.h"
#include "graphics/AnimSprite.h"
#include "graphics/AnimState.h"

AnimItem::AnimItem(bool isDeletable, tagAnimType kind, int x, int y) : BaseItem(isDeletable, x, y) {
    anim = AminManager::getInstance()->getAnim(kind);
    if (anim != nullptr) {
        // The copy is autoreleased; the child list keeps it.
        addChild(anim);
    }
    showFrame(0);
}

void AnimItem::showFrame(int frame) {
    if (anim != nullptr && frame >= 0) {
        anim->goToAndStop(frame);
    } else if (anim != nullptr) {
        anim->stop();
    }
}

void AnimItem::playState(const AnimState& state, bool restartAlways) {
    // A group number without pictures (0 or below) would address frames before the first.
    if (anim == nullptr || state.firstFrame < 0 || state.lastFrame < 0) {
        return;
    }
    if (restartAlways) {
        anim->setAnimationIgnoreErrror(state, 0);
    } else {
        anim->setAnimation(state, 0);
    }
    AminManager::getInstance()->addAnimActive(anim);
}
