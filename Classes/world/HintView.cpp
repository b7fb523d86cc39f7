#include "world/HintView.h"

#include "base/Global.h"
#include "engine/Label.h"
#include "engine/Renderer.h"
#include "engine/RepeatForever.h"
#include "engine/ScaleBy.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "graphics/OneTexture.h"
#include "graphics/TextureManager.h"
#include "world/HintRegion.h"
#include "world/Map.h"

#include <algorithm>

HintView* HintView::create() {
    auto* view = new HintView();
    view->autorelease();
    return view;
}

void HintView::setLevel(int levelNumber) {
    hide();
    level = levelNumber;
    read = false;
    units.clear();
    grade = 0;
}

int HintView::gradeCount() const {
    if (units.empty()) {
        return 0;
    }
    return units.size() == 1 ? 2 : 3;
}

void HintView::showNext() {
    if (!read) {
        units = LevelHints::forLevel(level);
        read = true;
    }
    if (gradeCount() == 0) {
        return;
    }
    grade = std::min(grade + 1, gradeCount());
    showing = true;
    build();
}

void HintView::hide() {
    showing = false;
    caption = nullptr;
    removeAllChildrenWithCleanup(true);
}

const char* HintView::captionOf(int g) {
    switch (g) {
        case 1:
            return "the first unit goes in here";
        case 2:
            return "the first unit";
        default:
            return "the whole way";
    }
}

void HintView::regionOrigin(int levelNumber, int x, int y, int& x0, int& y0) {
    // The blocks that hold the cell and fit in the grid: up to three places along each axis.
    const int loX = std::max(x - 2, 0);
    const int hiX = std::min(x, Map::kColumns - 3);
    const int loY = std::max(y - 2, 0);
    const int hiY = std::min(y, Map::kRows - 3);
    const int spanX = hiX - loX + 1;
    const int spanY = hiY - loY + 1;
    // The same block every time for one level, different ones across levels.
    const unsigned pick =
        static_cast<unsigned>(levelNumber) * 2654435761u + static_cast<unsigned>(x * 31 + y);
    x0 = loX + static_cast<int>((pick >> 8) % static_cast<unsigned>(spanX));
    y0 = loY + static_cast<int>((pick >> 16) % static_cast<unsigned>(spanY));
}

void HintView::build() {
    removeAllChildrenWithCleanup(true);
    caption = nullptr;
    const float W = static_cast<float>(Map::CELL_W);
    const float H = static_cast<float>(Map::CELL_H);
    if (grade == 1) {
        int x0 = 0;
        int y0 = 0;
        regionOrigin(level, units.front().x, units.front().y, x0, y0);
        HintRegion* region = HintRegion::create();
        // Cell (x, y) is centred on (x·W, y·H) of the map.
        region->setPosition((static_cast<float>(x0) - 0.5f) * W, (static_cast<float>(y0) - 0.5f) * H);
        region->setContentSize(engine::Size(3 * W, 3 * H));
        addChild(region);
    } else if (grade == 2) {
        addUnit(units.front());
    } else {
        for (const LevelHints::Unit& u : units) {
            addUnit(u);
        }
    }
    // A one-unit solution has no third grade: its unit is the whole way.
    const int shownAs = grade == gradeCount() ? 3 : grade;
    const std::string text = Global::Format("Hint %d of %d: %s", grade, gradeCount(), captionOf(shownAs));
    caption = engine::Label::create(text, Global::_fontName, static_cast<int>(Global::correctH(15)),
                                    Global::_titleColor);
    caption->setAnchorPoint(engine::Vec2(0, 1));
    // The top left corner of the map, where the level's own border usually lies.
    caption->setPosition(-0.5f * W + Global::correctW(10), 9.5f * H - Global::correctH(6));
    addChild(caption);
}

void HintView::draw(engine::Renderer& renderer, const engine::AffineTransform& transform, int opacity) {
    if (caption == nullptr) {
        return;
    }
    const engine::Size size = caption->getContentSize();
    const engine::Vec2 at = caption->getPosition();
    const float padX = Global::correctW(6);
    const float padY = Global::correctH(3);
    const float x0 = at.x - padX;
    const float x1 = at.x + size.width + padX;
    const float y0 = at.y - size.height - padY;
    const float y1 = at.y + padY;
    const engine::Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    renderer.drawSolidPolygon(
        corners, 4, transform,
        engine::Color4F{0.16f, 0.09f, 0.03f, 0.78f * static_cast<float>(opacity) / 255.0f});
}

void HintView::addUnit(const LevelHints::Unit& unit) {
    // The pictures the placement preview shows: a hint looks like a unit about to be placed.
    const OneTexture* t =
        TextureManager::getInstance()->getOneTexture(unit.gold ? "Item_gold_yes" : "Item_column_yes");
    if (t == nullptr) {
        return;
    }
    engine::Sprite* preview =
        engine::Sprite::createWithTexture(TextureManager::getInstance()->texture, t->rect, t->rotated);
    preview->setPictureName(t->name);
    preview->setPosition(static_cast<float>(unit.x) * static_cast<float>(Map::CELL_W),
                         static_cast<float>(unit.y) * static_cast<float>(Map::CELL_H));
    addChild(preview);
    // A slow beat, so that a hint is never taken for a unit already placed.
    auto* grow = engine::ScaleBy::create(0.6f, 1.12f, 1.12f);
    preview->runAction(engine::RepeatForever::create(engine::Sequence::create({grow, grow->reverse()})));
}
