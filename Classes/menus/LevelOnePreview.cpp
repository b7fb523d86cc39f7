/*
 * Draws one level on the map and holds what decides whether it is finished: its rating, its goal's
 * treasure and the doors walked. The map sets the goal and doors once, then passes in found
 * treasures and walked doors whenever it is shown. setOpen() takes a played level's result and
 * records an improved rating. The open flag gates both the treasure mark and touches.
 */
#include "menus/LevelOnePreview.h"

#include "LevelLoader_p/ProgressFile.h"
#include "base/Global.h"
#include "game/GameManager.h"
#include "graphics/AminManager.h"
#include "graphics/AnimSprite.h"
#include "graphics/OneTexture.h"
#include "graphics/TextureManager.h"

#include <algorithm>
#include <string>

LevelOnePreview::LevelOnePreview(int levelNumber, bool isOpen, int stored, engine::Texture2D* texture,
                                 const engine::Rect& rect, bool rotated)
    : level(levelNumber), open(isOpen), score(stored) {
    setAnchorPoint(engine::Vec2(0, 0));
    setTexture(texture);
    setTextureRect(rect, rotated, rect.size);
    setPictureName(open ? "Level_" + std::to_string(level) : "Level_No");

    starHolder = engine::Sprite::create();
    starHolder->setAnchorPoint(engine::Vec2(0, 0));
    starHolder->setPosition(rect.size.width / 5, rect.size.height / 4);
    addChild(starHolder);
    stars = AminManager::getInstance()->getAnim(ANIM_STAR);
    if (stars != nullptr) {
        starHolder->addChild(stars);
    }
    // A first size for an unzoomed map; the map fits the stars again whenever its scale changes.
    fitStars(1);
    showStars();
}

void LevelOnePreview::fitStars(float mapScale) {
    // The star picture is drawn for the screen class, the previews for every class alike: at
    // kStarScale of the smallest class's size whatever the class, and never smaller on screen than
    // kStarMinimum design units across.
    const float k = static_cast<float>(Global::_heightGame) / 320.0f;
    const float base = kStarScale / k;
    const float across = stars != nullptr ? stars->getContentSize().width * base * mapScale : 0;
    const float minimum = Global::correctW(kStarMinimum);
    // With a base of 0.3, a star 100 wide at map scale 0.5 shows 15 across; if the minimum is 60,
    // the holder's scale becomes 0.3 * 60 / 15 = 1.2.
    starHolder->setScale(across > 0 && across < minimum ? base * minimum / across : base);
}

void LevelOnePreview::showStars() {
    if (stars != nullptr && score > 0) {
        // Frames count from 0, so three stars are frame 2; without a rating the frame is left
        // alone.
        stars->goToAndStop(score - 1);
    }
}

int LevelOnePreview::ratingFor(int gold) {
    return ProgressFile::ratingFor(gold, GameManager::getInstance()->isScoredLevel);
}

void LevelOnePreview::setOpen(int gold) {
    const int v = ratingFor(gold);
    if (!open) {
        open = true;
        const std::string name = "Level_" + std::to_string(level);
        if (const OneTexture* picture = TextureManager::getInstance()->getOneTextureLevel(name)) {
            setTexture(picture->texture);
            setTextureRect(picture->rect, picture->rotated, picture->rect.size);
        }
        setPictureName(name);
        // The treasure may have been reported found while the level was closed, when no mark could
        // show.
        showTreasure(treasureFound);
    }
    // A rating only rises: with 3 stars held, a replay worth 1 ends here and nothing is written.
    if (score >= v) {
        return;
    }
    score = v;
    ProgressFile().recordRating(level, v);
    showStars();
}

void LevelOnePreview::setGoal(int treasure, int cellX, int cellY) {
    goalTreasure = treasure;
    // Keeps the cell inside the 13 by 10 grid that showTreasure() divides the picture into.
    goalX = std::clamp(cellX, 0, 12);
    goalY = std::clamp(cellY, 0, 9);
}

void LevelOnePreview::showTreasure(bool found) {
    // Remembered even when nothing can show yet, so that setOpen() can ask again.
    treasureFound = found;
    const bool shown = found && open && goalTreasure >= 0;
    if (treasureMark == nullptr && shown) {
        const OneTexture* picture = TextureManager::getInstance()->getOneTextureLevel(
            "LevelTreasure_" + std::to_string(goalTreasure));
        if (picture == nullptr) {
            return;
        }
        treasureMark = engine::Sprite::createWithTexture(picture->texture, picture->rect, picture->rotated);
        treasureMark->setPictureName("LevelTreasure_" + std::to_string(goalTreasure));
        // Over the goal's cell, kept inside the picture.
        const engine::Size size = getContentSize();
        const engine::Size mark = treasureMark->getContentSize();
        const float cellW = size.width / 13;
        const float cellH = size.height / 10;
        // In a picture 130 wide, cell 0 has its middle at 5; a mark 20 wide moves to 10 to stay
        // whole. The inner max keeps the upper bound from falling below the lower one, which
        // std::clamp forbids, when the mark is wider than the picture.
        const float x = std::clamp((static_cast<float>(goalX) + 0.5f) * cellW, mark.width / 2,
                                   std::max(mark.width / 2, size.width - mark.width / 2));
        const float y = std::clamp((static_cast<float>(goalY) + 0.5f) * cellH, mark.height / 2,
                                   std::max(mark.height / 2, size.height - mark.height / 2));
        treasureMark->setPosition(x, y);
        addChild(treasureMark, 1);
    }
    if (treasureMark != nullptr) {
        treasureMark->setVisible(shown);
    }
}

void LevelOnePreview::setDoors(const std::vector<LevelLoader::Door>& exits) {
    doors = exits;
}

void LevelOnePreview::setDoorsWalked(unsigned walked) {
    // Replaces the whole set of bits, so the caller passes earlier doors along with new ones.
    doorsWalked = walked;
}

bool LevelOnePreview::hasDoorToWalk() const {
    for (const LevelLoader::Door& door : doors) {
        if (door.target > 0 && (doorsWalked & ProgressFile::doorBit(door.side)) == 0) {
            return true;
        }
    }
    return false;
}

bool LevelOnePreview::touchThis(engine::Vec2 p, float s, engine::Vec2 c) const {
    if (!open || !isVisible()) {
        return false;
    }
    const engine::Size size = boundingBox().size;
    // The position is in the container's units: at 100, with scale 0.5 and the container at 20,
    // the left edge shows at 70.
    const float left = getPositionX() * s + c.x;
    const float right = left + size.width * s;
    const float bottom = getPositionY() * s + c.y;
    const float top = bottom + size.height * s;
    return left < p.x && p.x < right && bottom < p.y && p.y < top;
}
