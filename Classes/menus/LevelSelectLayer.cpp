#include "menus/LevelSelectLayer.h"

#include "LevelLoader_p/LevelLoader.h"
#include "LevelLoader_p/ProgressFile.h"
#include "LevelLoader_p/XmlFile.h"
#include "base/Global.h"
#include "base/Settings.h"
#include "engine/Director.h"
#include "engine/KeyPress.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "graphics/OneTexture.h"
#include "graphics/TextureManager.h"
#include "menus/ButtonMenuTrea.h"
#include "menus/ButtonNextLevel.h"
#include "menus/LevelOnePreview.h"
#include "menus/MainMenuPirate.h"
#include "menus/MenuFocus.h"
#include "menus/ProgressNotice.h"

#include <algorithm>
#include <string>

LevelSelectLayer::LevelSelectLayer() {
    setKeypadEnabled(true);
    setAnchorPoint(engine::Vec2(0, 0));
    setTouchEnabled(true);
    setScrollEnabled(true);

    container = engine::Sprite::create();
    container->setAnchorPoint(engine::Vec2(0, 0));
    container->setPosition(0, 0);
    addChild(container);
    auto* menuButton = ButtonMenuTrea::create(10, 10, this);
    addChild(menuButton);
    nextButton = ButtonNextLevel::create(this, menuButton);
    addChild(nextButton);

    int32_t openMinX = 99999, openMaxX = -99999, openMinY = 99999, openMaxY = -99999;
    pugi::xml_document levels;
    XmlFile::load(Global::_levelsXml, levels);
    const std::vector<ProgressFile::Level> progress = ProgressFile().levels(Global::_countLevel);
    pugi::xml_node levelNode = levels.child("Levels").child("Level");
    for (int i = 1; i <= Global::_countLevel; ++i) {
        if (i > 1) {
            levelNode = levelNode.next_sibling("Level");
        }
        const int xLevel = LevelLoader::worldCoordinate(levelNode.attribute("xLevel"));
        const int yLevel = LevelLoader::worldCoordinate(levelNode.attribute("yLevel"));
        const bool open = progress[static_cast<std::size_t>(i - 1)].open;
        const int score = progress[static_cast<std::size_t>(i - 1)].score;
        int w = 0;
        int h = 0;
        LevelOnePreview* preview = loadOnePreview(i, open, score, w, h);
        const int x = w * xLevel;
        const int y = h * yLevel;
        preview->setPosition(static_cast<float>(x), static_cast<float>(y));
        if (const pugi::xml_node goal = levelNode.child("goal")) {
            preview->setGoal(goal.attribute("index").as_int(), goal.attribute("x").as_int() / 32,
                             9 - goal.attribute("y").as_int() / 32);
        }
        previews.push_back(preview);
        container->addChild(preview);
        if (!levelNode) {
            // A level the level file does not hold (a shorter file than the game's level count) has
            // no place on the map: it would pile up on level 1 at the origin. It keeps its slot in
            // the list, hidden and untouchable.
            preview->setVisible(false);
            continue;
        }
        allMinX = std::min(allMinX, x);
        allMaxX = std::max(allMaxX, x + w);
        allMinY = std::min(allMinY, y);
        allMaxY = std::max(allMaxY, y + h);
        if (open) {
            openMinX = std::min(openMinX, x);
            openMaxX = std::max(openMaxX, x + w);
            openMinY = std::min(openMinY, y);
            openMaxY = std::max(openMaxY, y + h);
        }
    }

    const int W = Global::_widthGame;
    const int H = Global::_heightGame;
    // Without a level file nothing is listed: an empty box at the origin keeps the arithmetic sane.
    if (allMaxX < allMinX) {
        allMinX = allMaxX = allMinY = allMaxY = 0;
    }
    // A progress file with no open level (damaged, or emptied by hand) shows the whole map instead
    // of fitting an empty box.
    if (openMaxX < openMinX) {
        openMinX = allMinX;
        openMaxX = allMaxX;
        openMinY = allMinY;
        openMaxY = allMaxY;
    }
    const int openWidth = openMaxX - openMinX;
    const int openHeight = openMaxY - openMinY;
    // Spans of at least one unit: previews without a picture have no size.
    const float fit = std::min(static_cast<float>(H) / static_cast<float>(std::max(openHeight, 1)),
                               static_cast<float>(W) / static_cast<float>(std::max(openWidth, 1)));
    if (fit > 1) {
        container->setPosition(static_cast<float>(-openMinX - (openWidth - W) / 2),
                               static_cast<float>(-openMinY - (openHeight - H) / 2));
    } else {
        // Centred along the side that has room to spare: with the open levels pinned to a corner, a
        // column of open chapters would hug one edge of the screen.
        container->setScale(fit);
        container->setPosition((static_cast<float>(W) - static_cast<float>(openWidth) * fit) / 2 -
                                   static_cast<float>(openMinX) * fit,
                               (static_cast<float>(H) - static_cast<float>(openHeight) * fit) / 2 -
                                   static_cast<float>(openMinY) * fit);
    }
    minScale = std::min({static_cast<float>(W) / static_cast<float>(std::max(allMaxX - allMinX, 1)),
                         static_cast<float>(H) / static_cast<float>(std::max(allMaxY - allMinY, 1)), 1.0f});
    addSea();
    showTreasures();
    if (!ProgressFile().readable()) {
        addChild(ProgressNotice::create(Global::_levelOptionsXml));
    }

    focus = MenuFocus::create();
    for (LevelOnePreview* preview : previews) {
        focus->add(
            preview, [this, preview] { startOpenLevel(preview->level); }, {},
            [preview] { return preview->open; });
    }
    focus->add(menuButton);
    focus->add(nextButton);
    focus->onFocus = [this](engine::Node* node) {
        if (auto* preview = dynamic_cast<LevelOnePreview*>(node)) {
            bringIntoView(preview);
        }
    };
    addChild(focus, 10);

    pinchBaseline = -99;
    dragThreshold = 900;
    restart(1);
    const engine::Size win = engine::Director::getInstance().getWinSize();
    windowOffset =
        engine::Vec2(-(win.width - static_cast<float>(W)) / 2, -(win.height - static_cast<float>(H)) / 2);
}

