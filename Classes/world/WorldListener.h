#pragma once

namespace engine {
class Node;
class Scene;
}  // namespace engine
class ColumnItem;

// What the world and its HUD ask of the scene that plays them, and tell it: the phase, a door, a
// goal, a death, leaving for the menus. The game scene installs itself when it is made, so the world
// never includes the game layer. Without a game scene the world stands alone (a tool or a test
// driving it): nothing is placing, and what it reports goes nowhere.
class WorldListener {
  public:
    virtual ~WorldListener() = default;

    static WorldListener* get() { return installed; }
    static void install(WorldListener* listener) { installed = listener; }
    static bool placing() { return installed != nullptr && installed->isPlacing(); }

    // The wait phase, in which the player places and takes back columns and gold.
    virtual bool isPlacing() const = 0;
    // The go phase.
    virtual bool isGoing() const = 0;
    // GO pressed.
    virtual void goDown() = 0;
    // The column that rises behind the pirate at the end of the walk in.
    virtual void endBegin(ColumnItem* column) = 0;
    virtual void restart(bool died) = 0;
    // The exit door chosen.
    virtual void newLevel() = 0;
    virtual void win(int treasureId) = 0;
    virtual void stopGame() = 0;
    virtual void stopAndDeleteAll() = 0;
    // The tutorial overlay of the level being played, autoreleased, or nullptr.
    virtual engine::Node* createHelp() = 0;
    // The menu scene the HUD leaves for, made when there is none yet, showing the level map on the
    // level just played.
    virtual engine::Scene* menuScene() = 0;
    // The menus shown again from their level map, after the HUD left for them.
    virtual void showLevelMap() = 0;
    // What the level loader learnt of the level being loaded.
    virtual void setScoredLevel(bool scored) = 0;
    virtual void levelOpened(int level) = 0;

  private:
    static inline WorldListener* installed = nullptr;
};
