#include "Simulator.h"

#include "ActiveObjectBase.h"
#include "AminManager.h"
#include "AudioManager.h"
#include "BaseItem.h"
#include "EntityPirate.h"
#include "EntityPlayer.h"
#include "GameApp.h"
#include "Global.h"
#include "GuiAll.h"
#include "ItemAdd.h"
#include "LevelLoader.h"
#include "Map.h"
#include "MapSensor.h"
#include "NullAudioBackend.h"
#include "TextureManager.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"

#include <cstdlib>
#include <filesystem>

namespace {
struct ScreenClass {
    int cell, width, height;
    bool renderTexture;
};
// The smallest class is the one without render textures: nothing is baked, so runs stay cheap.
const ScreenClass kClasses[] = {{32, 480, 320, false},
                                {48, 720, 480, true},
                                {64, 960, 640, true},
                                {72, 1080, 720, true},
                                {80, 1200, 800, true}};

void appendEntity(std::string& s, EntityBase* e) {
    char buf[192];
    std::snprintf(buf, sizeof buf,
                  "{\"pos\":[%d,%d],\"cell\":[%d,%d],\"next\":[%d,%d],\"dir\":%d,\"alive\":%s,\"moving\":%s}",
                  e->position.x, e->position.y, e->cellX, e->cellY, e->nextX, e->nextY,
                  static_cast<int>(e->direction), e->alive ? "true" : "false", e->moving ? "true" : "false");
    s += buf;
}
}  // namespace

Simulator::Simulator() = default;

Simulator::~Simulator() {
    if (GameManager::_GameManager != nullptr) {
        GameManager::_GameManager->listener = nullptr;
    }
    // The HUD's counter labels keep rendered pictures in the label cache; they go with the scenes,
    // while the renderer is still there.
    engine::Director::getInstance().purge();
    if (!temporaryWritable.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(temporaryWritable, ec);
    }
}

bool Simulator::setUp(const SimOptions& o, std::string& error) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto& files = engine::FileUtils::getInstance();
    std::vector<std::string> paths = o.resources;
    paths.emplace_back(QUELVARO_ASSETS);
    files.setSearchPaths(paths);

    LevelLoader loader;
    level = o.level;
    if (o.byWorld) {
        int ee = 0;
        level = loader.find(o.worldX, o.worldY, ee);
    }
    const int count = loader.countLevels();
    if (count == 0) {
        const std::string found = files.fullPathForFilename(Global::_levelsXml);
        error = found.empty() ? "no level file (" + Global::_levelsXml + ") in the resources"
                              : "the level file " + found + " holds no level (is it broken?)";
        return false;
    }
    if (level < 1 || level > count) {
        error = o.byWorld ? "no level at world position " + std::to_string(o.worldX) + "," +
                                std::to_string(o.worldY)
                          : "level " + std::to_string(o.level) + " does not exist (the level file has " +
                                std::to_string(count) + ")";
        return false;
    }

    for (const ScreenClass& c : kClasses) {
        if (c.cell == o.cell) {
            Global::_widthGame = c.width;
            Global::_heightGame = c.height;
            Map::CELL_W = Map::CELL_H = c.cell;
            Global::_useRenderTexture = c.renderTexture;
        }
    }
    // A hidden window gives the textures and the level-change snapshot a renderer; it is not the
    // director's, so no frame is drawn.
    engine::GLView::Options viewOptions;
    viewOptions.headless = true;
    viewOptions.width = Global::_widthGame;
    viewOptions.height = Global::_heightGame;
    std::string viewError;
    view = engine::GLView::create(viewOptions, viewError);
    auto& director = engine::Director::getInstance();
    director.setFixedClock(true);
    director.setAnimationInterval(1.0 / 60);

    if (o.writable.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "quelvaro-sim-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            error = "cannot create a temporary writable directory";
            return false;
        }
        temporaryWritable = pattern;
        files.setWritablePath(pattern);
    } else {
        if (!files.prepareWritableDirectory(o.writable)) {
            error = "cannot write to the writable directory " + o.writable;
            return false;
        }
        files.setWritablePath(o.writable);
    }
    app = std::make_unique<GameApp>();
    app->initLevelOpen();

    engine::AudioEngine::getInstance().setBackend(std::make_unique<NullAudioBackend>());
    GameManager::FPS = o.fast ? 0.033333331f : 0.016666666f;
    Global::initSpeed(1);
    TextureManager::getInstance();
    AminManager::getInstance();
    AudioManager::getInstance();
    director.runWithScene(GameManager::getInstance());
    return true;
}

