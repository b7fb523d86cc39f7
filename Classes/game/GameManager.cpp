#include "game/GameManager.h"

#include "LevelLoader_p/LevelLoader.h"
#include "LevelLoader_p/ProgressFile.h"
#include "audio/AudioManager.h"
#include "base/Global.h"
#include "base/LogicStep.h"
#include "engine/ActionManager.h"
#include "engine/CallFuncN.h"
#include "engine/Director.h"
#include "engine/EaseElasticInOut.h"
#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/MoveBy.h"
#include "engine/MoveTo.h"
#include "engine/RefPtr.h"
#include "engine/RenderTexture.h"
#include "engine/RepeatForever.h"
#include "engine/ScaleBy.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/TransitionCrossFade.h"
#include "entities/EntityPlayer.h"
#include "game/HelpLevel_1.h"
#include "game/HelpLevel_2.h"
#include "game/HelpLevel_3.h"
#include "game/HelpLevel_5.h"
#include "game/MenuLink.h"
#include "game/PlaySession.h"
#include "game/RunStepper.h"
#include "game/RunTrail.h"
#include "game/RunTrailMark.h"
#include "graphics/AminManager.h"
#include "graphics/AnimSprite.h"
#include "graphics/LimitingFrame.h"
#include "levelsource/LevelSourceParser.h"
#include "world/ColumnItem.h"
#include "world/GuiAll.h"
#include "world/HintView.h"
#include "world/Map.h"
#include "world/MapBuilder.h"
#include "world/MapSensor.h"
#include "world/TileManager.h"

#include <algorithm>
#include <utility>

float& GameManager::FPS = LogicStep::current;
engine::RefPtr<GameManager> GameManager::_GameManager;

namespace {
engine::Sprite* makeHolder() {
    engine::Sprite* holder = engine::Sprite::create();
    holder->setAnchorPoint(engine::Vec2(0, 0));
    return holder;
}

// The treasures by id, as the treasure file and the level sources name them.
std::string treasureNameOf(int id) {
    const std::vector<std::string>& names = levels::LevelSourceParser::treasureNames();
    return id >= 0 && id < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(id)] : "";
}

tagAnimType treasureAnim(const std::string& name, bool& found) {
    static const struct {
        const char* name;
        tagAnimType anim;
    } table[] = {{"cup", ANIM_TREA_CUP},    {"shest", ANIM_TREA_CHEST}, {"diamond", ANIM_TREA_DIAMOND},
                 {"egg", ANIM_TREA_EGG},    {"harp", ANIM_TREA_HARP},   {"lamp", ANIM_TREA_LAMP},
                 {"staf", ANIM_TREA_STAFF}, {"crown", ANIM_TREA_CROWN}};
    for (const auto& row : table) {
        if (name == row.name) {
            found = true;
            return row.anim;
        }
    }
    found = false;
    return ANIM_TREA_CUP;
}
}  // namespace

GameManager* GameManager::getInstance() {
    if (_GameManager == nullptr) {
        // The instance keeps one reference of its own, given back by destroyInstance().
        _GameManager = engine::autoreleased(new GameManager());
        _GameManager->init();
    }
    return _GameManager.get();
}

void GameManager::destroyInstance() {
    _GameManager.reset();
}

GameManager::GameManager() = default;

GameManager::~GameManager() {
    endSession();
    if (WorldListener::get() == this) {
        WorldListener::install(nullptr);
    }
}

