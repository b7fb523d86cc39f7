#include "Simulator.h"

#include "LevelLoader_p/LevelLoader.h"
#include "NullAudioBackend.h"
#include "WorldState.h"
#include "app/GameApp.h"
#include "audio/AudioManager.h"
#include "base/Global.h"
#include "base/LogicStep.h"
#include "base/ScreenClass.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "entities/EntityPirate.h"
#include "entities/EntityPlayer.h"
#include "graphics/AminManager.h"
#include "graphics/TextureManager.h"
#include "world/ActiveObjectBase.h"
#include "world/BaseItem.h"
#include "world/GuiAll.h"
#include "world/ItemAdd.h"
#include "world/Map.h"
#include "world/MapSensor.h"

#include <unistd.h>
#include "FloatJson.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

namespace {
// The trace's numbers are the game's own ints and floats.
using Json = FloatJson;

Json entity(const EntityBase* e) {
    Json j;
    j["pos"] = {e->position.x, e->position.y};
    j["cell"] = {e->cellX, e->cellY};
    j["next"] = {e->nextX, e->nextY};
    j["dir"] = static_cast<int>(e->direction);
    j["alive"] = e->alive;
    j["moving"] = e->moving;
    return j;
}

Json orNull(int v) {
    return v < 0 ? Json(nullptr) : Json(v);
}
}  // namespace

Simulator::Simulator() = default;

void Simulator::scratchInMemory() {
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0) {
        setenv("TMPDIR", "/dev/shm", 1);
    }
}

Simulator::~Simulator() {
    if (GameManager::_GameManager != nullptr) {
        GameManager::_GameManager->listener = nullptr;
    }
    engine::Director::getInstance().purge();
    GameApp::destroySingletons();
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
    count = loader.countLevels();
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

    // An unknown cell leaves the class the game was given before.
    if (const ScreenClass* screen = screenClassWithCell(o.cell)) {
        Global::_widthGame = screen->gameWidth;
        Global::_heightGame = screen->gameHeight;
        Map::CELL_W = Map::CELL_H = screen->cell;
        Global::_useRenderTexture = screen->renderTexture;
    }
    // No renderer: the rules never look at a picture, so none is made (the textures, the tiles baked
    // into one, the snapshot of a level left and the HUD's labels stay empty). A renderer would cost
    // the process hundreds of megabytes and a thread per processor, and its driver does not survive
    // an allocation that fails, which a machine short of memory makes happen.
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
    GameManager::FPS = o.fast ? LogicStep::kFast : LogicStep::kNormal;
    Global::initSpeed(1);
    TextureManager::getInstance();
    AminManager::getInstance();
    AudioManager::getInstance();
    director.runWithScene(GameManager::getInstance());
    return true;
}

bool Simulator::record(Event& e) {
    if (e.seq != 0) {
        return false;
    }
    e = {++eventCount, goStep, GuiAll::getInstance()->getNumGold()};
    // What the rules look at after the outcome cannot change it.
    Map::getInstance()->cellWatcher = nullptr;
    return true;
}

void Simulator::clearEvents() {
    death = door = goal = Event{};
    eventCount = 0;
    deathDuringBegin = false;
    noLevelBeyond = false;
    goStep = 0;
    doorX = doorY = -1;
}

void Simulator::onDeath(bool duringBegin) {
    if (record(death)) {
        deathDuringBegin = duringBegin;
    }
}

void Simulator::onNewLevel() {
    if (record(door)) {
        scoredAtDoor = GameManager::getInstance()->isScoredLevel;
        // The door is the cell the pirate has just chosen.
        EntityPlayer* player = EntityPlayer::getInstance();
        doorX = player->nextX;
        doorY = player->nextY;
    }
}

void Simulator::onWin(int id) {
    if (record(goal)) {
        treasureId = id;
    }
}

bool Simulator::placeUnit(tagItemType kind, int x, int y) {
    // A finger lifted on the cell's centre with that tool chosen, through the game's own placement:
    // the tool is chosen whatever its counter, so a tool with nothing left places nothing.
    GuiAll* gui = GuiAll::getInstance();
    auto left = [gui, kind] { return kind == ITEM_GOLD ? gui->getNumGold() : gui->getNumColumn(); };
    const int before = left();
    MapSensor* sensor = MapSensor::getInstance();
    sensor->setActiveItem(kind);
    sensor->itemAdd->addItem(engine::Vec2(static_cast<float>(x * Map::CELL_W + Map::CELL_W / 2),
                                          static_cast<float>(y * Map::CELL_H + Map::CELL_H / 2)));
    // Lifting on the player's own item takes it back, which gives a unit back: not a placement.
    return left() < before;
}

