/*
 * Holds the level's grid of cells with all that stands or flies over it, and runs one step of the
 * game on them. The lists and the firstItem index keep plain pointers, while the child list owns
 * the nodes, so items must be added and removed in both together. Walkers ask isGoToCell and
 * findGold where they may go, and the item that answers for a cell reacts when they enter or leave
 * it. In update everybody moves first, then meetings are judged, then marked arrows go, and the
 * steps are ended last. A cellWatcher, when set, is told which cells could have changed what
 * happened.
 */
#include "world/Map.h"

#include "base/Global.h"
#include "engine/Sprite.h"
#include "entities/Arrow.h"
#include "entities/EntityPirate.h"
#include "entities/EntityPlayer.h"
#include "graphics/TextureManager.h"
#include "world/ActiveObjectBase.h"
#include "world/ArrowActiveObject.h"
#include "world/BaseCell.h"
#include "world/BaseItem.h"
#include "world/Close_Cell.h"
#include "world/ColumnItem.h"
#include "world/DoorItem.h"
#include "world/GateItem.h"
#include "world/GoldItem.h"
#include "world/HoleItem.h"
#include "world/KeyItem.h"
#include "world/MapSensor.h"
#include "world/OpenCell.h"
#include "world/SaberItem.h"
#include "world/SkeletonItem.h"
#include "world/TileManager.h"
#include "world/TotemItem.h"
#include "world/WorldListener.h"

#include <algorithm>

// Both names refer to the one global cell size, so cells are square and a change of that size is
// seen here at once.
int& Map::CELL_W = Global::_cellSize;
int& Map::CELL_H = Global::_cellSize;
engine::RefPtr<Map> Map::_Map;

Map* Map::getInstance() {
    if (_Map == nullptr) {
        // The instance keeps one reference of its own, given back by destroyInstance().
        _Map = engine::autoreleased(new Map());
        Global::_mapLayer = _Map.get();
    }
    return _Map.get();
}

void Map::destroyInstance() {
    _Map.reset();
}

Map::Map() {
    // Half a cell of offset puts the centre of cell (x, y) on (x * CELL_W, y * CELL_H) in the
    // map's own coordinates. With cells of 64, cell (0, 0) is centred on the map's origin, which
    // lies at (32, 32) of the parent.
    setPosition(static_cast<float>(CELL_W / 2), static_cast<float>(CELL_H / 2));
    mapSensor = MapSensor::getInstance();
    addChild(mapSensor, Global::_heightGame + 99);
    WalkerGround::install(this);
}

Map::~Map() {
    // Another ground may have been installed since this map was made; clearing it without the test
    // would leave the walkers without the newer one.
    if (WalkerGround::current() == this) {
        WalkerGround::install(nullptr);
    }
    clearCells();
}

bool Map::findArrow(int x, int y, tagEntityGoType& dir, int& nextX, int& nextY, EntityBase* entity) {
    return TileManager::getInstance()->findArrow(x, y, dir, nextX, nextY, entity);
}

// The order of the calls decides the place of a cell: they fill column 0 from y = 0 upwards, then
// column 1, and so on. With 10 rows, the 13th call makes cell (1, 2). Any type other than
// CELL_OPEN gives a closed cell.
void Map::addBaseCell(tagBaseCellType type) {
    if (type == CELL_OPEN) {
        cells.push_back(std::make_unique<OpenCell>());
    } else {
        cells.push_back(std::make_unique<Close_Cell>());
    }
}

void Map::clearCells() {
    cells.clear();
}

// Null outside the grid as well as for a cell that was not filled, and the callers here treat both
// as closed. Cells lie column after column, so (3, 4) is entry 34.
BaseCell* Map::getCell(int x, int y) const {
    if (!isInGrid(x, y)) {
        return nullptr;
    }
    // A level with fewer than 130 ground entries leaves the rest of the grid without cells.
    const std::size_t index = static_cast<std::size_t>(x * kRows + y);
    return index < cells.size() ? cells[index].get() : nullptr;
}