void LevelSelectLayer::addSea() {
    const OneTexture* sea = TextureManager::getInstance()->getOneTextureLevel("LevelMapSea");
    if (sea == nullptr || sea->rect.size.width <= 0 || sea->rect.size.height <= 0 || allMaxX <= allMinX) {
        return;
    }
    // Under the previews, the sea between the islands and around them: the centre of the screen never
    // leaves the all-levels box, so half a screen at the smallest scale beyond it is all that can show.
    const float marginX = static_cast<float>(Global::_widthGame / 2) / minScale;
    const float marginY = static_cast<float>(Global::_heightGame / 2) / minScale;
    engine::Sprite* water = engine::Sprite::createWithTexture(sea->texture, sea->rect, sea->rotated);
    water->setPictureName("LevelMapSea");
    water->setAnchorPoint(engine::Vec2(0, 0));
    water->setPosition(static_cast<float>(allMinX) - marginX, static_cast<float>(allMinY) - marginY);
    water->setScaleX((static_cast<float>(allMaxX - allMinX) + 2 * marginX) / sea->rect.size.width);
    water->setScaleY((static_cast<float>(allMaxY - allMinY) + 2 * marginY) / sea->rect.size.height);
    container->addChild(water, -1);
}

void LevelSelectLayer::showTreasures() {
    const std::vector<int> found = ProgressFile().foundTreasures();
    for (LevelOnePreview* preview : previews) {
        preview->showTreasure(preview->goalTreasure >= 0 &&
                              std::find(found.begin(), found.end(), preview->goalTreasure) != found.end());
    }
}

void LevelSelectLayer::onEnter() {
    // A treasure found since the map was last shown appears on its level; before the children enter,
    // so that "Next" knows which goals are done.
    showTreasures();
    // The keys start from the level to play next, or the first.
    const int next = nextUnsolved();
    focus->select(previews.empty() ? nullptr : previews[static_cast<std::size_t>(std::max(next, 1) - 1)]);
    engine::Layer::onEnter();
}

LevelOnePreview* LevelSelectLayer::loadOnePreview(int level, bool open, int score, int& width, int& height) {
    // A closed level shows the sea over its island, or plain sea when its picture is missing.
    std::string name = open ? "Level_" + std::to_string(level) : "LevelClosed_" + std::to_string(level);
    if (!open && TextureManager::getInstance()->getOneTextureLevel(name) == nullptr) {
        name = "Level_No";
    }
    const OneTexture* picture = TextureManager::getInstance()->getOneTextureLevel(name);
    const engine::Rect rect = picture != nullptr ? picture->rect : engine::Rect();
    auto* preview =
        LevelOnePreview::create(level, open, score, picture != nullptr ? picture->texture : nullptr, rect,
                                picture != nullptr && picture->rotated);
    preview->setPictureName(name);
    width = static_cast<int>(rect.size.width);
    height = static_cast<int>(rect.size.height);
    return preview;
}