void GameManager::init() {
    WorldListener::install(this);
    map = Map::getInstance();
    // Both are taken out of and put back into the tree at every level start.
    mainSprite = makeHolder();
    mapSprite = makeHolder();
    gui = GuiAll::getInstance();
    animManager = AminManager::getInstance();
    addChild(mainSprite.get());
    mainSprite->addChild(mapSprite.get());
    mainSprite->addChild(gui);
    mapSprite->addChild(TileManager::getInstance());
    // The trail lies on the ground, under the items and the pirates, in the map's coordinates.
    trail = RunTrail::create();
    trail->setPosition(map->getPosition());
    mapSprite->addChild(trail);
    mapSprite->addChild(map);
    RunTrailMark* mark = RunTrailMark::create(trail);
    mark->setPosition(map->getPosition());
    mapSprite->addChild(mark);
    // Taken out of and put back into the tree at every level start, as the HUD is.
    stepper = RunStepper::create();
    mainSprite->addChild(stepper.get());
    if (Global::_useRenderTexture) {
        // Kept between levels and put back under the map at each slide.
        screenTexture = engine::RenderTexture::create(13 * Map::CELL_W, 10 * Map::CELL_H);
    }
    mainSprite->addChild(LimitingFrame::create());
    const engine::Size win = engine::Director::getInstance().getWinSize();
    mainSprite->setPosition((win.width - static_cast<float>(Global::_widthGame)) / 2,
                            (win.height - static_cast<float>(Global::_heightGame)) / 2);
    isScoredLevel = true;
}

void GameManager::allStateVaribleFalse() {
    stateGo = stateBegin = stateFindEnd = stateEnd = stateGoldAndColumnWait = false;
}

void GameManager::loadLevel(int level) {
    endSession();
    currentLevel = level;
    startLevel();
}

void GameManager::loadOwnLevel(PlaySession* own, const pugi::xml_node& level, bool scored) {
    engine::RefPtr<engine::Scene> back = own->sessionScene();
    endSession();
    session = own;
    sessionBack = std::move(back);
    ownLevel = level;
    ownScored = scored;
    // Level 1 of a world of its own: no tutorial overlay, no hints of the world's first level.
    currentLevel = 1;
    startLevel();
}

void GameManager::forgetSession(PlaySession* gone) {
    if (session == gone) {
        endSession();
    }
}

void GameManager::endSession() {
    // Let go of everything first: the scene given back, released as this ends, may take its session
    // with it.
    const engine::RefPtr<engine::Scene> back = std::move(sessionBack);
    session = nullptr;
    ownLevel = pugi::xml_node();
}

void GameManager::startLevel() {
    TileManager::getInstance()->deleteAll();
    map->deleteAll();
    animManager->clearAnims();
    beginDeathPending = false;
    walkInColumn = nullptr;
    removeAllChildrenWithCleanup(true);
    addChild(mainSprite.get());
    mainSprite->removeAllChildrenWithCleanup(true);
    // A slide cut short by leaving the level must not leave the next level off its place.
    mapSprite->setPosition(0, 0);
    mainSprite->addChild(mapSprite.get());
    mainSprite->addChild(gui);
    mainSprite->addChild(stepper.get());
    mainSprite->addChild(LimitingFrame::create());
    initAllGameCompanents(true);
}

void GameManager::initAllGameCompanents(bool fromMenu) {
    isLevelComplete = false;
    trail->clear();
    // The player's first choice is made while the loader reads his start cell; a death there belongs
    // to the walk in.
    loadingLevel = true;
    MapBuilder builder;
    LevelLoader loader(&builder);
    if (session != nullptr || fromMenu) {
        // A slide cut short by leaving the level must not leave the counters held.
        gui->showCounters();
    }
    if (session != nullptr) {
        loader.loadOwn(ownLevel, ownScored, xLevel, yLevel);
    } else if (fromMenu) {
        loader.load(currentLevel, xLevel, yLevel);
    } else {
        initNewWayLevel();
        EntityPlayer::releasePlayer();
        // The old level's numbers stay on the HUD while it slides away.
        gui->holdCounters();
        currentLevel = loader.load(xLevel, yLevel);
        mapSprite->runAction(engine::Sequence::create(
            {engine::MoveTo::create(1.5f, engine::Vec2(0, 0)),
             engine::CallFuncN::create([this](engine::Node*) { gui->showCounters(); })}));
    }
    levelFound = loader.levelFound();
    loadingLevel = false;
    map->helpDraw();
    MapSensor* sensor = MapSensor::getInstance();
    sensor->initItemAdd();
    sensor->resetCursor();
    if (session != nullptr) {
        sensor->hintView->setUnits(currentLevel, session->sessionHints());
    } else {
        sensor->hintView->setLevel(currentLevel);
    }
    schedule(&GameManager::updateBegin);
    allStateVaribleFalse();
    // Dead already: the pause runs, and the walk in starts after it.
    stateBegin = !beginDeathPending;
}

