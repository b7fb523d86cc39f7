#pragma once

namespace engine {
class Scene;
}

// What the game scene asks of the menus, which sit above it and start it: the scene to go back to,
// the level map shown again, a level's rating, a treasure found. The menus install their link at
// start, so the game never includes them. Without a link the game stands alone (a tool or a test
// running the game scene): it stays where it is, and a rating goes straight into the progress file.
class MenuLink {
  public:
    virtual ~MenuLink() = default;

    static MenuLink* get() { return installed; }
    static void install(MenuLink* link) { installed = link; }

    // The menus a level is left for, made when there are none yet: the level map, centred on that
    // level.
    virtual engine::Scene* backFromLevel(int level) = 0;
    // The menus shown again from their level map.
    virtual void showLevelMap() = 0;
    // The level completed with `gold` left in hand, or (gold -1) opened: false when no menus are up
    // to show and save it.
    virtual bool levelScored(int level, int gold) = 0;
    // After a goal, the treasure screen with the treasure revealed.
    virtual void revealTreasure(int id) = 0;

  private:
    static inline MenuLink* installed = nullptr;
};