void LevelSelectLayer::restart(int fingers) {
    touchStart = engine::Vec2(-99999, 9999);
    pinchActive = false;
    dragging = false;
    fingersDown = fingers;
    tapCandidate = false;
}

engine::Vec2 LevelSelectLayer::gamePoint(const engine::Touch* touch) const {
    const engine::Vec2 p = touch->getLocation();
    return engine::Vec2(p.x + windowOffset.x, p.y + windowOffset.y);
}

void LevelSelectLayer::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    // Counted per finger, not per notification: two fingers that land in the same event are two.
    fingersDown += static_cast<int32_t>(touches.size());
    tapCandidate = fingersDown == 1;
}

void LevelSelectLayer::onTouchesMoved(const std::vector<engine::Touch*>& touches) {
    if (touches.size() > 1) {
        const engine::Vec2 p1 = gamePoint(touches[0]);
        const engine::Vec2 p2 = gamePoint(touches[1]);
        if (pinchActive) {
            zoomCorrect(p1, p2);
            moveCorrect();
        } else {
            pinchActive = true;
            dragging = false;
            touchStart.x = -99999;
            const float dx = p1.x - p2.x;
            const float dy = p1.y - p2.y;
            pinchBaseline = dx * dx + dy * dy;
        }
        return;
    }
    if (touches.empty()) {
        return;
    }
    pinchActive = false;
    const engine::Touch* touch = touches[0];
    if (touchStart.x < -99998) {
        touchStart = gamePoint(touch);
        dragging = false;
    } else if (dragging) {
        const engine::Vec2 now = touch->getLocation();
        const engine::Vec2 before = touch->getPreviousLocation();
        container->setPosition(container->getPositionX() + now.x - before.x,
                               container->getPositionY() + now.y - before.y);
        moveCorrect();
    } else {
        const engine::Vec2 p = gamePoint(touch);
        const float dx = p.x - touchStart.x;
        const float dy = p.y - touchStart.y;
        if (dx * dx + dy * dy > dragThreshold) {
            dragging = true;
        }
    }
}

void LevelSelectLayer::onTouchesEnded(const std::vector<engine::Touch*>& touches) {
    // The count never goes below zero: a finger that went down on another screen (the game's MAP
    // button, say) may be lifted here, and a negative count would block every later tap.
    fingersDown = std::max(fingersDown - static_cast<int32_t>(touches.size()), 0);
    if (tapCandidate && !dragging && !touches.empty()) {
        const engine::Vec2 p = gamePoint(touches[0]);
        for (LevelOnePreview* preview : previews) {
            if (preview->touchThis(p, container->getScale(), container->getPosition())) {
                MainMenuPirate::startLevel(preview->level);
                return;
            }
        }
    }
    if (fingersDown == 0) {
        pinchActive = false;
        dragging = false;
        touchStart.x = -99999;
    }
}

engine::Cursor LevelSelectLayer::onHover(engine::Touch* pointer) {
    const engine::Vec2 p = gamePoint(pointer);
    for (LevelOnePreview* preview : previews) {
        if (preview->touchThis(p, container->getScale(), container->getPosition())) {
            return engine::Cursor::Hand;
        }
    }
    return engine::Cursor::Arrow;
}

void LevelSelectLayer::onTouchesCancelled(const std::vector<engine::Touch*>& touches) {
    // A cancelled touch is a lifted finger that must never count as a tap.
    fingersDown = std::max(fingersDown - static_cast<int32_t>(touches.size()), 0);
    tapCandidate = false;
    if (fingersDown == 0) {
        pinchActive = false;
        dragging = false;
        touchStart.x = -99999;
    }
}

void LevelSelectLayer::moveCorrect() {
    const float cx = static_cast<float>(Global::_widthGame / 2);
    const float cy = static_cast<float>(Global::_heightGame / 2);
    const float s = container->getScale();
    float px = container->getPositionX();
    float py = container->getPositionY();
    if (px + static_cast<float>(allMinX) * s > cx) {
        px = cx - static_cast<float>(allMinX) * s;
    }
    if (py + static_cast<float>(allMinY) * s > cy) {
        py = cy - static_cast<float>(allMinY) * s;
    }
    if (px + static_cast<float>(allMaxX) * s < cx) {
        px = cx - static_cast<float>(allMaxX) * s;
    }
    if (py + static_cast<float>(allMaxY) * s < cy) {
        py = cy - static_cast<float>(allMaxY) * s;
    }
    container->setPosition(px, py);
}

