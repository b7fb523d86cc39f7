#include "WorldState.h"

#include "entities/EntityPirate.h"
#include "entities/EntityPlayer.h"
#include "world/BaseItem.h"
#include "world/ColumnItem.h"
#include "world/DoorItem.h"
#include "world/GateItem.h"
#include "world/Map.h"

namespace {
void captureEntity(std::vector<int>& out, const EntityBase* e) {
    out.insert(out.end(), {e->position.x, e->position.y, e->cellX, e->cellY, e->nextX, e->nextY,
                           static_cast<int>(e->direction), e->velocity.x, e->velocity.y, e->alive ? 1 : 0,
                           e->moving ? 1 : 0, e->stepCount, e->numSteps});
}
}  // namespace

void WorldState::captureItems(std::vector<int>& out, int skipX, int skipY) {
    for (BaseItem* item : Map::getInstance()->items) {
        if (item->cellX == skipX && item->cellY == skipY) {
            continue;
        }
        // The kind is the state of the items that are taken or killed (gold, key, saber, skeleton).
        // Doors, columns and gates keep their kinds, so the kind names the class.
        int state = 0;
        if (item->type == ITEM_DOOR) {
            state = static_cast<DoorItem*>(item)->isOpen ? 1 : 0;
        } else if (item->type == ITEM_COLUMN) {
            state = static_cast<ColumnItem*>(item)->isDown ? 1 : 0;
        } else if (item->type == ITEM_GATE) {
            state = static_cast<GateItem*>(item)->isUp ? 1 : 0;
        }
        out.insert(out.end(), {item->cellX, item->cellY, static_cast<int>(item->type), state});
    }
}

bool WorldState::capture(std::vector<int>& out) {
    Map* map = Map::getInstance();
    if (!map->activeObjects.empty()) {
        return false;
    }
    out.clear();
    EntityPlayer* player = EntityPlayer::getInstance();
    captureEntity(out, player);
    for (tagItemType carried : player->items) {
        out.push_back(static_cast<int>(carried));
    }
    out.push_back(-1);
    for (const EntityPirate* pirate : map->enemyPirates) {
        captureEntity(out, pirate);
    }
    captureItems(out, -1, -1);
    return true;
}

std::size_t WorldState::Hash::operator()(const std::vector<int>& v) const {
    // FNV-1a over the numbers; equal hashes are compared in full by the set.
    std::size_t h = 1469598103934665603ull;
    for (int x : v) {
        h = (h ^ static_cast<std::size_t>(static_cast<unsigned>(x))) * 1099511628211ull;
    }
    return h;
}
