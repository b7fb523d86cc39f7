#pragma once

#include "engine/RefPtr.h"
#include "engine/Scene.h"

#include <string>

class BackgroundMenu;
class LevelSelectLayer;
namespace engine {
class HttpResponse;
class Node;
class Sprite;
}  // namespace engine

// The scene that holds every menu of the game, one instance for the whole run: the sea view, the
// main menu buttons, the level map, the treasure screen and the rating prompt, swapped as layers on
// one root node. The loading scene hands over to it and the game scene returns to it.
class MainMenuPirate : public engine::Scene {
  public:
    static MainMenuPirate* getInstance();
    static engine::RefPtr<MainMenuPirate> _mainMenuPirate;
    // Gives back the instance's reference, at exit or for a test that builds the menus again from
    // the files.
    static void destroyInstance();

    // Restarts the background's animation after the scene was left.
    static void startAnim();
    // Resets the level map's gesture state; `fingers` is the number of fingers still down.
    static void restartLevelSelectLayer(int fingers);
    // A level was completed with `gold` left in hand, or (gold -1) was opened: shown on the level
    // map, which saves it. False when there are no menus.
    static bool setScoreLevel(int level, int gold);

    static void loadMainMenu();
    // PLAY: the level map, or for a new player straight into level 1 (the map is not shown on the
    // way, so it does not flash up in the fade).
    static void loadLevelSelect();
    // The menus a level is left for: the level map, centred on the level just played.
    static MainMenuPirate* backFromLevel(int level);
    static void loadTreasure();
    static void loadSettings();
    // After a goal: the treasure screen in place of the menu layer the game was started from, with
    // the treasure `id` revealed. A treasure the screen has no frame for leaves the menus as they were.
    static void revealTreasure(int id);
    // After a goal's reveal: the level map in place of the treasure screen, centred on the way on.
    // The first treasure found adds the line that names the level whose door leads on.
    static void showWayOn();
    static void addRateIt();
    // A new player (level 2 still closed) goes from the play button straight into level 1.
    static bool firstPlay();
    // Loads the level into the game scene, switches to it and moves the playlist on.
    static void startLevel(int level);
    // Asks, without waiting, whether the device is online; the answer sets the connection flag.
    static void checkConnection();
    void onHttpRequestCompleted(engine::Node* sender, engine::HttpResponse* response);

    bool isConnected() const { return connection; }
    engine::Sprite* getRootNode() const { return rootNode; }
    BackgroundMenu* getBackground() const { return background; }
    LevelSelectLayer* getLevelSelect() const { return levelSelect.get(); }

    std::string getDescription() const override { return "MainMenuPirate"; }

  private:
    MainMenuPirate();
    ~MainMenuPirate() override;
    // Built once the instance is known: the layers it makes may ask for it.
    void init();
    // Takes the map, the main menu buttons and the treasure screen off the root node.
    void clearMenuLayers();

    bool connection = false;
    engine::Sprite* rootNode = nullptr;
    BackgroundMenu* background = nullptr;
    // Built once and kept while it comes and goes on the root node.
    engine::RefPtr<LevelSelectLayer> levelSelect;
};
