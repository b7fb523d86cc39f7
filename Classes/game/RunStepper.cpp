/*
 * Turns key presses and touches into three actions on the go phase: toggle the pause, one step on,
 * one step back. The paused flag governs them: stepping and drawing do nothing without it, and
 * end() clears it. Pausing holds the map's actions in the action manager, so each step forward has
 * to advance them itself before the game logic. Touches are gathered into one gesture, from the
 * first finger down to the last one up, and judged at its end.
 */
#include "game/RunStepper.h"

#include "base/Global.h"
#include "base/Settings.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/KeyPress.h"
#include "engine/Label.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "game/GameManager.h"
#include "world/Map.h"

#include <algorithm>
#include <cmath>

namespace {
// A tap, not a drag: the fingers stay within this many layout pixels of where they went down, and are
// all up again within this many frames.
constexpr float kTapSlack = 12;
constexpr unsigned long kTapFrames = 30;
}  // namespace

RunStepper* RunStepper::create() {
    return engine::autoreleased(new RunStepper());
}

RunStepper::RunStepper() {
    setKeypadEnabled(true);
    setTouchEnabled(true);
    stepLabel = engine::Label::create("", Global::_fontName, static_cast<int>(Global::correctH(14)));
    hintLabel = engine::Label::create("\u2190 \u2192 step \u00b7 P go on", Global::_fontName,
                                      static_cast<int>(Global::correctH(10)), engine::Color3B{236, 224, 196});
    // Anchored at the top left corner, so both lines hang down from the y given below and grow to
    // the right as the step number gets longer.
    for (engine::Label* label : {stepLabel, hintLabel}) {
        label->setAnchorPoint(engine::Vec2(0, 1));
        label->setVisible(false);
        addChild(label);
    }
    const float x = Global::correctW(12);
    const float top = static_cast<float>(Global::_heightGame) - Global::correctH(9);
    stepLabel->setPosition(x, top);
    hintLabel->setPosition(x, top - Global::correctH(16));
}

void RunStepper::togglePause() {
    GameManager* game = GameManager::getInstance();
    // Going on is allowed in whatever phase the game is, while a pause can start in the go phase
    // alone.
    if (paused) {
        end();
        return;
    }
    if (!game->stateGo) {
        return;
    }
    paused = true;
    engine::Director::getInstance().getActionManager().hold(Map::getInstance());
    showStep();
}

void RunStepper::stepForward() {
    GameManager* game = GameManager::getInstance();
    if (!paused || !game->stateGo) {
        return;
    }
    // In the order of a frame: the world's fades first, then the logic.
    engine::Director& director = engine::Director::getInstance();
    // The held actions move by the director's frame interval, not by GameManager::FPS, the step of
    // the game logic.
    director.getActionManager().advanceHeld(static_cast<float>(director.getAnimationInterval()));
    game->stepGo();
    // The step may have ended the run, and end() the pause with it; showing the step then would
    // bring back a badge already hidden.
    if (paused) {
        showStep();
    }
}

void RunStepper::stepBack() {
    GameManager* game = GameManager::getInstance();
    // Step 0 is the start of the run, with nothing before it to replay.
    if (!paused || !game->stateGo || game->goStep == 0) {
        return;
    }
    // Going back from step 120 replays 119 steps from the start, so a step back costs more the
    // longer the run has lasted.
    game->replayGo(game->goStep - 1);
    showStep();
}

void RunStepper::end() {
    if (paused) {
        engine::ActionManager& actions = engine::Director::getInstance().getActionManager();
        // The hold is released only if it is still the one on the map, so a hold on another root
        // stays. Without a pause this is skipped, which makes end() harmless to call at any time.
        if (actions.heldRoot() == Map::getInstance()) {
            actions.hold(nullptr);
        }
    }
    paused = false;
    stepLabel->setVisible(false);
    hintLabel->setVisible(false);
}

void RunStepper::showStep() {
    stepLabel->setString("Step " + Global::intToString(GameManager::getInstance()->goStep));
    stepLabel->setVisible(true);
    hintLabel->setVisible(true);
}