void Simulator::onDeath(bool duringBegin) {
    if (death.happened) {
        return;
    }
    death = {true, goStep, GuiAll::getInstance()->getNumGold()};
    deathDuringBegin = duringBegin;
}

void Simulator::onNewLevel() {
    if (door.happened) {
        return;
    }
    door = {true, goStep, GuiAll::getInstance()->getNumGold()};
    scoredAtDoor = GameManager::getInstance()->isScoredLevel;
}

void Simulator::onWin(int id) {
    if (goal.happened) {
        return;
    }
    goal = {true, goStep, GuiAll::getInstance()->getNumGold()};
    treasureId = id;
}

bool Simulator::placeUnit(tagItemType kind, int x, int y) {
    // A finger lifted on the cell's centre with that tool chosen, through the game's own placement.
    GuiAll* gui = GuiAll::getInstance();
    auto left = [gui, kind] { return kind == ITEM_GOLD ? gui->getNumGold() : gui->getNumColumn(); };
    const int before = left();
    MapSensor* sensor = MapSensor::getInstance();
    // As on the HUD, a tool with nothing left cannot be chosen.
    if (before > 0) {
        sensor->setActiveItem(kind);
    }
    sensor->itemAdd->addItem(engine::Vec2(static_cast<float>(x * Map::CELL_W + Map::CELL_W / 2),
                                          static_cast<float>(y * Map::CELL_H + Map::CELL_H / 2)));
    // Lifting on the player's own item takes it back, which gives a unit back: not a placement.
    return left() < before;
}

void Simulator::traceLine(int step, std::FILE* out) {
    Map* map = Map::getInstance();
    line.clear();
    line += "{\"step\":";
    line += std::to_string(step);
    line += ",\"player\":";
    appendEntity(line, EntityPlayer::getInstance());
    line += ",\"enemies\":[";
    for (std::size_t i = 0; i < map->enemyPirates.size(); ++i) {
        line += i ? "," : "";
        appendEntity(line, map->enemyPirates[i]);
    }
    line += "],\"arrows\":[";
    char buf[96];
    for (std::size_t i = 0; i < map->activeObjects.size(); ++i) {
        ActiveObjectBase* a = map->activeObjects[i];
        std::snprintf(buf, sizeof buf, "%s{\"pos\":[%.9g,%.9g],\"active\":%s}", i ? "," : "",
                      static_cast<double>(a->getPositionX()), static_cast<double>(a->getPositionY()),
                      a->isActive() ? "true" : "false");
        line += buf;
    }
    line += "],\"items\":[";
    for (std::size_t i = 0; i < map->items.size(); ++i) {
        line += i ? "," : "";
        line += std::to_string(static_cast<int>(map->items[i]->type));
    }
    line += "],\"gold\":";
    line += std::to_string(GuiAll::getInstance()->getNumGold());
    line += "}\n";
    std::fwrite(line.data(), 1, line.size(), out);
}