// The item's cell must be inside the grid, since the index is written without a test. The first
// item added to a cell answers for it; a later one is drawn, restarted and reached by gates' and
// totems' numbers, but firstItem does not show it.
void Map::appendItem(BaseItem* item) {
    addChild(item);
    item->updateZOrder();
    items.push_back(item);
    if (firstItem[item->cellX][item->cellY] == nullptr) {
        firstItem[item->cellX][item->cellY] = item;
    }
}

// The walk follows the order of adding, so the oldest item left on the cell takes over, just as
// appendItem would have chosen.
void Map::reindexCell(int x, int y) {
    firstItem[x][y] = nullptr;
    for (BaseItem* item : items) {
        if (item->cellX == x && item->cellY == y) {
            firstItem[x][y] = item;
            return;
        }
    }
}

// Truncates toward zero and clamps to -2..20, so a huge coordinate cannot overflow the conversion
// to int and still lands outside the grid. With cells of 64, 130 gives 2, while -30 gives 0 and
// not -1.
int Map::cellOf(float coordinate, int cellSize) {
    const float cell = coordinate / static_cast<float>(cellSize);
    // Written so that NaN fails the test.
    if (!(cell > -2.0f)) {
        return -2;
    }
    return cell > 20.0f ? 20 : static_cast<int>(cell);
}

// Makes the kinds of item that need no more than a cell. Gates and totems fall to the default and
// add nothing; a ready-made item goes through the other addItem.
void Map::addItem(int x, int y, tagItemType type, bool deletable) {
    if (!isInGrid(x, y)) {
        return;
    }
    BaseItem* item = nullptr;
    switch (type) {
        case ITEM_KEY:
            item = KeyItem::create(deletable, x, y);
            break;
        case ITEM_DOOR:
            item = DoorItem::create(deletable, x, y);
            break;
        case ITEM_SABER:
            item = SaberItem::create(deletable, x, y);
            break;
        case ITEM_SKELETON:
            item = SkeletonItem::create(deletable, x, y);
            break;
        case ITEM_HOLE:
            item = HoleItem::create(deletable, x, y);
            break;
        case ITEM_COLUMN:
            item = ColumnItem::create(deletable, x, y);
            break;
        case ITEM_GOLD:
            item = GoldItem::create(deletable, x, y);
            break;
        default:
            return;
    }
    appendItem(item);
}

// The item must already carry the cell it is added to. A refused item gets no parent and enters no
// list.
void Map::addItem(int x, int y, BaseItem* item) {
    if (item == nullptr || !isInGrid(x, y) || item->cellX != x || item->cellY != y) {
        return;
    }
    appendItem(item);
}

void Map::addOtherObject(int x, int row, const std::string& name) {
    static const std::pair<const char*, tagItemType> kObjects[] = {{"BeginCellColumn", ITEM_COLUMN},
                                                                   {"Chest_5", ITEM_GOLD},
                                                                   {"column_2_down", ITEM_COLUMN},
                                                                   {"Door_4", ITEM_DOOR},
                                                                   {"Key_1", ITEM_KEY},
                                                                   {"Hole_2", ITEM_HOLE},
                                                                   {"Saber_1", ITEM_SABER},
                                                                   {"Enemy_Skeleton_5", ITEM_SKELETON}};
    // Rows are counted from the top in the level's data and from the bottom in the grid: row 0 is
    // y = 9, row 9 is y = 0.
    const int y = 9 - row;
    // There is no return here because "BeginCellColumn" does two things: it sets the player down
    // and then, through the table, puts a column on the same cell.
    if (name == "BeginCell" || name == "BeginCellColumn") {
        initPlayer(x, y);
    }
    for (const auto& [objectName, type] : kObjects) {
        if (name == objectName) {
            if (canHoldItem(x, y)) {
                // Not deletable: what the level brings cannot be taken back by the player as a
                // placed unit can.
                addItem(x, y, type, false);
            }
            return;
        }
    }
}

