/*
 * Declares the shared manager of animation prototypes and running animations, whose single counter
 * numbers prototypes and clones alike, so that addAnimActive can tell sprites apart by id.
 */
#pragma once

#include "tagAnimType.h"

#include <vector>

class AnimSprite;

// The animation prototypes and the one-off animations it advances.
class AminManager {
  public:
    static AminManager* getInstance();
    AnimSprite* getAnim(tagAnimType type);
    void addAnimActive(AnimSprite* anim);
    void update(float dt);
    void clearAnims() { activeAnims.clear(); }
    int getIdNew() { return countId++; }

    std::vector<AnimSprite*> anims;
    std::vector<AnimSprite*> activeAnims;
    int countId = 0;
    static AminManager* _aminManager;

  private:
    void init();
};
