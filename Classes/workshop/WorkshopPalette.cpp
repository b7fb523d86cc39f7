/*
 * Lays out a strip of 18 buttons, each a plate with an icon above it, and keeps which one is
 * current. Creation fills the choices from the tool table, makes each plate and icon, and then
 * marks entry 0. The arrays of choices, plates and icons share one index, the entry number.
 * Drawing and hit testing both take their boxes from boxOf, so what is seen and what is hit agree.
 * Changing a choice rebuilds its icon alone, while choosing an entry repaints the plates and
 * leaves the icons as they are.
 */
#include "workshop/WorkshopPalette.h"

#include "base/Global.h"
#include "engine/Sprite.h"
#include "entities/Arrow.h"
#include "graphics/AminManager.h"
#include "graphics/AnimSprite.h"
#include "graphics/TextureManager.h"
#include "workshop/WorkshopPlate.h"
#include "world/ColumnItem.h"
#include "world/DoorItem.h"
#include "world/GateButton.h"
#include "world/GateItem.h"
#include "world/GoalItem.h"
#include "world/GoldItem.h"
#include "world/HoleItem.h"
#include "world/KeyItem.h"
#include "world/Map.h"
#include "world/SaberItem.h"
#include "world/SkeletonItem.h"
#include "world/TotemButton.h"
#include "world/TotemItem.h"

#include <algorithm>

namespace {

using levels::Direction;

const engine::Color4F kSlot{0.98f, 0.9f, 0.7f, 0.85f};
const engine::Color4F kChosen{1.0f, 0.97f, 0.55f, 1.0f};
const engine::Color4F kSand{0.96f, 0.86f, 0.6f, 1.0f};
const engine::Color4F kSea{0.16f, 0.5f, 0.78f, 1.0f};

// The first frame of a pirate's walk in each heading (up, right, down, left), counted from 0.
int walkFrame(bool player, Direction d) {
    static const int enemy[4] = {16, 0, 24, 8};
    static const int own[4] = {17, 1, 25, 9};
    // The heading's value must run from 1 to 4, since 1 is taken off to index the table: Down is
    // 3, so the player gets own[2] = 25 and an enemy gets 24.
    return (player ? own : enemy)[static_cast<int>(d) - 1];
}

// A frame of an animation in a holder of its own: a frame places its sprite by its offset, and the
// holder is what the icon moves and scales.
engine::Node* still(tagAnimType kind, int frame, float scale = 1) {
    engine::Node* holder = engine::Node::create();
    // With no animation of this kind the holder is returned empty, so callers still have a node to
    // place and scale.
    if (AnimSprite* anim = AminManager::getInstance()->getAnim(kind)) {
        anim->goToAndStop(frame);
        holder->addChild(anim);
    }
    holder->setScale(scale);
    return holder;
}

}  // namespace

// The index in this table is the entry number, so moving a tool moves its button and changes its
// row's key. GateButton is entry 13: row 13 / 2 = 6, column 13 % 2 = 1.
const std::array<WorkshopTool, WorkshopPalette::kEntries> WorkshopPalette::kTools = {
    WorkshopTool::OpenGround, WorkshopTool::ClosedGround, WorkshopTool::Start,    WorkshopTool::Door,
    WorkshopTool::Goal,       WorkshopTool::Key,          WorkshopTool::Saber,    WorkshopTool::Gold,
    WorkshopTool::Column,     WorkshopTool::Hole,         WorkshopTool::Skeleton, WorkshopTool::Enemy,
    WorkshopTool::Gate,       WorkshopTool::GateButton,   WorkshopTool::Totem,    WorkshopTool::TotemButton,
    WorkshopTool::Arrow,      WorkshopTool::Erase,
};