void Map::initPlayer(int x, int y) {
    // A player left over from a level started from the menus gives up its own reference here, so
    // no pirate outlives its level.
    EntityPlayer::releasePlayer();
    auto* player = EntityPlayer::createPlayer(x, y, GO_DOWN);
    addChild(player);
}

void Map::addEnemyPirate(EntityPirate* pirate) {
    if (pirate == nullptr) {
        return;
    }
    addChild(pirate);
    enemyPirates.push_back(pirate);
}

// Takes a position in the map's own units, not a cell. Decor enters no list, so it takes no part
// in steps or restarts and goes with the other children in deleteAll.
void Map::addDecor(int px, int py, const std::string& name) {
    engine::Sprite* decor = TextureManager::getInstance()->getSprite(name);
    if (decor == nullptr) {
        return;
    }
    decor->setPosition(static_cast<float>(px), static_cast<float>(py));
    addChild(decor);
    Global::updateZOrder(decor);
}

// Each phase runs for everybody before the next begins, so meetings are judged on positions of the
// same step, and endStep_2 starts when all have done endStep. Arrows hit on the way are just
// marked; deleteArrows removes them once the loops over activeObjects are done.
void Map::update(float dt) {
    EntityPlayer* player = EntityPlayer::getInstance();
    player->update(dt);
    for (EntityPirate* pirate : enemyPirates) {
        pirate->update(dt);
    }
    for (ActiveObjectBase* arrow : activeObjects) {
        arrow->update(dt);
    }
    intersectionEnemyWithPlayer();
    intersectionArrowAndEntity();
    deleteArrows();
    player->endStep();
    for (EntityPirate* pirate : enemyPirates) {
        pirate->endStep();
    }
    player->endStep_2();
    for (EntityPirate* pirate : enemyPirates) {
        pirate->endStep_2();
    }
}

// Pirates, arrows and meetings are left out, and the step is closed by endStepBegin in place of
// the two calls that update makes.
void Map::updateOnlyPlayer(float dt) {
    EntityPlayer* player = EntityPlayer::getInstance();
    player->update(dt);
    player->endStepBegin();
}

void Map::reloadWayEntity() {
    EntityPlayer::getInstance()->reloadWay();
    for (EntityPirate* pirate : enemyPirates) {
        pirate->reloadWay();
    }
}

void Map::updateSpeedPiratePlayer() {
    EntityPlayer::getInstance()->updateSpeed();
    for (EntityPirate* pirate : enemyPirates) {
        pirate->updateSpeed();
    }
}

// Not a plain query: it can open a door and it reports to the watcher, so an extra call can change
// the run. A cell that does not exist refuses without a report.
bool Map::isGoToCell(int x, int y, EntityBase* entity) {
    BaseCell* cell = getCell(x, y);
    if (cell == nullptr) {
        return false;
    }
    // A gold search tells the watcher itself what it looked at.
    if (cellWatcher != nullptr && !searchingGold) {
        cellWatcher->cellAsked(x, y);
    }
    if (BaseItem* item = firstItem[x][y]) {
        // The item is asked first: the question itself may open a door.
        const bool itemAdmits = item->isGo(entity);
        return itemAdmits && cell->isGo(entity);
    }
    return cell->isGo(entity);
}

// Starts on the cell next to (x, y) and goes on until gold is met or a cell refuses. From (2, 5)
// to the right with gold on (5, 5), it asks columns 3, 4 and 5 and ends with cx = 5. One of dx and
// dy must be nonzero, or the search would stay on one cell. The grid's edge ends it too, since no
// cell lies beyond.
bool Map::findGold(int x, int y, int dx, int dy, EntityBase* entity) {
    int cx = x + dx;
    int cy = y + dy;
    bool found = false;
    searchingGold = true;
    while (isGoToCell(cx, cy, entity)) {
        BaseItem* item = firstItem[cx][cy];
        if (item != nullptr && item->type == ITEM_GOLD) {
            found = true;
            break;
        }
        cx += dx;
        cy += dy;
    }
    searchingGold = false;
    if (cellWatcher != nullptr) {
        tellGoldSearch(x, y, dx, dy, cx, cy, found, entity);
    }
    return found;
}