void GameManager::updateBegin(float) {
    map->updateOnlyPlayer(FPS);
    // The same frame in which the entrance column ends the walk in puts the pirate on his restart
    // cell; during the pause after a death on the walk in he stays down.
    if (!stateBegin && !beginDeathPending) {
        EntityPlayer::getInstance()->restart();
    }
    walkInColumn = nullptr;
}

void GameManager::endBegin(ColumnItem* column) {
    if (!stateBegin) {
        return;
    }
    allStateVaribleFalse();
    unschedule(&GameManager::updateBegin);
    schedule(&GameManager::updateGoldAndColumnWait);
    stateGoldAndColumnWait = true;
    EntityPlayer* player = EntityPlayer::getInstance();
    player->thisCellBegin();
    column->lowerOnRestart = false;
    player->setNowBegin();
    gui->goEnabled = true;
    // Until this frame is over the walk in may still end in a death (a hole on the cell he arrives on).
    walkInColumn = column;
}

void GameManager::updateGoldAndColumnWait(float) {
    animManager->update(FPS);
    trail->watchPlacements();
}

void GameManager::goDown() {
    if (stateGo) {
        restart(false);
        return;
    }
    MapSensor::getInstance()->hintView->hide();
    map->reloadWayEntity();
    unschedule(&GameManager::updateGoldAndColumnWait);
    schedule(&GameManager::updateGo);
    allStateVaribleFalse();
    stateGo = true;
    goStep = 0;
    trail->beginRun();
    if (session != nullptr) {
        session->sessionRunStarted();
    }
}

void GameManager::updateGo(float) {
    if (stepper->isPaused()) {
        return;
    }
    stepGo();
}

void GameManager::stepGo() {
    // The death pause runs on in this method too; its steps are not the run's.
    const bool running = stateGo;
    map->update(FPS);
    animManager->update(FPS);
    if (running) {
        ++goStep;
        trail->record();
    }
    if (isLevelComplete) {
        stepper->end();
        unschedule(&GameManager::updateGo);
        schedule(&GameManager::updateFindEnd);
        allStateVaribleFalse();
        stateFindEnd = true;
    }
}

void GameManager::restart(bool died) {
    const bool duringBegin = stateBegin || beginDeathPending || loadingLevel || walkInColumn != nullptr;
    allStateVaribleFalse();
    stepper->end();
    trail->endRun(died);
    if (died) {
        EntityPlayer::getInstance()->setDie();
        if (duringBegin) {
            if (walkInColumn != nullptr) {
                reopenWalkIn();
            }
            // The walk in has no wait phase to fall back to: after the pause it starts again.
            beginDeathPending = true;
            schedule(&GameManager::waitRestartBegin, 1.0f);
        } else {
            // Scheduling again while the pause runs keeps its first due time.
            schedule(&GameManager::waitRestart, 1.0f);
        }
        if (listener != nullptr) {
            listener->onDeath(duringBegin);
        }
        return;
    }
    waitRestart(0);
}

void GameManager::waitRestart(float) {
    unschedule(&GameManager::waitRestart);
    unschedule(&GameManager::updateGo);
    animManager->clearAnims();
    map->restart();
    schedule(&GameManager::updateGoldAndColumnWait);
    allStateVaribleFalse();
    stateGoldAndColumnWait = true;
    trail->show();
}

void GameManager::replayGo(int steps) {
    // Nothing of the replay is heard: its sounds were heard the first time.
    AudioManager* audio = AudioManager::getInstance();
    const bool soundOn = audio->soundOn;
    audio->soundOn = false;
    animManager->clearAnims();
    map->restart();
    map->reloadWayEntity();
    goStep = 0;
    trail->beginRun();
    engine::Director& director = engine::Director::getInstance();
    const float frame = static_cast<float>(director.getAnimationInterval());
    // Frame by frame as the run was made: the world's held fades first, then the logic.
    while (goStep < steps && stateGo) {
        director.getActionManager().advanceHeld(frame);
        stepGo();
    }
    audio->soundOn = soundOn;
}

