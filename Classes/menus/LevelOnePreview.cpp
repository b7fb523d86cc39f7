#include "LevelOnePreview.h"

#include "AminManager.h"
#include "AnimSprite.h"
#include "GameManager.h"
#include "Global.h"
#include "OneTexture.h"
#include "TextureManager.h"
#include "XmlFile.h"

LevelOnePreview::LevelOnePreview(int levelNumber, bool isOpen, int stored, engine::Texture2D* texture,
                                 const engine::Rect& rect, bool rotated)
    : level(levelNumber), open(isOpen), score(stored) {
    autorelease();
    setAnchorPoint(engine::Vec2(0, 0));
    setTexture(texture);
    setTextureRect(rect, rotated, rect.size);
    setPictureName(open ? "Level_" + std::to_string(level) : "Level_No");

    engine::Sprite* holder = engine::Sprite::create();
    holder->setScale(0.6f);
    holder->setAnchorPoint(engine::Vec2(0, 0));
    holder->setPosition(rect.size.width / 5, rect.size.height / 4);
    addChild(holder);
    stars = AminManager::getInstance()->getAnim(ANIM_STAR);
    if (stars != nullptr) {
        holder->addChild(stars);
    }
    showStars();
}

void LevelOnePreview::showStars() {
    if (stars != nullptr && score > 0) {
        stars->goToAndStop(score - 1);
    }
}

int LevelOnePreview::ratingFor(int gold) {
    if (gold < 0) {
        return 0;
    }
    int v = gold + 1;
    if (v > 3 || !GameManager::getInstance()->isScoredLevel) {
        v = 3;
    }
    return v;
}

void LevelOnePreview::recordScore(int levelNumber, int rating) {
    pugi::xml_document doc;
    if (!XmlFile::load(Global::_levelOptionsXml, doc)) {
        return;
    }
    pugi::xml_node node = XmlFile::findLevel(doc, levelNumber);
    if (!node) {
        return;
    }
    node.attribute("scores").set_value(rating);
    node.attribute("open").set_value("1");
    XmlFile::save(doc, Global::_levelOptionsXml);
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
    }
    if (score >= v) {
        return;
    }
    score = v;
    recordScore(level, v);
    showStars();
}

bool LevelOnePreview::touchThis(engine::Vec2 p, float s, engine::Vec2 c) const {
    if (!open || !isVisible()) {
        return false;
    }
    const engine::Size size = boundingBox().size;
    const float left = getPositionX() * s + c.x;
    const float right = left + size.width * s;
    const float bottom = getPositionY() * s + c.y;
    const float top = bottom + size.height * s;
    return left < p.x && p.x < right && bottom < p.y && p.y < top;
}
