#include "world/HintView.h"

#include "base/Global.h"
#include "engine/Label.h"
#include "engine/Renderer.h"
#include "engine/RepeatForever.h"
#include "engine/ScaleBy.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "entities/Arrow.h"
#include "entities/EntityPirate.h"
#include "entities/EntityPlayer.h"
#include "graphics/OneTexture.h"
#include "graphics/TextureManager.h"
#include "world/BaseCell.h"
#include "world/BaseItem.h"
#include "world/HintRegion.h"
#include "world/Map.h"
#include "world/TileManager.h"

#include <algorithm>
#include <cmath>

HintView* HintView::create() {
    return engine::autoreleased(new HintView());
}

void HintView::setLevel(int levelNumber) {
    hide();
    level = levelNumber;
    read = false;
    units.clear();
    grade = 0;
}

void HintView::setUnits(int levelNumber, std::vector<LevelHints::Unit> solution) {
    setLevel(levelNumber);
    units = std::move(solution);
    read = true;
}

void HintView::showUnits(std::vector<LevelHints::Unit> solution, const std::string& text) {
    hide();
    units = std::move(solution);
    read = true;
    if (units.empty()) {
        return;
    }
    grade = gradeCount();
    showing = true;
    ownCaption = text;
    showCaption = !text.empty();
    build();
    ownCaption.clear();
    showCaption = true;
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
        regionX = x0;
        regionY = y0;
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
    const std::string text =
        !ownCaption.empty() ? ownCaption
                            : Global::Format("Hint %d of %d: %s", grade, gradeCount(), captionOf(shownAs));
    // Where even the short form finds no place, the hint shows without its caption.
    const Ground ground = groundInSight();
    if (!showCaption) {
        return;
    }
    if (!placeCaption(text, ground) && ownCaption.empty()) {
        placeCaption(Global::Format("Hint %d of %d", grade, gradeCount()), ground);
    }
}

HintView::Ground HintView::groundInSight() const {
    Ground g;
    auto mark = [&g](int x, int y) {
        if (Map::isInGrid(x, y)) {
            g.busy[x][y] = true;
        }
    };
    Map* map = Map::getInstance();
    for (const BaseItem* item : map->items) {
        mark(item->cellX, item->cellY);
    }
    for (const EntityPirate* pirate : map->enemyPirates) {
        mark(pirate->cellX, pirate->cellY);
    }
    if (const EntityPlayer* player = EntityPlayer::_EntityPlayer.get()) {
        mark(player->cellX, player->cellY);
    }
    for (const engine::RefPtr<Arrow>& arrow : TileManager::getInstance()->getArrows()) {
        mark(arrow->getCell().x, arrow->getCell().y);
    }
    for (std::size_t i = 0; i < units.size() && grade > 1; ++i) {
        if (grade == 3 || i == 0) {
            mark(units[i].x, units[i].y);
        }
    }
    if (grade == 1) {
        for (int x = regionX; x < regionX + 3; ++x) {
            for (int y = regionY; y < regionY + 3; ++y) {
                mark(x, y);
            }
        }
    }
    for (int x = 0; x < Map::kColumns; ++x) {
        for (int y = 0; y < Map::kRows; ++y) {
            const BaseCell* cell = map->getCell(x, y);
            g.open[x][y] = cell != nullptr && cell->type == CELL_OPEN;
        }
    }
    return g;
}

bool HintView::placeCaption(const std::string& text, const Ground& ground) {
    if (caption != nullptr) {
        caption->removeFromParentAndCleanup(true);
    }
    caption = engine::Label::create(text, Global::_fontName, static_cast<int>(Global::correctH(15)),
                                    Global::_titleColor);
    caption->setAnchorPoint(engine::Vec2(0, 1));
    addChild(caption);

    // The plate lies in one row, a little in from the map's edges. Places are tried best first: over
    // the sea and the rock before the sand a unit could be placed on; the top row, then the bottom
    // one, then the others from the edges in; the left end of a row, its right end, then from the
    // left in steps of half a cell.
    const float W = static_cast<float>(Map::CELL_W);
    const float H = static_cast<float>(Map::CELL_H);
    const engine::Size size = caption->getContentSize();
    const float plateW = size.width + 2 * Global::correctW(kPadX);
    const float plateH = size.height + 2 * Global::correctH(kPadY);
    const float left = -0.5f * W + Global::correctW(4);
    const float right = (static_cast<float>(Map::kColumns) - 0.5f) * W - Global::correctW(4) - plateW;
    auto nowhere = [this] {
        caption->removeFromParentAndCleanup(true);
        caption = nullptr;
        return false;
    };
    if (right < left || plateH > H) {
        return nowhere();
    }
    std::vector<float> xs = {left, right};
    for (float x = left + 0.5f * W; x < right; x += 0.5f * W) {
        xs.push_back(x);
    }
    const int rows[Map::kRows] = {9, 0, 8, 1, 7, 2, 6, 3, 5, 4};
    for (bool overSand : {false, true}) {
        for (int row : rows) {
            for (float x : xs) {
                // The cells whose squares the plate covers, from column c0 to c1.
                const int c0 = static_cast<int>(std::floor((x + 0.5f * W) / W));
                const int c1 = static_cast<int>(std::ceil((x + plateW + 0.5f * W) / W)) - 1;
                bool free = true;
                for (int c = std::max(c0, 0); c <= std::min(c1, Map::kColumns - 1) && free; ++c) {
                    free = !ground.busy[c][row] && (overSand || !ground.open[c][row]);
                }
                if (free) {
                    const float top = static_cast<float>(row) * H + 0.5f * plateH;
                    caption->setPosition(x + Global::correctW(kPadX), top - Global::correctH(kPadY));
                    return true;
                }
            }
        }
    }
    return nowhere();
}

engine::Rect HintView::captionBox() const {
    if (caption == nullptr) {
        return engine::Rect();
    }
    const engine::Size size = caption->getContentSize();
    const engine::Vec2 at = caption->getPosition();
    const float padX = Global::correctW(kPadX);
    const float padY = Global::correctH(kPadY);
    return engine::Rect(at.x - padX, at.y - size.height - padY, size.width + 2 * padX,
                        size.height + 2 * padY);
}

void HintView::draw(engine::Renderer& renderer, const engine::AffineTransform& transform, int opacity) {
    if (caption == nullptr) {
        return;
    }
    const engine::Rect box = captionBox();
    const float x0 = box.getMinX(), x1 = box.getMaxX(), y0 = box.getMinY(), y1 = box.getMaxY();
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
        engine::Sprite::createWithTexture(TextureManager::getInstance()->texture.get(), t->rect, t->rotated);
    preview->setPictureName(t->name);
    preview->setPosition(static_cast<float>(unit.x) * static_cast<float>(Map::CELL_W),
                         static_cast<float>(unit.y) * static_cast<float>(Map::CELL_H));
    addChild(preview);
    // A slow beat, so that a hint is never taken for a unit already placed.
    auto* grow = engine::ScaleBy::create(0.6f, 1.12f, 1.12f);
    preview->runAction(engine::RepeatForever::create(engine::Sequence::create({grow, grow->reverse()})));
}