WorkshopPalette* WorkshopPalette::create() {
    auto* palette = engine::autoreleased(new WorkshopPalette());
    palette->setAnchorPoint(engine::Vec2(0, 0));
    for (int i = 0; i < kEntries; ++i) {
        // The tool must be set before build, which draws from this choice. The other fields keep
        // their defaults until setChoice replaces them.
        palette->choices[static_cast<std::size_t>(i)].tool = kTools[static_cast<std::size_t>(i)];
        const engine::Rect box = palette->boxOf(i);
        WorkshopPlate* plate = WorkshopPlate::create(box.size, kSlot);
        plate->setPosition(box.origin);
        palette->addChild(plate);
        palette->plates[static_cast<std::size_t>(i)] = plate;
        palette->build(i);
    }
    // This has to wait for the end of the loop, because choose paints every plate.
    palette->choose(0);
    return palette;
}

// The top edge is worked out first and the height taken off it, as y grows upwards while rows
// count down. Entry 5 is row 2, column 1: x is 3.5 + 29.5 = 33 and the top is 317.5 - 63 = 254.5,
// in the units given to correctW and correctH. The steps are a little larger than the boxes, which
// leaves narrow gaps that belong to no entry.
engine::Rect WorkshopPalette::boxOf(int entry) const {
    const int row = entry / 2;
    const int column = entry % 2;
    const float w = Global::correctW(28.5f);
    const float h = Global::correctH(30);
    const float x = Global::correctW(3.5f + 29.5f * static_cast<float>(column));
    const float top = Global::correctH(317.5f - 31.5f * static_cast<float>(row));
    return engine::Rect(x, top - h, w, h);
}