// The entrance column rose in the frame the pirate died: the wait phase it opened is taken back, so
// that after the pause the walk in starts again from the level's start cell, as after any death on it.
void GameManager::reopenWalkIn() {
    unschedule(&GameManager::updateGoldAndColumnWait);
    schedule(&GameManager::updateBegin);
    walkInColumn->lowerOnRestart = true;
    walkInColumn = nullptr;
    EntityPlayer::getInstance()->backToLevelStart();
    gui->goEnabled = false;
}

void GameManager::waitRestartBegin(float) {
    unschedule(&GameManager::waitRestartBegin);
    animManager->clearAnims();
    map->restart();
    beginDeathPending = false;
    allStateVaribleFalse();
    stateBegin = true;
    // Back on the level's start cell: the first step is chosen again, now with the whole level there.
    // It may kill him again at once, which starts the next pause.
    EntityPlayer::getInstance()->reloadWay();
}

void GameManager::newLevel() {
    isLevelComplete = true;
    if (session == nullptr) {
        scoreLevel(currentLevel, gui->getNumGold());
    }
    engine::Sprite* holder = makeHolder();
    holder->setPosition(static_cast<float>((13 * Map::CELL_W) / 2),
                        static_cast<float>((10 * Map::CELL_H) / 2));
    mainSprite->addChild(holder);
    if (AnimSprite* star = animManager->getAnim(ANIM_STAR)) {
        star->goToAndStop(isScoredLevel ? std::min(gui->getNumGold(), 2) : 2);
        star->setOpacity(0);
        holder->addChild(star);
        star->runAction(engine::Sequence::create(
            {engine::FadeIn::create(1.0f), engine::MoveBy::create(1.0f, engine::Vec2(0, 0)),
             engine::FadeOut::create(1.0f),
             engine::CallFuncN::create([this](engine::Node* node) { callbackDeleteAnim(node); })}));
    }
    if (listener != nullptr) {
        listener->onNewLevel();
    }
}

void GameManager::callbackDeleteAnim(engine::Node* node) {
    if (node->getParent() != nullptr && node->getParent()->getParent() != nullptr) {
        node->getParent()->removeFromParentAndCleanup(true);
    }
}

void GameManager::updateFindEnd(float) {
    map->updateOnlyPlayer(FPS);
    animManager->update(FPS);
    EntityPlayer* player = EntityPlayer::getInstance();
    if (player->nextX == 0 || player->nextX == 12 || player->nextY == 0 || player->nextY == 9) {
        unschedule(&GameManager::updateFindEnd);
        schedule(&GameManager::updateEnd);
        allStateVaribleFalse();
        stateEnd = true;
    }
}

void GameManager::updateEnd(float) {
    EntityPlayer* player = EntityPlayer::getInstance();
    player->update(FPS);
    // An exit door stands on the border, so the walk off the map starts the moment the pirate picks
    // its cell: without this the door's opening would never play, and it would stay locked while he
    // walks through it and in the picture of the old level that slides away.
    animManager->update(FPS);
    const PointInt cell = player->getRealCellPos();
    if (cell.x < 0 || cell.x > 12 || cell.y < 0 || cell.y > 9) {
        unschedule(&GameManager::updateEnd);
        allStateVaribleFalse();
        nowNewLevel();
    }
}

void GameManager::nowNewLevel() {
    gui->goEnabled = false;
    // A level of its own leads nowhere: past its door the session takes over.
    if (session != nullptr) {
        stopGame();
        session->sessionDoorReached(gui->getNumGold());
        return;
    }
    const PointInt beyond(xLevel + exitStep().x, yLevel + exitStep().y);
    if (LevelLoader().levelAt(beyond.x, beyond.y) == 0) {
        noLevelBeyond(beyond);
        return;
    }
    createScreen();
    TileManager::getInstance()->deleteAll();
    map->deleteAll();
    animManager->clearAnims();
    initAllGameCompanents(false);
    AudioManager::getInstance()->newLevel();
}

