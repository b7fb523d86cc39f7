/*
 * Builds the in-game control panel, passes unit counts and the chosen tool on to its buttons, and
 * turns keys into button presses or map cursor moves. It also runs the way back to the menus:
 * leaveToMenus() switches the scene and stops the game, afterLeaving() changes the music and
 * clears the animations, and a second later deleteAndstop() empties the level. The leaving flag
 * keeps a second request out until the panel enters a scene again.
 */
#include "world/GuiAll.h"

#include "audio/AudioManager.h"
#include "base/Global.h"
#include "base/Settings.h"
#include "engine/Director.h"
#include "engine/KeyPress.h"
#include "engine/Sprite.h"
#include "engine/TransitionCrossFade.h"
#include "graphics/AminManager.h"
#include "graphics/TextureManager.h"
#include "world/ButtonColumn.h"
#include "world/ButtonGo.h"
#include "world/ButtonGold.h"
#include "world/ButtonSpeed.h"
#include "world/ExitButton.h"
#include "world/MapSensor.h"
#include "world/WorldListener.h"

#include <array>
#include <utility>

engine::RefPtr<GuiAll> GuiAll::_GuiAll;

GuiAll* GuiAll::getInstance() {
    if (_GuiAll == nullptr) {
        // The instance keeps one reference of its own, given back by destroyInstance().
        _GuiAll = engine::autoreleased(new GuiAll());
    }
    return _GuiAll.get();
}

void GuiAll::destroyInstance() {
    // Drops the panel's own reference; the next getInstance() builds a new panel with fresh
    // counters.
    _GuiAll.reset();
}

GuiAll::GuiAll() {
    setKeypadEnabled(true);
    goEnabled = false;
    if (engine::Sprite* panel = TextureManager::getInstance()->getSprite("Gui_all")) {
        panel->setPosition(0, 0);
        addChild(panel, 0);
    }
    buttonGo = ButtonGo::create();
    buttonColumn = ButtonColumn::create();
    buttonGold = ButtonGold::create();
    exitButton = ExitButton::create();
    buttonSpeed = ButtonSpeed::create();
    addChild(buttonGo, 0);
    addChild(buttonColumn, 0);
    addChild(buttonGold, 0);
    addChild(exitButton, 0);
    addChild(buttonSpeed, 0);
    // The origin is the top of the screen, 64 design units from the right edge, which is why the
    // buttons' own y values are negative.
    setPosition(static_cast<float>(Global::_widthGame) - Global::correctW(64),
                static_cast<float>(Global::_heightGame));
}

void GuiAll::setNumGold(int n) {
    // A unit placed or taken back belongs to the level on screen: its numbers must show.
    if (WorldListener::placing()) {
        // The hold must end before the count is set, or the new number would not reach the
        // caption. Outside the wait phase a hold stays in force.
        showCounters();
    }
    buttonGold->setNum(n);
}

int GuiAll::getNumGold() const {
    return buttonGold->getNum();
}

void GuiAll::setNumColumn(int n) {
    if (WorldListener::placing()) {
        showCounters();
    }
    buttonColumn->setNumColumn(n);
}

int GuiAll::getNumColumn() const {
    return buttonColumn->getNumColumn();
}

void GuiAll::updateAcive(tagItemType tool) {
    // Empty tools are marked first and the chosen one afterwards, so the active picture wins. With
    // 0 gold, 3 columns and the column tool chosen, gold ends as unavailable and columns as
    // active.
    if (getNumGold() == 0) {
        buttonGold->setNo();
    }
    if (getNumColumn() == 0) {
        buttonColumn->setNo();
    }
    if (tool == ITEM_GOLD) {
        buttonGold->setActive();
        if (getNumColumn() != 0) {
            buttonColumn->setNormal();
        }
    } else if (tool == ITEM_COLUMN) {
        buttonColumn->setActive();
        if (getNumGold() != 0) {
            buttonGold->setNormal();
        }
    }
}

void GuiAll::holdCounters() {
    buttonGold->hold(true);
    buttonColumn->hold(true);
}

void GuiAll::showCounters() {
    buttonGold->hold(false);
    buttonColumn->hold(false);
}

void GuiAll::onEnter() {
    // The panel is a single instance that can be shown again, so a flag left from the last exit
    // would block the next one.
    leaving = false;
    Layer::onEnter();
}

void GuiAll::leaveToMenus() {
    leaving = true;
    WorldListener* game = WorldListener::get();
    if (game == nullptr) {
        return;
    }
    engine::Scene* menus = game->menuScene();
    if (menus == nullptr) {
        // No menus to go back to (a tool running the game scene alone): the level goes on.
        leaving = false;
        return;
    }
    engine::Director::getInstance().replaceScene(
        Global::_useRenderTexture ? engine::TransitionCrossFade::create(1.0f, menus) : menus);
    // While the menus fade in the level stands still: a pirate reaching a door or a goal then would
    // score a level or find a treasure the player has already left.
    game->stopGame();
}

void GuiAll::afterLeaving() {
    AudioManager::getInstance()->newMusic();
    AminManager::getInstance()->clearAnims();
}

void GuiAll::keyBackClicked() {
    if (leaving) {
        return;
    }
    leaveToMenus();
    // The delay matches the one-second cross-fade, so the level is not emptied while it can still
    // be seen.
    schedule(&GuiAll::deleteAndstop, 1.0f);
    afterLeaving();
}

void GuiAll::keyPressed(const engine::KeyPress& key) {
    const KeyBindings& keys = Settings::current().keys;
    // Keys go through the same actionGo() as touches, so each button's own checks apply to both.
    // The first match ends the handling: a key bound to a button does nothing else.
    const std::pair<tagInputAction, ButtonGuiBase*> buttons[] = {{ACTION_GO, buttonGo},
                                                                 {ACTION_GOLD, buttonGold},
                                                                 {ACTION_COLUMN, buttonColumn},
                                                                 {ACTION_SPEED, buttonSpeed},
                                                                 {ACTION_MAP, exitButton}};
    for (const auto& [action, button] : buttons) {
        if (keys.matches(action, key)) {
            button->actionGo();
            return;
        }
    }
    MapSensor* sensor = MapSensor::getInstance();
    if (keys.matches(ACTION_HINT, key)) {
        sensor->showNextHint();
    } else if (keys.matches(ACTION_PLACE, key)) {
        sensor->placeAtCursor();
    }
    // Steps are in cells, with y growing upwards. These are checked even after a hint or a
    // placement, so one key bound to both does both.
    const std::pair<tagInputAction, std::array<int, 2>> moves[] = {
        {ACTION_LEFT, {-1, 0}}, {ACTION_RIGHT, {1, 0}}, {ACTION_UP, {0, 1}}, {ACTION_DOWN, {0, -1}}};
    for (const auto& [action, step] : moves) {
        if (keys.matches(action, key)) {
            sensor->moveCursor(step[0], step[1]);
        }
    }
}

void GuiAll::deleteAndstop(float) {
    // A scheduled call repeats, so it is taken off on its first run to empty the level just once.
    unschedule(&GuiAll::deleteAndstop);
    if (WorldListener* game = WorldListener::get()) {
        game->stopAndDeleteAll();
    }
}