std::string Simulator::run(const SimOptions& o, std::FILE* trace) {
    auto& director = engine::Director::getInstance();
    GameManager* game = GameManager::getInstance();
    game->listener = this;
    death = door = goal = Event{};
    deathDuringBegin = false;
    goStep = 0;
    // What a previous run in this process left running goes, as when the player leaves for the menus.
    game->stopAndDeleteAll();

    game->loadLevel(level);
    const int worldX = game->xLevel;
    const int worldY = game->yLevel;

    std::string outcome;
    int beginSteps = 0;
    while (outcome.empty()) {
        if (death.happened) {
            outcome = deathDuringBegin ? "begin_death" : "death";
        } else if (goal.happened) {
            outcome = "goal";
        } else if (game->stateGoldAndColumnWait) {
            break;
        } else if (beginSteps >= o.maxSteps) {
            outcome = "begin_timeout";
        } else {
            director.mainLoop();
            ++beginSteps;
        }
    }

    std::string placed = "[";
    if (outcome.empty()) {
        for (std::size_t i = 0; i < o.placements.size(); ++i) {
            const SimOptions::Placement& p = o.placements[i];
            const bool ok = placeUnit(p.kind, p.x, p.y);
            char buf[96];
            std::snprintf(buf, sizeof buf, "%s{\"kind\":\"%s\",\"cell\":[%d,%d],\"ok\":%s}", i ? "," : "",
                          p.kind == ITEM_GOLD ? "gold" : "column", p.x, p.y, ok ? "true" : "false");
            placed += buf;
        }
        game->goDown();
    }
    placed += "]";

    int steps = 0;
    while (outcome.empty()) {
        if (death.happened) {
            outcome = "death";
            steps = death.step;
        } else if (goal.happened) {
            outcome = "goal";
            steps = goal.step;
        } else if (door.happened) {
            outcome = "door";
            steps = door.step;
        } else if (goStep >= o.maxSteps) {
            outcome = "timeout";
            steps = goStep;
        } else {
            ++goStep;
            director.mainLoop();
            if (trace != nullptr) {
                traceLine(goStep, trace);
            }
        }
    }

    // Through the exit door: the pirate walks on alone and the neighbouring level is loaded.
    bool reachedNext = false;
    if (outcome == "door") {
        int findEndSteps = 0;
        int endSteps = 0;
        bool leftGo = false;
        // A death or a goal on the way cuts the walk short; so does --max-steps in either phase.
        while (!death.happened && !goal.happened && findEndSteps < o.maxSteps && endSteps < o.maxSteps) {
            if (leftGo && game->stateBegin) {
                reachedNext = true;
                break;
            }
            director.mainLoop();
            if (game->stateFindEnd) {
                leftGo = true;
                ++findEndSteps;
            } else if (game->stateEnd) {
                leftGo = true;
                ++endSteps;
            }
        }
    }

    const bool isDoor = outcome == "door";
    const bool isGoal = outcome == "goal";
    int goldLeft = GuiAll::getInstance()->getNumGold();
    if (isDoor) {
        goldLeft = door.gold;
    } else if (isGoal) {
        goldLeft = goal.gold;
    } else if (outcome == "death" || outcome == "begin_death") {
        goldLeft = death.gold;
    }
    std::string stars = "null";
    if (isDoor) {
        int v = door.gold + 1;
        if (v > 3 || !scoredAtDoor) {
            v = 3;
        }
        stars = std::to_string(v);
    }
    char buf[512];
    std::string result;
    std::snprintf(buf, sizeof buf, "{\"level\":%d,\"world\":[%d,%d],\"begin_steps\":%d,\"placed\":", level,
                  worldX, worldY, beginSteps);
    result += buf;
    result += placed;
    std::snprintf(buf, sizeof buf,
                  ",\"outcome\":\"%s\",\"steps\":%d,\"gold_left\":%d,\"stars\":%s,\"treasure\":",
                  outcome.c_str(), steps, goldLeft, stars.c_str());
    result += buf;
    result += isGoal ? std::to_string(treasureId) : "null";
    if (reachedNext) {
        std::snprintf(buf, sizeof buf, ",\"next_world\":[%d,%d],\"next_level\":%d}", game->xLevel,
                      game->yLevel, game->currentLevel);
        result += buf;
    } else {
        result += ",\"next_world\":null,\"next_level\":null}";
    }
    game->listener = nullptr;
    return result;
}