void RunStepper::keyPressed(const engine::KeyPress& key) {
    const KeyBindings& keys = Settings::current().keys;
    if (keys.matches(ACTION_PAUSE, key)) {
        togglePause();
    } else if (keys.matches(ACTION_STEP_ON, key)) {
        stepForward();
    } else if (keys.matches(ACTION_STEP_BACK, key)) {
        stepBack();
    }
}

void RunStepper::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    GameManager* game = GameManager::getInstance();
    // The first finger of a new gesture resets the tap's state; fingers that join later must leave
    // the start step and the spoiled flag as they are.
    if (fingers.empty()) {
        mostFingers = 0;
        spoiled = false;
        tapStartStep = engine::Director::getInstance().getTotalSteps();
    }
    for (engine::Touch* touch : touches) {
        if (touch->isMouse()) {
            continue;
        }
        // The bounds are tested in the main sprite's space, but the point stored is the
        // unconverted location, because onTouchesMoved compares against that.
        const engine::Vec2 at = game->mainSprite->convertToNodeSpace(touch->getLocation());
        // The map alone: a finger on the HUD strip or in the margins is pressing something else.
        const float mapRight = static_cast<float>(Global::_widthGame) - Global::correctW(64);
        if (at.x < 0 || at.x >= mapRight || at.y < 0 || at.y >= static_cast<float>(Global::_heightGame)) {
            spoiled = true;
        }
        fingers[touch->getID()] = touch->getLocation();
    }
    // The peak count is kept, since two fingers seldom lift in the same frame: after 2 and then 1
    // it is still 2 when the last one goes up.
    mostFingers = std::max(mostFingers, fingers.size());
}

void RunStepper::onTouchesMoved(const std::vector<engine::Touch*>& touches) {
    for (engine::Touch* touch : touches) {
        auto it = fingers.find(touch->getID());
        if (it == fingers.end()) {
            continue;
        }
        const engine::Vec2 now = touch->getLocation();
        // Measured straight from where the finger went down, not along its path. Once spoiled, the
        // gesture stays so even if the finger returns.
        if (std::hypot(now.x - it->second.x, now.y - it->second.y) > Global::correctH(kTapSlack)) {
            spoiled = true;
        }
    }
}

void RunStepper::onTouchesEnded(const std::vector<engine::Touch*>& touches) {
    fingersUp(touches);
}

void RunStepper::onTouchesCancelled(const std::vector<engine::Touch*>& touches) {
    // Set before fingersUp, which would otherwise accept a cancelled gesture as a tap.
    spoiled = true;
    fingersUp(touches);
}

void RunStepper::fingersUp(const std::vector<engine::Touch*>& touches) {
    // With no finger tracked, as when just a mouse button is released, there is no gesture to
    // judge.
    if (fingers.empty()) {
        return;
    }
    for (engine::Touch* touch : touches) {
        fingers.erase(touch->getID());
    }
    if (!fingers.empty()) {
        return;
    }
    const unsigned long frames = engine::Director::getInstance().getTotalSteps() - tapStartStep;
    // The duration runs from the first finger down to the last one up; exactly 30 frames still
    // counts.
    if (mostFingers == 2 && !spoiled && frames <= kTapFrames) {
        togglePause();
    }
}

void RunStepper::draw(engine::Renderer& renderer, const engine::AffineTransform& transform, int) {
    if (!paused) {
        return;
    }
    // A dark plate under the two lines, so they read on sand, grass and sea alike.
    const engine::Rect a = stepLabel->boundingBox();
    // Both boxes are in this layer's space, as the labels are its children, so the plate can be
    // drawn with the layer's own transform.
    const engine::Rect b = hintLabel->boundingBox();
    const float pad = Global::correctW(5);
    const float left = std::min(a.getMinX(), b.getMinX()) - pad;
    const float right = std::max(a.getMaxX(), b.getMaxX()) + pad;
    const float bottom = std::min(a.getMinY(), b.getMinY()) - pad * 0.6f;
    const float top = std::max(a.getMaxY(), b.getMaxY()) + pad * 0.6f;
    const engine::Vec2 corners[4] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
    renderer.drawSolidPolygon(corners, 4, transform, engine::Color4F{0.16f, 0.10f, 0.07f, 0.72f});
}
