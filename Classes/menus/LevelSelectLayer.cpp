#include "menus/LevelSelectLayer.h"

#include "LevelLoader_p/LevelLoader.h"
#include "LevelLoader_p/ProgressFile.h"
#include "LevelLoader_p/XmlFile.h"
#include "base/Global.h"
#include "base/Settings.h"
#include "engine/Director.h"
#include "engine/KeyPress.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "graphics/OneTexture.h"
#include "graphics/TextureManager.h"
#include "menus/ButtonMenuTrea.h"
#include "menus/ButtonNextLevel.h"
#include "menus/DoorMark.h"
#include "menus/LevelOnePreview.h"
#include "menus/MainMenuPirate.h"
#include "menus/MenuFocus.h"
#include "menus/MenuPicture.h"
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
    // The buttons' own strip along the bottom, drawn over the map: no level is ever under a button,
    // and the view of the map is the screen above it.
    band = MenuPicture::create("MapBand");
    band->setAnchorPoint(engine::Vec2(0, 0));
    band->setPosition(0, 0);
    const engine::Size bandPicture = band->getContentSize();
    if (bandPicture.width > 0 && bandPicture.height > 0) {
        band->setScale(static_cast<float>(Global::_widthGame) / bandPicture.width,
                       bandHeight() / bandPicture.height);
    }
    addChild(band, kBandZ);
    auto* menuButton = ButtonMenuTrea::create(10, static_cast<int>(kButtonY), this);
    addChild(menuButton, kBandZ + 1);
    nextButton = ButtonNextLevel::create(this, menuButton);
    addChild(nextButton, kBandZ + 1);

    int32_t openMinX = 99999, openMaxX = -99999, openMinY = 99999, openMaxY = -99999;
    int frontier = 0;
    pugi::xml_document levels;
    XmlFile::load(Global::_levelsXml, levels);
    const std::vector<ProgressFile::Level> progress = ProgressFile().levels(Global::_countLevel);
    const std::vector<std::vector<LevelLoader::Door>> doors =
        LevelLoader::worldDoors(levels, Global::_countLevel);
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
        preview->setDoors(doors[static_cast<std::size_t>(i - 1)]);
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
            frontier = i;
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
    // The whole world fits the view at the smallest scale, with the room the pan limits keep at its
    // edges.
    const float viewH = viewHeight();
    const float room = 2 * edgeRoom();
    minScale = std::min(
        {std::max(static_cast<float>(W) - room, 1.0f) / static_cast<float>(std::max(allMaxX - allMinX, 1)),
         std::max(viewH - room, 1.0f) / static_cast<float>(std::max(allMaxY - allMinY, 1)), 1.0f});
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
    // With room around them for the door marks on their outer edges.
    const float fit =
        std::min(std::max(viewH - room, 1.0f) / static_cast<float>(std::max(openHeight, 1)),
                 std::max(static_cast<float>(W) - room, 1.0f) / static_cast<float>(std::max(openWidth, 1)));
    const engine::Vec2 centre = viewCentre();
    if (fit >= readableScale() || frontier == 0) {
        // The open levels all fit at a scale where they read: all of them, centred in the view, and
        // not larger than the world around them lets one see where it goes on.
        const float s = fit >= readableScale() ? std::min(fit, comfortScale()) : fit;
        container->setScale(s);
        container->setPosition(
            centre.x - (static_cast<float>(openMinX) + static_cast<float>(openWidth) / 2) * s,
            centre.y - (static_cast<float>(openMinY) + static_cast<float>(openHeight) / 2) * s);
        moveCorrect();
    } else {
        // Too many to read at once: the furthest level reached, where the journey goes on, at the
        // scale where levels read.
        container->setScale(readableScale());
        focusOn(frontier);
    }
    addSea();
    showTreasures();
    showDoors();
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
    // Under the previews, the sea between the islands and around them: the centre of the view never
    // leaves the all-levels box, so as far as that centre lies from the screen's edges (at the
    // smallest scale) beyond it is all that can show.
    const float marginX = viewCentre().x / minScale;
    const float marginY = viewCentre().y / minScale;
    engine::Sprite* water = engine::Sprite::createWithTexture(sea->texture, sea->rect, sea->rotated);
    water->setPictureName("LevelMapSea");
    water->setAnchorPoint(engine::Vec2(0, 0));
    water->setPosition(static_cast<float>(allMinX) - marginX, static_cast<float>(allMinY) - marginY);
    water->setScaleX((static_cast<float>(allMaxX - allMinX) + 2 * marginX) / sea->rect.size.width);
    water->setScaleY((static_cast<float>(allMaxY - allMinY) + 2 * marginY) / sea->rect.size.height);
    container->addChild(water, -1);
    // At any scale the view allows the sea reaches at least half a screen beyond the centre, which
    // never leaves the all-levels box: the map covers the whole game area, and the menu's sea under
    // it need not be drawn.
    setCoversDrawingArea(true);
}