Map::Beyond Map::lookOn(int x, int y, int dx, int dy, EntityBase* entity) const {
    // As the search would go on, without asking the cells: a door is where a look may open it.
    for (; isInGrid(x, y); x += dx, y += dy) {
        BaseCell* cell = getCell(x, y);
        BaseItem* item = firstItem[x][y];
        if (item != nullptr && item->type == ITEM_DOOR) {
            return {false, true};
        }
        if (cell == nullptr || !cell->isGo(entity) || (item != nullptr && !item->isGo(entity))) {
            return {};
        }
        // Gold counts only after the cell and the item have both admitted the entity, the same
        // order as in findGold.
        if (item != nullptr && item->type == ITEM_GOLD) {
            return {true, false};
        }
    }
    return {};
}

void Map::tellGoldSearch(int x, int y, int dx, int dy, int endX, int endY, bool found, EntityBase* entity) {
    // The cells strictly between the walker and the end. From x = 2 to the right, ending at 5, it
    // is (5 - 2) * 1 - 1 = 2; to the left from 6, ending at 4, it is (4 - 6) * -1 - 1 = 1.
    const int passed = (dx != 0 ? (endX - x) * dx : (endY - y) * dy) - 1;
    auto isDoor = [this](int cx, int cy) {
        BaseItem* item = firstItem[cx][cy];
        return item != nullptr && item->type == ITEM_DOOR;
    };
    // Past the end: what the search would have met had the cell it ended on let it pass (gold found,
    // or a raised column: what else ends a search cannot be a unit the player placed).
    Beyond beyond;
    // A search that ran off the grid has no end cell to look past, and beyond keeps its default.
    if (isInGrid(endX, endY)) {
        BaseItem* end = firstItem[endX][endY];
        if (found || (end != nullptr && end->type == ITEM_COLUMN)) {
            beyond = lookOn(endX + dx, endY + dy, dx, dy, entity);
        }
    }
    // The number of steps to the farthest door passed, 0 for none. With doors at steps 2 and 4 it
    // is 4: a column on steps 1 to 3 would have kept the search from that last door.
    int lastDoor = 0;
    for (int i = 1; i <= passed; ++i) {
        lastDoor = isDoor(x + i * dx, y + i * dy) ? i : lastDoor;
    }

    // Gold on a cell it passed, or the gold it found: to the right or left it turns the walker. Straight
    // ahead he goes straight on either way, unless an arrow cell lies under him, or the search looks
    // at a door (or would have, had the gold not stopped it), which a look may open.
    bool goldMatters =
        EntityBase::stepOf(entity->direction) != PointInt(dx, dy) || lastDoor > 0 || (found && beyond.door);
    for (const engine::RefPtr<Arrow>& arrow : TileManager::getInstance()->getArrows()) {
        goldMatters = goldMatters || arrow->getCell() == PointInt(x, y);
    }
    // When gold was found, its own cell is one step past the passed ones and is reported too. A
    // cell that refused is not.
    for (int i = 1; goldMatters && i <= passed + (found ? 1 : 0); ++i) {
        cellWatcher->goldSought(x + i * dx, y + i * dy);
    }
    // A raised column on a cell it passed would have ended it there: that changes the search only if
    // it went on to gold, or to a door. On the cell it ended on, a column that was not there would have
    // let it go on: the same, beyond that cell.
    for (int i = 1; i <= passed; ++i) {
        // With no gold found and the last door at step 3, steps 1 and 2 are reported; with gold
        // found, all passed steps are.
        if (found || i < lastDoor) {
            cellWatcher->cellAsked(x + i * dx, y + i * dy);
        }
    }
    if (!found && isInGrid(endX, endY) && (beyond.gold || beyond.door)) {
        cellWatcher->cellAsked(endX, endY);
    }
}

