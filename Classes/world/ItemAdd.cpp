#include "world/ItemAdd.h"

#include "graphics/OneTexture.h"
#include "graphics/TextureManager.h"
#include "world/GuiAll.h"
#include "world/Map.h"
#include "world/WorldListener.h"

namespace {
// The cell under a point of the game area; truncation toward zero, as the sensor's column search.
void cellOf(const engine::Vec2& p, int& c, int& r) {
    c = Map::cellOf(p.x, Map::CELL_W);
    r = Map::cellOf(p.y, Map::CELL_H);
}
}  // namespace

ItemAdd::ItemAdd() {
    TextureManager* textures = TextureManager::getInstance();
    static const char* const names[] = {"Item_gold_yes", "Item_gold_no", "Item_column_yes", "Item_column_no",
                                        "ItemDelete"};
    for (std::size_t i = 0; i < 5; ++i) {
        pictures[i] = textures->getOneTexture(names[i]);
    }
    pictures[kNothing] = nullptr;
    yesPicture = 0;
    noPicture = 1;
    deletePicture = 4;
    engine::Sprite::setTexture(textures->texture.get());
}

void ItemAdd::setActiveItem(tagItemType t) {
    tool = t;
    if (t == ITEM_GOLD) {
        yesPicture = 0;
        noPicture = 1;
    } else if (t == ITEM_COLUMN) {
        yesPicture = 2;
        noPicture = 3;
    } else {
        yesPicture = kNothing;
        noPicture = kNothing;
    }
    GuiAll::getInstance()->updateAcive(t);
}

void ItemAdd::initItem() {
    GuiAll* gui = GuiAll::getInstance();
    if (gui->getNumGold() > 0) {
        setActiveItem(ITEM_GOLD);
    } else if (gui->getNumColumn() > 0) {
        setActiveItem(ITEM_COLUMN);
    } else {
        setActiveItem(ITEM_NONE);
    }
}

void ItemAdd::setTexture(OneTexture* t) {
    if (t != nullptr) {
        setTextureRect(t->rect, t->rotated, t->rect.size);
        setPictureName(t->name);
    } else {
        setTextureRect(engine::Rect(), false, engine::Size());
        setPictureName("");
    }
}

void ItemAdd::setPosition(const engine::Vec2& p) {
    int c = 0;
    int r = 0;
    cellOf(p, c, r);
    if (!Map::isInGrid(c, r)) {
        engine::Sprite::setPosition(engine::Vec2(-100, -100));
        return;
    }
    Map* map = Map::getInstance();
    if (map->isDeleteItem(c, r)) {
        setTexture(pictures[static_cast<std::size_t>(deletePicture)]);
    } else if (map->isCloseCell(c, r)) {
        setTexture(pictures[static_cast<std::size_t>(noPicture)]);
    } else {
        setTexture(pictures[static_cast<std::size_t>(yesPicture)]);
    }
    engine::Sprite::setPosition(
        engine::Vec2(static_cast<float>(c * Map::CELL_W), static_cast<float>(r * Map::CELL_H)));
}

void ItemAdd::addItem(engine::Vec2 p) {
    // A finger lifted after GO (pressed meanwhile by another finger) changes nothing: the plan is
    // fixed once the run starts.
    if (!WorldListener::placing()) {
        return;
    }
    int c = 0;
    int r = 0;
    cellOf(p, c, r);
    if (!Map::isInGrid(c, r)) {
        return;
    }
    Map* map = Map::getInstance();
    if (map->isDeleteItem(c, r)) {
        // The item gives its unit back to its counter, whatever the tool.
        map->deleteItem(c, r);
        return;
    }
    if (map->isCloseCell(c, r)) {
        return;
    }
    GuiAll* gui = GuiAll::getInstance();
    // The counter goes down first; reaching 0 switches the tool, which does not change this unit.
    if (tool == ITEM_GOLD && gui->getNumGold() > 0) {
        gui->setNumGold(gui->getNumGold() - 1);
        map->addItem(c, r, ITEM_GOLD, true);
    } else if (tool == ITEM_COLUMN && gui->getNumColumn() > 0) {
        gui->setNumColumn(gui->getNumColumn() - 1);
        map->addItem(c, r, ITEM_COLUMN, true);
    }
}