void LevelSelectLayer::showTreasures() {
    const std::vector<int> found = ProgressFile().foundTreasures();
    for (LevelOnePreview* preview : previews) {
        preview->showTreasure(preview->goalTreasure >= 0 &&
                              std::find(found.begin(), found.end(), preview->goalTreasure) != found.end());
    }
}

void LevelSelectLayer::showDoors() {
    const std::vector<ProgressFile::Level> progress =
        ProgressFile().levels(static_cast<int>(previews.size()));
    for (std::size_t i = 0; i < previews.size(); ++i) {
        LevelOnePreview* preview = previews[i];
        unsigned walked = progress[i].doors;
        for (const LevelLoader::Door& door : preview->doors) {
            if (door.target > 0 && previews[static_cast<std::size_t>(door.target - 1)]->open) {
                walked |= ProgressFile::doorBit(door.side);
            }
        }
        preview->setDoorsWalked(walked);
    }
    for (DoorMark* mark : doorMarks) {
        mark->removeFromParentAndCleanup(true);
    }
    doorMarks.clear();
    for (LevelOnePreview* preview : previews) {
        if (!preview->open || !preview->isVisible()) {
            continue;
        }
        const engine::Size size = preview->getContentSize();
        const float cellW = size.width / 13;
        const float cellH = size.height / 10;
        for (const LevelLoader::Door& door : preview->doors) {
            if (door.target <= 0 || (preview->doorsWalked & ProgressFile::doorBit(door.side)) != 0) {
                continue;
            }
            // On the edge the door leads off, level with the door.
            engine::Vec2 at((static_cast<float>(door.x) + 0.5f) * cellW,
                            (static_cast<float>(door.y) + 0.5f) * cellH);
            switch (door.side) {
                case GO_RIGHT:
                    at.x = size.width;
                    break;
                case GO_LEFT:
                    at.x = 0;
                    break;
                case GO_UP:
                    at.y = size.height;
                    break;
                case GO_DOWN:
                    at.y = 0;
                    break;
            }
            DoorMark* mark = DoorMark::create(preview->level, door.side);
            mark->setPosition(preview->getPositionX() + at.x, preview->getPositionY() + at.y);
            // Over the neighbouring pictures, which it reaches into.
            container->addChild(mark, 2);
            doorMarks.push_back(mark);
        }
    }
    fitMarks();
}

void LevelSelectLayer::fitMarks() {
    for (DoorMark* mark : doorMarks) {
        mark->fitScale(container->getScale(), Global::correctH(kDoorMarkMinimum));
    }
    for (LevelOnePreview* preview : previews) {
        preview->fitStars(container->getScale());
    }
}

int LevelSelectLayer::wayOnLevel() const {
    for (const LevelOnePreview* preview : previews) {
        if (preview->open && preview->isVisible() && preview->hasDoorToWalk()) {
            return preview->level;
        }
    }
    return 0;
}

void LevelSelectLayer::showWayOn(bool tell, int played) {
    const int level = wayOnLevel();
    focusOn(level > 0 ? level : played);
    for (DoorMark* mark : doorMarks) {
        mark->setPulsing(mark->level == level);
    }
    if (tell && level > 0) {
        if (wayOnLine == nullptr) {
            wayOnLine = engine::Label::create("", Global::_fontName, static_cast<int>(Global::correctH(16)),
                                              Global::_titleColor);
            wayOnLine->setOutline(std::max(1, static_cast<int>(Global::correctH(2))),
                                  engine::Color3B{42, 26, 18});
            addChild(wayOnLine, kBandZ + 1);
        }
        wayOnLine->setString("Level " + std::to_string(level) + " has another door");
        // In the buttons' strip, beside Next: over no level.
        const float from = nextButton->boundingBox().getMaxX();
        wayOnLine->setPosition((from + static_cast<float>(Global::_widthGame)) / 2, bandHeight() / 2);
    }
}