// Here, as in activateCell and deactiveCell, only the item in firstItem reacts; a second item on
// the same cell is not told.
void Map::preActivateCell(int x, int y, EntityBase* entity) {
    if (!isInGrid(x, y)) {
        return;
    }
    if (BaseItem* item = firstItem[x][y]) {
        item->preActivate(entity);
    }
}

void Map::activateCell(int x, int y, EntityBase* entity) {
    if (!isInGrid(x, y)) {
        return;
    }
    if (BaseItem* item = firstItem[x][y]) {
        item->activate(entity);
    }
}

void Map::deactiveCell(int x, int y) {
    if (!isInGrid(x, y)) {
        return;
    }
    if (cellWatcher != nullptr) {
        // Told before the item reacts, and for an empty cell as well.
        cellWatcher->cellLeft(x, y);
    }
    if (BaseItem* item = firstItem[x][y]) {
        item->deactivate();
    }
}

bool Map::isCellEntity(PointInt cell) {
    if (EntityPlayer::getInstance()->getRealCellPos() == cell) {
        return true;
    }
    for (EntityPirate* pirate : enemyPirates) {
        if (pirate->getRealCellPos() == cell) {
            return true;
        }
    }
    return false;
}

// Whether a unit cannot be placed here. A unit the player placed also closes its cell, so ItemAdd
// asks isDeleteItem first to tell a removal from a blocked cell.
bool Map::isCloseCell(int x, int y) {
    BaseCell* cell = getCell(x, y);
    if (cell == nullptr || cell->isCloseCell()) {
        return true;
    }
    return firstItem[x][y] != nullptr;
}

bool Map::isDeleteItem(int x, int y) {
    if (!isInGrid(x, y)) {
        return false;
    }
    BaseItem* item = firstItem[x][y];
    return item != nullptr && item->deletable;
}

void Map::deleteItem(int x, int y) {
    if (!isInGrid(x, y)) {
        return;
    }
    BaseItem* item = firstItem[x][y];
    if (item == nullptr || !item->deletable) {
        return;
    }
    item->deleteItem();
    // The search cannot miss: firstItem is filled only with items that are in the list.
    items.erase(std::find(items.begin(), items.end(), item));
    // Must follow the erase, or the walk would find the same item again and leave the index
    // pointing at freed memory.
    reindexCell(x, y);
    // The child list held the last reference: this frees the item.
    removeChild(item, true);
}

BaseItem* Map::getBaseItem(int x, int y) const {
    return isInGrid(x, y) ? firstItem[x][y] : nullptr;
}

void Map::activateGate(int index) {
    for (BaseItem* item : items) {
        if (item->type == ITEM_GATE) {
            // The cast is unchecked and rests on the type alone, so ITEM_GATE must be carried by
            // GateItem objects only. The walk does not stop at a match: several gates may share an
            // index and all of them change.
            auto* gate = static_cast<GateItem*>(item);
            if (gate->index == index) {
                gate->updateState();
            }
        }
    }
}

void Map::activateTotem(int index) {
    // A totem's arrow joins activeObjects, never items, so the walk stays valid.
    for (BaseItem* item : items) {
        if (item->type == ITEM_TOTEM) {
            auto* totem = static_cast<TotemItem*>(item);
            if (totem->index == index) {
                totem->updateState();
            }
        }
    }
}

// The cell is not tested here; an active arrow whose cell is off the grid is marked in
// intersectionArrowAndEntity.
void Map::addArrow(int x, int y, int dirIndex) {
    auto* arrow = ArrowActiveObject::create(x, y, dirIndex);
    addChild(arrow, 0);
    activeObjects.push_back(arrow);
}