void Simulator::traceLine(int step, std::FILE* out) {
    Map* map = Map::getInstance();
    Json j;
    j["step"] = step;
    j["player"] = entity(EntityPlayer::getInstance());
    Json& enemies = j["enemies"] = Json::array();
    for (const EntityPirate* e : map->enemyPirates) {
        enemies.push_back(entity(e));
    }
    Json& arrows = j["arrows"] = Json::array();
    for (const ActiveObjectBase* a : map->activeObjects) {
        Json arrow;
        arrow["pos"] = {jsonNumber(a->getPositionX()), jsonNumber(a->getPositionY())};
        arrow["active"] = a->isActive();
        arrows.push_back(std::move(arrow));
    }
    Json& items = j["items"] = Json::array();
    for (const BaseItem* item : map->items) {
        items.push_back(static_cast<int>(item->type));
    }
    j["gold"] = GuiAll::getInstance()->getNumGold();
    line = j.dump();
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), out);
}

bool Simulator::walkIn(const SimOptions& o, Result& r, std::vector<int>* itemsAtLoad) {
    auto& director = engine::Director::getInstance();
    GameManager* game = GameManager::getInstance();
    game->listener = this;
    clearEvents();
    // What a previous run in this process left running goes, as when the player leaves for the menus.
    game->stopAndDeleteAll();

    r = Result{};
    r.level = level;
    game->loadLevel(level);
    if (!game->levelFound) {
        lostLevel = level;
    }
    r.worldX = game->xLevel;
    r.worldY = game->yLevel;
    if (itemsAtLoad != nullptr) {
        const EntityPlayer* player = EntityPlayer::getInstance();
        WorldState::captureItems(*itemsAtLoad, player->levelStartX, player->levelStartY);
    }
    // A door chosen on the walk in does not end the run: the game goes on to the wait phase, and GO
    // then takes the pirate off through it.
    while (death.seq == 0 && goal.seq == 0 && !game->stateGoldAndColumnWait && r.beginSteps < o.maxSteps) {
        director.mainLoop();
        ++r.beginSteps;
    }
    return death.seq == 0 && goal.seq == 0 && game->stateGoldAndColumnWait;
}

bool Simulator::goPhase(const SimOptions& o, std::FILE* trace, bool stopAtLoop) {
    auto& director = engine::Director::getInstance();
    GameManager::getInstance()->goDown();
    seen.clear();
    EntityPlayer* player = EntityPlayer::getInstance();
    while (death.seq == 0 && goal.seq == 0 && door.seq == 0 && goStep < o.maxSteps) {
        ++goStep;
        director.mainLoop();
        if (trace != nullptr) {
            traceLine(goStep, trace);
        }
        // The world is deterministic: back in a state it was in, it goes round that loop for ever. The
        // state is looked at whenever the player has just chosen his next cell.
        if (stopAtLoop && player->stepCount == 0 && eventCount == 0 && WorldState::capture(state)) {
            const auto [earlier, isNew] = seen.emplace(state, goStep);
            if (!isNew) {
                // Once more round the loop: a column felt only when a cell left in this round is asked
                // for in the next one is felt then, in its order.
                const int period = goStep - earlier->second;
                if (Map::getInstance()->cellWatcher != nullptr && columnsToFeel()) {
                    for (int i = 0; i < period; ++i) {
                        director.mainLoop();
                    }
                }
                return false;
            }
        }
    }
    return true;
}

template <class Out>
void Simulator::describeEnd(Out& out, bool waiting) const {
    const Event* first = firstEvent();
    if (first == nullptr) {
        out.outcome = waiting ? kTimeout : kBeginTimeout;
        out.steps = waiting ? goStep : 0;
        out.goldLeft = GuiAll::getInstance()->getNumGold();
        return;
    }
    out.steps = first->step;
    out.goldLeft = first->gold;
    if (first == &death) {
        out.outcome = deathDuringBegin ? kBeginDeath : kDeath;
    } else if (first == &goal) {
        out.outcome = kGoal;
        out.treasure = treasureId;
    } else {
        out.outcome = kDoor;
        out.doorX = doorX;
        out.doorY = doorY;
    }
}