void LevelSelectLayer::focusOn(int level) {
    if (level < 1 || level > static_cast<int>(previews.size()) ||
        !previews[static_cast<std::size_t>(level - 1)]->isVisible()) {
        return;
    }
    const LevelOnePreview* preview = previews[static_cast<std::size_t>(level - 1)];
    const float s =
        std::clamp(std::clamp(container->getScale(), readableScale(), comfortScale()), minScale, 1.0f);
    container->setScale(s);
    const engine::Size size = preview->getContentSize();
    const engine::Vec2 centre = viewCentre();
    container->setPosition(centre.x - (preview->getPositionX() + size.width / 2) * s,
                           centre.y - (preview->getPositionY() + size.height / 2) * s);
    moveCorrect();
    fitMarks();
}

void LevelSelectLayer::onExit() {
    // What pointed the way after a goal is over once the player leaves the map.
    for (DoorMark* mark : doorMarks) {
        mark->setPulsing(false);
    }
    if (wayOnLine != nullptr) {
        wayOnLine->removeFromParentAndCleanup(true);
        wayOnLine = nullptr;
    }
    engine::Layer::onExit();
}

void LevelSelectLayer::onEnter() {
    // Treasures found and doors walked since the map was last shown appear on their levels; before
    // the children enter, so that "Next" knows what is done.
    showTreasures();
    showDoors();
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
        if (const LevelOnePreview* preview = previewAt(gamePoint(touches[0]))) {
            MainMenuPirate::startLevel(preview->level);
            return;
        }
    }
    if (fingersDown == 0) {
        pinchActive = false;
        dragging = false;
        touchStart.x = -99999;
    }
}

const LevelOnePreview* LevelSelectLayer::previewAt(engine::Vec2 p) const {
    // The buttons' strip covers the map: what lies under it cannot be touched.
    if (p.y < bandHeight()) {
        return nullptr;
    }
    for (const LevelOnePreview* preview : previews) {
        if (preview->touchThis(p, container->getScale(), container->getPosition())) {
            return preview;
        }
    }
    return nullptr;
}

