#pragma once

#include "base/PointInt.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"
#include "world/WorldListener.h"

#include <pugixml.hpp>

namespace engine {
class Node;
class RenderTexture;
class Sprite;
}  // namespace engine
class AminManager;
class ColumnItem;
class GuiAll;
class Map;
class PlaySession;
class RunStepper;
class RunTrail;

// The scene in which levels are played, and its phases: the walk in (begin), the wait while the
// player places columns and gold, the run (go), the death pause, the walk to the edge after the exit
// door (find end, end) into the neighbouring level, and the win. Each phase is a per-frame scheduled
// method that advances the game by exactly one logical step of FPS.
class GameManager : public engine::Scene, public WorldListener {
  public:
    // The logical step in seconds (LogicStep: 1/60 s, or 1/30 s in fast mode).
    static float& FPS;
    static engine::RefPtr<GameManager> _GameManager;
    static GameManager* getInstance();
    static void destroyInstance();

    // What happened in the game, for tools that watch a run (the simulator); the game itself needs none.
    class Listener {
      public:
        virtual ~Listener() = default;
        virtual void onDeath(bool duringBegin) = 0;
        virtual void onNewLevel() = 0;
        virtual void onWin(int treasureId) = 0;
        // The pirate walked off the level towards a world position where no level lies; the game
        // then goes back to the level map, which a tool has none of.
        virtual void onNoLevelBeyond() {}
    };
    Listener* listener = nullptr;

    void loadLevel(int level);
    // Plays a level that is not the world's (the workshop's): `level` is a "Level" element as the
    // level file holds them, kept by the caller while it is played; the session hears how it goes.
    // The next loadLevel plays the world again.
    void loadOwnLevel(PlaySession* session, const pugi::xml_node& level, bool scored);
    PlaySession* getSession() const { return session; }
    // The session is going away: the scene no longer asks it anything.
    void forgetSession(PlaySession* gone);
    void endBegin(ColumnItem* column) override;
    void goDown() override;
    void restart(bool died) override;
    void newLevel() override;
    void win(int treasureId) override;
    void stopAndDeleteAll() override;

    void updateBegin(float dt);
    void updateGoldAndColumnWait(float dt);
    void updateGo(float dt);
    // One logical step of the go phase, as a frame of updateGo makes it.
    void stepGo();
    // Goes back to the go phase's step `steps` exactly: the level is reset as GO resets it and the run
    // made again from its start, silently and without drawing.
    void replayGo(int steps);
    void updateFindEnd(float dt);
    void updateEnd(float dt);
    void waitRestart(float dt);
    void waitRestartBegin(float dt);
    void reopenWalkIn();
    void updateWin(float dt);
    void winEnd(float dt);

    void initAllGameCompanents(bool fromMenu);
    void initNewWayLevel();
    // The step on the world grid the pirate takes by walking off the map: one of the four
    // neighbours, or (0, 0) while he is on it.
    PointInt exitStep() const;
    void nowNewLevel();
    // Past a door that leads where no level lies (a broken level file): the level is left for the
    // level map, as the MAP button leaves it.
    void noLevelBeyond(PointInt world);
    void leaveEnd(float dt);
    void createScreen();
    void loadTreasure(int treasureId);
    void stopGame() override;
    void allStateVaribleFalse();
    void callbackDeleteAnim(engine::Node* node);

    // What the world asks of the scene that plays it.
    bool isPlacing() const override { return stateGoldAndColumnWait; }
    bool isGoing() const override { return stateGo; }
    engine::Node* createHelp() override;
    engine::Scene* menuScene() override;
    void showLevelMap() override;
    void setScoredLevel(bool scored) override { isScoredLevel = scored; }
    void levelOpened(int level) override;

    std::string getDescription() const override { return "GameManager"; }

    // A goal's end, in real seconds: the treasure's drop onto the map, its rest there before the
    // menus take over, and the breath it takes meanwhile.
    static constexpr float kWinDrop = 2.5f;
    static constexpr float kWinRest = 0.7f;
    static constexpr float kWinBreath = 0.35f;

    Map* map = nullptr;
    bool stateGo = false;
    bool stateBegin = false;
    bool stateFindEnd = false;
    bool stateEnd = false;
    bool stateGoldAndColumnWait = false;
    int currentLevel = 0;
    // Whether the level file held the level last loaded. The game plays on with an empty level, as
    // with any broken file; a tool that plays levels by the thousand must not take it for the level.
    bool levelFound = true;
    bool isScoredLevel = true;
    engine::RefPtr<engine::Sprite> mainSprite;
    GuiAll* gui = nullptr;
    float winTime = 0;
    bool isLevelComplete = false;
    engine::RefPtr<engine::Sprite> mapSprite;
    engine::RefPtr<engine::RenderTexture> screenTexture;
    int xLevel = 0;
    int yLevel = 0;
    AminManager* animManager = nullptr;
    // A death on the walk in: the walk starts again from the level's start cell after the pause.
    bool beginDeathPending = false;
    // While the loader fills the level, and the entrance column that ended the walk in during the
    // frame in which it did: a death then is still one of the walk in.
    bool loadingLevel = false;
    ColumnItem* walkInColumn = nullptr;
    // The name of the treasure the last win found ("" when its id matched nothing), and its id.
    std::string treasureName;
    int wonTreasure = -1;
    // Steps of the go phase made since GO, and the aids around a run: pausing and stepping it, and
    // the last run's trail. The stepper's handle keeps it while it leaves and rejoins the scene's
    // content at each level start; the trail is a child of the map's holder and lives with it.
    int goStep = 0;
    engine::RefPtr<RunStepper> stepper;
    RunTrail* trail = nullptr;

  private:
    void startLevel();
    // Gives up the session and the scene it returns to.
    void endSession();
    // The level being played outside the world, or none, and the scene it returns to, held while
    // it is played (nothing else may hold it then: the director lets go of a scene it replaces).
    PlaySession* session = nullptr;
    engine::RefPtr<engine::Scene> sessionBack;
    pugi::xml_node ownLevel;
    bool ownScored = true;

    GameManager();
    // A level completed with `gold` left in hand, or (gold -1) opened: to the menus, or with none
    // straight into the progress file.
    void scoreLevel(int level, int gold);
    ~GameManager() override;
    // Built once the instance is known: what it builds may ask for the game scene.
    void init();
};