void GameManager::createScreen() {
    if (!Global::_useRenderTexture || screenTexture == nullptr) {
        return;
    }
    if (screenTexture->getParent() != nullptr) {
        screenTexture->removeFromParentAndCleanup(true);
    }
    EntityPlayer* player = EntityPlayer::getInstance();
    if (player->getParent() != nullptr) {
        player->removeFromParentAndCleanup(true);
    }
    screenTexture->beginWithClear(engine::Color4F{0, 0, 0, 0});
    screenTexture->visitNode(TileManager::getInstance());
    screenTexture->visitNode(map);
    screenTexture->end();
    screenTexture->setPosition(static_cast<float>((13 * Map::CELL_W) / 2),
                               static_cast<float>((10 * Map::CELL_H) / 2));
    mapSprite->addChild(screenTexture.get(), -1);
}

PointInt GameManager::exitStep() const {
    const PointInt cell = EntityPlayer::getInstance()->getRealCellPos();
    if (cell.x < 0) {
        return {-1, 0};
    }
    if (cell.x > 12) {
        return {1, 0};
    }
    if (cell.y < 0) {
        return {0, -1};
    }
    if (cell.y > 9) {
        return {0, 1};
    }
    return {0, 0};
}

void GameManager::initNewWayLevel() {
    const PointInt step = exitStep();
    if (step == PointInt(0, 0)) {
        return;
    }
    // The level map shows the doors of a level not yet walked through as the way on.
    const tagEntityGoType side = step.x < 0 ? GO_LEFT : step.x > 0 ? GO_RIGHT : step.y < 0 ? GO_DOWN : GO_UP;
    ProgressFile().recordDoor(currentLevel, side);
    xLevel += step.x;
    yLevel += step.y;
    // The new level slides in from the side the pirate left by; the picture of the old one stays
    // where the old level was, on the far side of the new.
    const int W = 13 * Map::CELL_W;
    const int H = 10 * Map::CELL_H;
    mapSprite->setPosition(static_cast<float>(step.x * W), static_cast<float>(step.y * H));
    if (Global::_useRenderTexture && screenTexture != nullptr) {
        screenTexture->setPosition(static_cast<float>(W / 2 - step.x * W),
                                   static_cast<float>(H / 2 - step.y * H));
    }
}

void GameManager::noLevelBeyond(PointInt world) {
    xLevel = world.x;
    yLevel = world.y;
    currentLevel = 0;
    stopGame();
    allStateVaribleFalse();
    if (listener != nullptr) {
        listener->onNoLevelBeyond();
        return;
    }
    gui->leaveToMenus();
    showLevelMap();
    schedule(&GameManager::leaveEnd, 1.0f);
    GuiAll::afterLeaving();
}

void GameManager::leaveEnd(float) {
    stopAndDeleteAll();
}

void GameManager::win(int treasureId) {
    stepper->end();
    unschedule(&GameManager::updateGo);
    winTime = 0;
    schedule(&GameManager::updateWin);
    loadTreasure(treasureId);
    allStateVaribleFalse();
    if (listener != nullptr) {
        listener->onWin(treasureId);
    }
}

void GameManager::loadTreasure(int id) {
    wonTreasure = id;
    // The world's treasures are found only in the world.
    treasureName = session == nullptr ? ProgressFile().markTreasureFound(id) : treasureNameOf(id);
    bool known = false;
    const tagAnimType kind = treasureAnim(treasureName, known);
    // A treasure nothing names, or a name without a picture, shows nothing; the win goes on.
    if (!known) {
        return;
    }
    AnimSprite* treasure = animManager->getAnim(kind);
    if (treasure == nullptr) {
        return;
    }
    treasure->goToAndStop(0);
    const float h = treasure->boundingBox().size.height;
    const float top = static_cast<float>(Global::_heightGame) + h;
    engine::Sprite* holder = makeHolder();
    holder->setPosition(static_cast<float>((13 * Map::CELL_W) / 2), top);
    mainSprite->addChild(holder);
    holder->addChild(treasure);
    // It drops in and bounces, then stays, breathing, until the menus take over: the end of the
    // level never stands still.
    treasure->runAction(engine::Sequence::create(
        {engine::EaseElasticInOut::create(
             engine::MoveBy::create(kWinDrop,
                                    engine::Vec2(0, static_cast<float>((10 * Map::CELL_H) / 2) - top)),
             0.45f),
         engine::CallFuncN::create([](engine::Node* node) {
             node->runAction(engine::RepeatForever::create(
                 engine::Sequence::create({engine::ScaleBy::create(kWinBreath, 1.12f, 1.12f),
                                           engine::ScaleBy::create(kWinBreath, 1 / 1.12f, 1 / 1.12f)})));
         })}));
}