engine::Cursor LevelSelectLayer::onHover(engine::Touch* pointer) {
    return previewAt(gamePoint(pointer)) != nullptr ? engine::Cursor::Hand : engine::Cursor::Arrow;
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

float LevelSelectLayer::bandHeight() {
    return Global::correctH(kBandHeight);
}

float LevelSelectLayer::viewHeight() {
    return std::max(static_cast<float>(Global::_heightGame) - bandHeight(), 1.0f);
}

engine::Vec2 LevelSelectLayer::viewCentre() {
    return engine::Vec2(static_cast<float>(Global::_widthGame) / 2, bandHeight() + viewHeight() / 2);
}

float LevelSelectLayer::edgeRoom() {
    return Global::correctH(kDoorMarkMinimum / 2 + 2);
}

float LevelSelectLayer::readableScale() const {
    float width = 0;
    for (const LevelOnePreview* preview : previews) {
        width = std::max(width, preview->getContentSize().width);
    }
    return width > 0 ? std::min(Global::correctW(kReadableWidth) / width, 1.0f) : 1.0f;
}

float LevelSelectLayer::comfortScale() const {
    float width = 0;
    for (const LevelOnePreview* preview : previews) {
        width = std::max(width, preview->getContentSize().width);
    }
    return width > 0 ? std::max(std::min(Global::correctW(kComfortWidth) / width, 1.0f), readableScale())
                     : 1.0f;
}

namespace {
// One side of the pan limits: the position that keeps the world's span [low, low + span] (screen
// units, at `position`) over the view's [from, to] with `room` of sea at its edges, or in its middle
// when it is smaller than that.
float clampSide(float position, float low, float span, float from, float to, float room) {
    if (span + 2 * room <= to - from) {
        return position + (from + to) / 2 - (low + span / 2);
    }
    if (low > from + room) {
        return position - (low - (from + room));
    }
    if (low + span < to - room) {
        return position + (to - room) - (low + span);
    }
    return position;
}
}  // namespace

void LevelSelectLayer::moveCorrect() {
    // The world's edges stop a little beyond the edges of the view above the buttons' strip: at any
    // zoom the levels on the world's rim can be brought clear of the strip, and none is ever pushed
    // under it or out of the screen with only sea left to see.
    const float s = container->getScale();
    const float room = edgeRoom();
    const float px = container->getPositionX();
    const float py = container->getPositionY();
    container->setPosition(
        clampSide(px, px + static_cast<float>(allMinX) * s, static_cast<float>(allMaxX - allMinX) * s, 0,
                  static_cast<float>(Global::_widthGame), room),
        clampSide(py, py + static_cast<float>(allMinY) * s, static_cast<float>(allMaxY - allMinY) * s,
                  bandHeight(), static_cast<float>(Global::_heightGame), room));
}

void LevelSelectLayer::scaleAbout(engine::Vec2 fixed, float newScale) {
    if (newScale > 1) {
        newScale = 1;
    }
    if (minScale > newScale) {
        newScale = minScale;
    }
    const float oldScale = container->getScale();
    const float ax = (fixed.x - container->getPositionX()) / oldScale;
    const float ay = (fixed.y - container->getPositionY()) / oldScale;
    container->setScale(newScale);
    container->setPosition(fixed.x - ax * newScale, fixed.y - ay * newScale);
    fitMarks();
}

void LevelSelectLayer::zoomCorrect(engine::Vec2 first, engine::Vec2 second) {
    const float dx = first.x - second.x;
    const float dy = first.y - second.y;
    const float dist2 = dx * dx + dy * dy;
    const double step = static_cast<double>(dist2 - pinchBaseline) * 0.000005;
    // What lies between the fingers stays between them.
    scaleAbout(engine::Vec2((first.x + second.x) / 2, (first.y + second.y) / 2),
               static_cast<float>(static_cast<double>(container->getScale()) + step));
    pinchBaseline = dist2;
}

void LevelSelectLayer::zoomBy(float steps, engine::Vec2 about) {
    const double step = static_cast<double>(steps) * kWheelNotch * 0.000005;
    scaleAbout(about, static_cast<float>(static_cast<double>(container->getScale()) + step));
    moveCorrect();
}

void LevelSelectLayer::zoomBy(float steps) {
    zoomBy(steps, viewCentre());
}

void LevelSelectLayer::onScroll(float steps, const engine::Vec2& location) {
    // What lies under the pointer stays under it.
    zoomBy(steps, engine::Vec2(location.x + windowOffset.x, location.y + windowOffset.y));
}

void LevelSelectLayer::setScoreLevel(int level, int gold) {
    if (level < 1 || level > static_cast<int>(previews.size())) {
        return;
    }
    previews[static_cast<std::size_t>(level - 1)]->setOpen(gold);
}

int LevelSelectLayer::nextUnsolved() const {
    // Stars first, level by level; only then the doors that lead on.
    for (const LevelOnePreview* preview : previews) {
        if (preview->open && preview->isVisible() && preview->lacksStars()) {
            return preview->level;
        }
    }
    for (const LevelOnePreview* preview : previews) {
        if (preview->open && preview->isVisible() && preview->hasDoorToWalk()) {
            return preview->level;
        }
    }
    return 0;
}

bool LevelSelectLayer::everythingDone() const {
    bool anyGoal = false;
    for (const LevelOnePreview* preview : previews) {
        if (!preview->isVisible()) {
            continue;
        }
        if (preview->goalTreasure >= 0) {
            anyGoal = true;
            if (!preview->open || preview->lacksStars()) {
                return false;
            }
        }
        if (preview->open && !preview->isDone()) {
            return false;
        }
    }
    return anyGoal;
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
    } else if (everythingDone()) {
        // The journey is over: the treasures won are what is left to see.
        removeFromParentAndCleanup(true);
        MainMenuPirate::loadTreasure();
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
    // The preview's box in game-area units, and how far it lies outside the view above the buttons'
    // strip.
    const float s = container->getScale();
    const engine::Rect box = preview->boundingBox();
    const float left = container->getPositionX() + box.getMinX() * s;
    const float right = container->getPositionX() + box.getMaxX() * s;
    const float bottom = container->getPositionY() + box.getMinY() * s;
    const float top = container->getPositionY() + box.getMaxY() * s;
    // A little sea kept round it, so that the focus corners and its edge marks show whole; the pan
    // limits keep the same room at the world's rim.
    const float room = edgeRoom();
    const float w = static_cast<float>(Global::_widthGame);
    const float h = static_cast<float>(Global::_heightGame);
    float dx = 0;
    float dy = 0;
    if (left < room) {
        dx = room - left;
    } else if (right > w - room) {
        dx = w - room - right;
    }
    if (bottom < bandHeight() + room) {
        dy = bandHeight() + room - bottom;
    } else if (top > h - room) {
        dy = h - room - top;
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