bool Simulator::columnsToFeel() const {
    Map* map = Map::getInstance();
    for (int x = 0; x < Map::kColumns; ++x) {
        for (int y = 0; y < Map::kRows; ++y) {
            if (leftCells.test(static_cast<std::size_t>(cellBit(x, y))) &&
                felt[static_cast<std::size_t>(unitCode(x, y, true))] == 0 && !map->isCloseCell(x, y)) {
                return true;
            }
        }
    }
    return false;
}

const Simulator::Event* Simulator::firstEvent() const {
    const Event* first = nullptr;
    for (const Event* e : {&death, &door, &goal}) {
        if (e->seq != 0 && (first == nullptr || e->seq < first->seq)) {
            first = e;
        }
    }
    return first;
}

Simulator::Result Simulator::runLevel(const SimOptions& o, std::FILE* trace) {
    Result r;
    const bool waiting = walkIn(o, r, nullptr);
    const int eventsOnTheWalkIn = eventCount;
    if (waiting) {
        for (const SimOptions::Placement& p : o.placements) {
            r.placed.push_back({p.kind, p.x, p.y, placeUnit(p.kind, p.x, p.y)});
        }
        goPhase(o, trace, o.stopAtLoop);
    }

    // The earliest call decides.
    describeEnd(r, waiting);
    const Event* first = firstEvent();
    r.beforeWait = first == nullptr ? !waiting : first->seq <= eventsOnTheWalkIn;
    if (r.outcome == kDoor) {
        r.stars = door.gold + 1;
        if (r.stars > 3 || !scoredAtDoor) {
            r.stars = 3;
        }
        // Without GO (the walk in never ended, or ended in a death) nobody walks on.
        if (waiting) {
            walkOnToTheNextLevel(o, r);
        }
    }
    GameManager::getInstance()->listener = nullptr;
    sessionLevel = 0;
    return r;
}

Simulator::LevelFacts Simulator::enterLevel(int levelNumber, const SimOptions& o) {
    level = levelNumber;
    sessionLevel = levelNumber;
    sessionFacts = LevelFacts{};
    sessionExact = false;
    GameManager* game = GameManager::getInstance();
    Map* map = Map::getInstance();
    Result& r = sessionWalkIn;
    std::vector<int> atLoad;
    const bool waiting = walkIn(o, r, &atLoad) && door.seq == 0;
    if (!waiting) {
        // What every probe on this level answers: the end of its walk in.
        describeEnd(r, false);
        game->listener = nullptr;
        return sessionFacts;
    }
    // A GO after a reset starts from the items as the level starts them (the entrance column aside):
    // the walked-in state is that state only if the walk in changed no item.
    const EntityPlayer* player = EntityPlayer::getInstance();
    std::vector<int> walkedIn;
    WorldState::captureItems(walkedIn, player->levelStartX, player->levelStartY);
    sessionExact = walkedIn == atLoad && map->activeObjects.empty();
    if (sessionExact) {
        // Every probe starts from the wait phase as a reset brings it, the first one too: the walk in
        // leaves an enemy with the next cell it chose while walking (level 46), a reset does not, and
        // the answers of a worker must not depend on which probe it made first.
        game->stopGame();
        game->isLevelComplete = false;
        game->waitRestart(0);
    }

    LevelFacts& f = sessionFacts;
    f.waiting = true;
    f.gold = GuiAll::getInstance()->getNumGold();
    f.columns = GuiAll::getInstance()->getNumColumn();
    f.scored = game->isScoredLevel;
    for (int x = 0; x < Map::kColumns; ++x) {
        for (int y = 0; y < Map::kRows; ++y) {
            f.freeCells.set(static_cast<std::size_t>(cellBit(x, y)), !map->isCloseCell(x, y));
        }
    }
    game->listener = nullptr;
    return f;
}