void GameManager::updateWin(float dt) {
    // Counted in the frames' own time, like the treasure's drop it waits for, so that the hand-over
    // comes just after the landing at either game speed.
    winTime += dt;
    animManager->update(FPS);
    if (winTime > kWinDrop + kWinRest) {
        unschedule(&GameManager::updateWin);
        if (session != nullptr) {
            stopGame();
            session->sessionGoalReached(wonTreasure);
            return;
        }
        if (engine::Scene* menus = menuScene()) {
            engine::Director::getInstance().replaceScene(engine::TransitionCrossFade::create(1.0f, menus));
        }
        showLevelMap();
        if (!treasureName.empty() && MenuLink::get() != nullptr) {
            MenuLink::get()->revealTreasure(wonTreasure);
        }
        schedule(&GameManager::winEnd, 1.0f);
    }
}

void GameManager::winEnd(float) {
    stopAndDeleteAll();
}

void GameManager::stopAndDeleteAll() {
    // The session's scene shows the level again itself (the workshop's editor draws it anew); what
    // lies on the map now may already be its.
    if (session != nullptr) {
        stopGame();
        return;
    }
    TileManager::getInstance()->deleteAll();
    map->deleteAll();
    stopGame();
}

void GameManager::stopGame() {
    unschedule(&GameManager::updateGo);
    unschedule(&GameManager::updateBegin);
    unschedule(&GameManager::updateFindEnd);
    unschedule(&GameManager::updateEnd);
    unschedule(&GameManager::updateGoldAndColumnWait);
    unschedule(&GameManager::updateWin);
    unschedule(&GameManager::winEnd);
    unschedule(&GameManager::leaveEnd);
    // A death pause still running when the level is left must not reset an emptied map later.
    unschedule(&GameManager::waitRestart);
    unschedule(&GameManager::waitRestartBegin);
    beginDeathPending = false;
    walkInColumn = nullptr;
    stepper->end();
}

engine::Node* GameManager::createHelp() {
    if (session != nullptr) {
        return nullptr;
    }
    switch (currentLevel) {
        case 1:
            return HelpLevel_1::create();
        case 2:
            return HelpLevel_2::create();
        case 3:
            return HelpLevel_3::create();
        case 4:
            return HelpLevel_5::create();
        default:
            return nullptr;
    }
}

engine::Scene* GameManager::menuScene() {
    if (session != nullptr) {
        return session->sessionScene();
    }
    return MenuLink::get() != nullptr ? MenuLink::get()->backFromLevel(currentLevel) : nullptr;
}

void GameManager::showLevelMap() {
    if (session != nullptr) {
        allStateVaribleFalse();
        return;
    }
    if (MenuLink::get() != nullptr) {
        MenuLink::get()->showLevelMap();
    }
}

void GameManager::levelOpened(int level) {
    scoreLevel(level, -1);
}

void GameManager::scoreLevel(int level, int gold) {
    if (MenuLink::get() != nullptr && MenuLink::get()->levelScored(level, gold)) {
        return;
    }
    // Without the menus the rating still goes into the file, by the same rule and only when it rises.
    if (level < 1 || level > Global::_countLevel) {
        return;
    }
    ProgressFile().recordRating(level, ProgressFile::ratingFor(gold, isScoredLevel));
}