void WorkshopPalette::build(int entry) {
    const auto i = static_cast<std::size_t>(entry);
    // The old icon goes first, or both would be drawn on the plate. On the first call, from
    // create, there is none yet.
    if (icons[i] != nullptr) {
        icons[i]->removeFromParentAndCleanup(true);
    }
    const engine::Rect box = boxOf(entry);
    engine::Node* icon = iconFor(choices[i], std::min(box.size.width, box.size.height));
    icon->setPosition(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
    addChild(icon, 1);
    icons[i] = icon;
}

// Numbers outside the palette change nothing, so the -1 of entryAt can be passed in. Repainting
// all the plates also clears the mark of the entry chosen before.
void WorkshopPalette::choose(int entry) {
    if (entry < 0 || entry >= kEntries) {
        return;
    }
    current = entry;
    for (int i = 0; i < kEntries; ++i) {
        plates[static_cast<std::size_t>(i)]->setFill(i == current ? kChosen : kSlot);
        plates[static_cast<std::size_t>(i)]->setHighlight(i == current ? engine::Color4F{0.85f, 0.2f, 0.1f, 1}
                                                                       : engine::Color4F{0, 0, 0, 0});
    }
}

void WorkshopPalette::chooseRow(int row) {
    if (row < 0 || row >= kRows) {
        return;
    }
    // Row 3 holds entries 6 and 7: its key gives 6 from elsewhere, then 7, then 6 again.
    choose(current == 2 * row ? 2 * row + 1 : 2 * row);
}

// Replaces the whole choice, its tool included, and leaves the current entry as it is. If that is
// the entry changed, choice() gives the new variant at once.
void WorkshopPalette::setChoice(int entry, const WorkshopChoice& choice) {
    if (entry < 0 || entry >= kEntries) {
        return;
    }
    choices[static_cast<std::size_t>(entry)] = choice;
    build(entry);
}

int WorkshopPalette::entryAt(const engine::Vec2& location) const {
    const engine::Vec2 p = convertToNodeSpace(location);
    for (int i = 0; i < kEntries; ++i) {
        if (boxOf(i).containsPoint(p)) {
            return i;
        }
    }
    return -1;
}

engine::Node* WorkshopPalette::iconFor(const WorkshopChoice& c, float size) {
    const float cell = static_cast<float>(Map::CELL_W);
    engine::Node* holder = engine::Node::create();
    // The map's pictures are a cell wide; the icon shows them a little smaller than its box.
    const float scale = 0.8f * size / cell;
    // Each tool needs a case that sets this or returns, as it is used without a test after the
    // switch.
    engine::Node* picture = nullptr;
    switch (c.tool) {
        case WorkshopTool::OpenGround:
        case WorkshopTool::ClosedGround: {
            // The ground plate is sized in pixels already, so this case returns before the scaling
            // below. A plate starts at its lower left corner, and moving it back half a side
            // centres it: size 50 gives a side of 39 and a corner at -19.5.
            const float side = 0.78f * size;
            WorkshopPlate* ground = WorkshopPlate::create(engine::Size(side, side),
                                                          c.tool == WorkshopTool::OpenGround ? kSand : kSea);
            ground->setPosition(-side / 2, -side / 2);
            holder->addChild(ground);
            return holder;
        }
        case WorkshopTool::Start:
            picture = still(ANIM_PLAYER, walkFrame(true, Direction::Down));
            break;
        case WorkshopTool::Enemy:
            picture = still(ANIM_ENEMY_PIRATE, walkFrame(false, c.direction));
            break;
        case WorkshopTool::Door:
            picture = DoorItem::create(false, 0, 0);
            break;
        case WorkshopTool::Goal: {
            picture = GoalItem::create(false, c.treasure, 0, 0);
            // The treasure's number is added to ANIM_TREA_CUP, so the treasure kinds must follow
            // one another in tagAnimType.
            picture->addChild(still(static_cast<tagAnimType>(ANIM_TREA_CUP + c.treasure), 0, 0.55f), 1);
            break;
        }
        case WorkshopTool::Key:
            picture = KeyItem::create(false, 0, 0);
            break;
        case WorkshopTool::Saber:
            picture = SaberItem::create(false, 0, 0);
            break;
        case WorkshopTool::Gold:
            picture = GoldItem::create(false, 0, 0);
            break;
        case WorkshopTool::Column:
            picture = ColumnItem::create(false, 0, 0);
            break;
        case WorkshopTool::Hole:
            picture = HoleItem::create(false, 0, 0);
            break;
        case WorkshopTool::Skeleton:
            picture = SkeletonItem::create(false, 0, 0);
            break;
        case WorkshopTool::Gate:
            picture = GateItem::create(false, c.group, c.raised, 0, 0);
            break;
        case WorkshopTool::GateButton:
            picture = GateButton::create(false, c.group, 0, 0);
            break;
        case WorkshopTool::Totem:
            picture = TotemItem::create(false, c.group, static_cast<int>(c.direction), 0, 0);
            break;
        case WorkshopTool::TotemButton:
            picture = TotemButton::create(false, c.group, 0, 0);
            break;
        case WorkshopTool::Arrow: {
            Arrow* arrow = Arrow::create(c.turnLeft ? "ArrowCellLeft" : "ArrowCell", PointInt(0, 0),
                                         static_cast<int>(c.direction));
            arrow->setPosition(0, 0);
            picture = arrow;
            break;
        }
        case WorkshopTool::Erase:
            picture = TextureManager::getInstance()->getSprite("ItemDelete");
            // An empty node stands in for an absent sprite, because the steps after the switch
            // need a picture.
            if (picture == nullptr) {
                picture = engine::Node::create();
            }
            break;
    }
    picture->setPosition(0, 0);
    // The holder is scaled, which leaves any scale of the picture's own alone. With a box of 50
    // and a cell of 40, the scale would be 0.8 * 50 / 40 = 1.
    holder->setScale(scale);
    holder->addChild(picture);
    return holder;
}

engine::Node* WorkshopPalette::treasureMark(int treasure, float scale) {
    // Numbers out of range take the nearest treasure: -1 shows 0 and 9 shows 7.
    return still(static_cast<tagAnimType>(ANIM_TREA_CUP + std::clamp(treasure, 0, 7)), 0, scale);
}
