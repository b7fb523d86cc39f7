#pragma once

#include "base/tagAnimType.h"
#include "engine/RefPtr.h"

#include <list>
#include <memory>
#include <vector>

class AnimSprite;

// Builds one prototype per animation type at start-up, hands out copies, and advances the one-off
// animations that map items start.
class AminManager {
  public:
    static AminManager* getInstance();
    // Drops the manager so that the next getInstance() rebuilds it (tests only).
    static void destroyInstance();
    static std::unique_ptr<AminManager> _aminManager;

    void init();
    // A new autoreleased copy of the prototype of that type, or none.
    AnimSprite* getAnim(tagAnimType type) const;
    void addAnimActive(AnimSprite* anim);
    void update(float dt);
    void clearAnims();
    int getIdNew() { return countId++; }

    const std::vector<engine::RefPtr<AnimSprite>>& getPrototypes() const { return anims; }
    const std::list<engine::RefPtr<AnimSprite>>& getActiveAnims() const { return activeAnims; }

  private:
    friend struct std::default_delete<AminManager>;
    AminManager() = default;
    ~AminManager();
    AminManager(const AminManager&) = delete;
    AminManager& operator=(const AminManager&) = delete;

    std::vector<engine::RefPtr<AnimSprite>> anims;
    // Each entry holds a reference, so an item that leaves the map while its animation still runs
    // cannot leave a dangling entry behind.
    std::list<engine::RefPtr<AnimSprite>> activeAnims;
    int countId = 0;
};