Simulator::Probe Simulator::probe(const std::vector<SimOptions::Placement>& plan, const SimOptions& o,
                                  bool feel) {
    Probe p;
    if (!sessionFacts.waiting) {
        p.outcome = sessionWalkIn.outcome;
        p.goldLeft = sessionWalkIn.goldLeft;
        p.treasure = sessionWalkIn.treasure;
        p.doorX = sessionWalkIn.doorX;
        p.doorY = sessionWalkIn.doorY;
        return p;
    }
    GameManager* game = GameManager::getInstance();
    Map* map = Map::getInstance();
    if (!sessionExact) {
        // The level as a first GO sees it, every time.
        Result walked;
        walkIn(o, walked, nullptr);
    }
    game->listener = this;
    clearEvents();
    for (const SimOptions::Placement& unit : plan) {
        placeUnit(unit.kind, unit.x, unit.y);
    }
    felt.fill(0);
    feltCount = 0;
    leftCells.reset();
    map->cellWatcher = feel ? this : nullptr;
    const bool ended = goPhase(o, nullptr, true);
    map->cellWatcher = nullptr;
    p.felt = felt;

    // A loop found is a timeout, events or not (none can have come: the state is looked at only
    // before the first).
    describeEnd(p, true);
    if (!ended) {
        p.outcome = kTimeout;
    }

    // Back to the wait phase as the end of a death pause brings it, whatever phase the run reached,
    // and the units taken back by lifting a finger on each.
    game->stopGame();
    game->isLevelComplete = false;
    game->waitRestart(0);
    for (const SimOptions::Placement& unit : plan) {
        if (map->isDeleteItem(unit.x, unit.y)) {
            placeUnit(unit.kind, unit.x, unit.y);
        }
    }
    game->listener = nullptr;
    return p;
}

void Simulator::walkOnToTheNextLevel(const SimOptions& o, Result& r) {
    // Through the exit door the pirate walks on alone and the neighbouring level is loaded. A death or
    // a goal on the way cuts the walk short; so does --max-steps in either phase.
    auto& director = engine::Director::getInstance();
    GameManager* game = GameManager::getInstance();
    int findEndSteps = 0;
    int endSteps = 0;
    int otherSteps = 0;
    bool leftGo = false;
    const int deaths = death.seq;
    const int goals = goal.seq;
    while (findEndSteps < o.maxSteps && endSteps < o.maxSteps && otherSteps < o.maxSteps) {
        // The next level's walk in has begun (or its first choice has already killed him there), or
        // there is no level to walk on into: level 0 at the world position he walked towards.
        if (leftGo && (game->stateBegin || game->beginDeathPending || noLevelBeyond)) {
            if (!noLevelBeyond && !game->levelFound) {
                lostLevel = level;
            }
            r.reachedNext = true;
            r.nextWorldX = game->xLevel;
            r.nextWorldY = game->yLevel;
            r.nextLevel = game->currentLevel;
            return;
        }
        if (death.seq != deaths || goal.seq != goals) {
            return;
        }
        director.mainLoop();
        if (game->stateFindEnd) {
            leftGo = true;
            ++findEndSteps;
        } else if (game->stateEnd) {
            leftGo = true;
            ++endSteps;
        } else {
            ++otherSteps;
        }
    }
}

const char* Simulator::Result::outcomeName(Outcome o) {
    switch (o) {
        case kDoor:
            return "door";
        case kGoal:
            return "goal";
        case kDeath:
            return "death";
        case kTimeout:
            return "timeout";
        case kBeginTimeout:
            return "begin_timeout";
        case kBeginDeath:
            return "begin_death";
    }
    return "timeout";
}

std::string Simulator::Result::json() const {
    Json j;
    j["level"] = level;
    j["world"] = {worldX, worldY};
    j["begin_steps"] = beginSteps;
    Json& units = j["placed"] = Json::array();
    for (const Placed& p : placed) {
        Json unit;
        unit["kind"] = p.kind == ITEM_GOLD ? "gold" : "column";
        unit["cell"] = {p.x, p.y};
        unit["ok"] = p.ok;
        units.push_back(std::move(unit));
    }
    j["outcome"] = outcomeName(outcome);
    j["steps"] = steps;
    j["gold_left"] = goldLeft;
    j["stars"] = orNull(stars);
    j["treasure"] = orNull(treasure);
    j["next_world"] = reachedNext ? Json{nextWorldX, nextWorldY} : Json(nullptr);
    j["next_level"] = reachedNext ? Json(nextLevel) : Json(nullptr);
    return j.dump();
}