void LevelSelectLayer::scaleAboutCentre(float newScale) {
    if (newScale > 1) {
        newScale = 1;
    }
    if (minScale > newScale) {
        newScale = minScale;
    }
    const float cx = static_cast<float>(Global::_widthGame / 2);
    const float cy = static_cast<float>(Global::_heightGame / 2);
    const float oldScale = container->getScale();
    const float ax = (cx - container->getPositionX()) / oldScale;
    const float ay = (cy - container->getPositionY()) / oldScale;
    container->setScale(newScale);
    container->setPosition(cx - ax * newScale, cy - ay * newScale);
}

void LevelSelectLayer::zoomCorrect(engine::Vec2 first, engine::Vec2 second) {
    const float dx = first.x - second.x;
    const float dy = first.y - second.y;
    const float dist2 = dx * dx + dy * dy;
    const double step = static_cast<double>(dist2 - pinchBaseline) * 0.000005;
    scaleAboutCentre(static_cast<float>(static_cast<double>(container->getScale()) + step));
    pinchBaseline = dist2;
}

void LevelSelectLayer::zoomBy(float steps) {
    const double step = static_cast<double>(steps) * kWheelNotch * 0.000005;
    scaleAboutCentre(static_cast<float>(static_cast<double>(container->getScale()) + step));
    moveCorrect();
}

void LevelSelectLayer::onScroll(float steps, const engine::Vec2&) {
    zoomBy(steps);
}

void LevelSelectLayer::setScoreLevel(int level, int gold) {
    if (level < 1 || level > static_cast<int>(previews.size())) {
        return;
    }
    previews[static_cast<std::size_t>(level - 1)]->setOpen(gold);
}

int LevelSelectLayer::nextUnsolved() const {
    for (const LevelOnePreview* preview : previews) {
        if (preview->open && preview->isVisible() && !preview->isDone()) {
            return preview->level;
        }
    }
    return 0;
}

void LevelSelectLayer::startNextUnsolved() {
    // During the cross-fade into a level the map still hears keys; the level is already chosen.
    if (engine::Director::getInstance().getRunningScene() != MainMenuPirate::getInstance() ||
        getParent() == nullptr) {
        return;
    }
    const int level = nextUnsolved();
    if (level > 0) {
        MainMenuPirate::startLevel(level);
    }
}

void LevelSelectLayer::startOpenLevel(int level) {
    if (engine::Director::getInstance().getRunningScene() != MainMenuPirate::getInstance() ||
        getParent() == nullptr || level < 1 || level > static_cast<int>(previews.size()) ||
        !previews[static_cast<std::size_t>(level - 1)]->open) {
        return;
    }
    MainMenuPirate::startLevel(level);
}

void LevelSelectLayer::bringIntoView(const LevelOnePreview* preview) {
    // The preview's box in game-area units, and how far it lies outside the game area.
    const float s = container->getScale();
    const engine::Rect box = preview->boundingBox();
    const float left = container->getPositionX() + box.getMinX() * s;
    const float right = container->getPositionX() + box.getMaxX() * s;
    const float bottom = container->getPositionY() + box.getMinY() * s;
    const float top = container->getPositionY() + box.getMaxY() * s;
    const float w = static_cast<float>(Global::_widthGame);
    const float h = static_cast<float>(Global::_heightGame);
    float dx = 0;
    float dy = 0;
    if (left < 0) {
        dx = -left;
    } else if (right > w) {
        dx = w - right;
    }
    if (bottom < 0) {
        dy = -bottom;
    } else if (top > h) {
        dy = h - top;
    }
    if (dx != 0 || dy != 0) {
        container->setPosition(container->getPositionX() + dx, container->getPositionY() + dy);
        moveCorrect();
    }
}

void LevelSelectLayer::keyPressed(const engine::KeyPress& key) {
    if (Settings::current().keys.matches(ACTION_NEXT, key)) {
        startNextUnsolved();
    }
}

void LevelSelectLayer::keyBackClicked() {
    // The layer lives on (the menu scene holds it); only its place on the root changes.
    if (getParent() != nullptr) {
        removeFromParentAndCleanup(true);
    }
    MainMenuPirate::loadMainMenu();
}