void Map::deleteArrows() {
    auto it = activeObjects.begin();
    while (it != activeObjects.end()) {
        ActiveObjectBase* arrow = *it;
        if (arrow->isDelete()) {
            // The pointer leaves the list before the node loses its parent, since that removal may
            // free the arrow. erase also hands back the next position, so the walk steps forward
            // only when nothing was erased.
            it = activeObjects.erase(it);
            removeChild(arrow, true);
        } else {
            ++it;
        }
    }
}

// Deals with one meeting a step. With a saber the pirate met dies; if a second one touches the
// player in the same step, it is looked at in the next update.
void Map::intersectionEnemyWithPlayer() {
    EntityPlayer* player = EntityPlayer::getInstance();
    for (EntityPirate* pirate : enemyPirates) {
        if (pirate->interrectEntity(player)) {
            if (player->isItem(ITEM_SABER)) {
                pirate->setDie();
            } else {
                if (WorldListener* game = WorldListener::get()) {
                    game->restart(true);
                }
            }
            return;
        }
    }
}

// Pirates are tested against the arrows before the player is. Arrows that hit stay in the list,
// marked, until deleteArrows.
void Map::intersectionArrowAndEntity() {
    for (EntityPirate* pirate : enemyPirates) {
        for (ActiveObjectBase* arrow : activeObjects) {
            if (arrow->interEntityBase(pirate)) {
                arrow->setDelete(false);
                pirate->setDie();
            }
        }
    }
    EntityPlayer* player = EntityPlayer::getInstance();
    // Indexed: an item's reaction may not add arrows, but the list is read afresh each time anyway.
    for (std::size_t i = 0; i < activeObjects.size(); ++i) {
        ActiveObjectBase* arrow = activeObjects[i];
        if (!arrow->isActive()) {
            continue;
        }
        const PointInt cell = arrow->getRealCellPos();
        if (arrow->interEntityBase(player)) {
            arrow->setDelete(false);
            if (WorldListener* game = WorldListener::get()) {
                game->restart(true);
            }
            // Nothing may use the arrow after a restart has been asked for, as Map::restart drops
            // all arrows.
            return;
        }
        // This test has to come before firstItem is read with the arrow's cell; an arrow that flew
        // off the map ends here.
        if (!isInGrid(cell.x, cell.y)) {
            arrow->setDelete(false);
            continue;
        }
        if (cellWatcher != nullptr) {
            cellWatcher->arrowOver(cell.x, cell.y);
        }
        if (BaseItem* item = firstItem[cell.x][cell.y]) {
            item->arrowPush(arrow);
        }
    }
}

// Nothing is rebuilt: items, placed units among them, and walkers stay and reset themselves, while
// arrows, born during the run, are removed. An item's restart must not add or delete items,
// because the loop is walking their list.
void Map::restart() {
    for (BaseItem* item : items) {
        item->restart();
    }
    EntityPlayer::getInstance()->restart();
    for (EntityPirate* pirate : enemyPirates) {
        pirate->restart();
    }
    for (ActiveObjectBase* arrow : activeObjects) {
        arrow->setDelete(true);
    }
    deleteArrows();
}

void Map::deleteAll() {
    // From here until the lists are cleared their pointers may refer to freed nodes, so nothing in
    // between may read them.
    removeAllChildrenWithCleanup(true);
    activeObjects.clear();
    items.clear();
    enemyPirates.clear();
    for (auto& column : firstItem) {
        std::fill(std::begin(column), std::end(column), nullptr);
    }
    clearCells();
    // The sensor was removed with the other children and has to go back for the next level. It
    // needs a reference besides the child list's to live through the removal.
    addChild(mapSensor, Global::_heightGame + 99);
}

void Map::helpDraw() {
    WorldListener* game = WorldListener::get();
    engine::Node* help = game != nullptr ? game->createHelp() : nullptr;
    if (help == nullptr) {
        return;
    }
    // The map's origin is the centre of cell (0, 0), so the help is laid out from there. Without a
    // game, or when it makes no help, nothing is added.
    help->setPosition(0, 0);
    addChild(help, Global::_heightGame + 99);
}
