/*
 * Holds what the workshop's player has picked, a tool with its heading, group, treasure and flip
 * state, and converts it to and from level objects. varies() decides which of these a tool uses,
 * and cycled() relies on it to return a changed copy, leaving the original as it was. objectAt()
 * and of() are the two directions of the conversion and share the table kPlaced, while nameOf()
 * and describe() put the choice into words.
 */
#include "workshop/WorkshopChoice.h"

#include "base/GroupMarks.h"
#include "levelsource/LevelSourceWriter.h"

namespace {

using levels::Direction;
using levels::ObjectKind;

constexpr int kTreasures = 8;

// In C++ the remainder keeps the sign of the value, hence the second round: wrap(-1, 8) goes from
// -1 to 7, and wrap(8, 8) gives 0. `count` must be above zero.
int wrap(int value, int count) {
    return ((value % count) + count) % count;
}

// The codes start at 1, so they are shifted to 0 to 3 for the wrap and back again: up (1) with
// step -1 becomes -1, wraps to 3 and ends as 4, left.
Direction turned(Direction d, int step) {
    // Up, right, down, left: the codes run clockwise from 1.
    return static_cast<Direction>(wrap(static_cast<int>(d) - 1 + step, 4) + 1);
}

struct ToolKind {
    WorkshopTool tool;
    ObjectKind kind;
};
// Read both ways, from tool to kind and from kind to tool, so each tool and each kind may stand
// here only once. The two grounds and the eraser have no entry, which is how placesObject() tells
// that they place nothing.
constexpr ToolKind kPlaced[] = {
    {WorkshopTool::Start, ObjectKind::Start},       {WorkshopTool::Door, ObjectKind::Door},
    {WorkshopTool::Goal, ObjectKind::Goal},         {WorkshopTool::Key, ObjectKind::Key},
    {WorkshopTool::Saber, ObjectKind::Saber},       {WorkshopTool::Gold, ObjectKind::Gold},
    {WorkshopTool::Column, ObjectKind::Column},     {WorkshopTool::Hole, ObjectKind::Hole},
    {WorkshopTool::Skeleton, ObjectKind::Skeleton}, {WorkshopTool::Enemy, ObjectKind::Enemy},
    {WorkshopTool::Gate, ObjectKind::Gate},         {WorkshopTool::GateButton, ObjectKind::GateButton},
    {WorkshopTool::Totem, ObjectKind::Totem},       {WorkshopTool::TotemButton, ObjectKind::TotemButton},
    {WorkshopTool::Arrow, ObjectKind::Arrow},
};

}  // namespace

// A tool can vary in two ways: a totem has a heading and a group, a gate a group and a flip, an
// arrow a heading and a flip. For the goal, Group means its treasure.
bool WorkshopChoice::varies(Variant variant) const {
    switch (variant) {
        case Variant::Heading:
            return tool == WorkshopTool::Enemy || tool == WorkshopTool::Totem ||
                   tool == WorkshopTool::Arrow || tool == WorkshopTool::Door;
        case Variant::Group:
            return tool == WorkshopTool::Gate || tool == WorkshopTool::GateButton ||
                   tool == WorkshopTool::Totem || tool == WorkshopTool::TotemButton ||
                   tool == WorkshopTool::Goal;
        case Variant::Flip:
            return tool == WorkshopTool::Gate || tool == WorkshopTool::Arrow;
    }
    return false;
}

WorkshopChoice WorkshopChoice::cycled(Variant variant, int step) const {
    WorkshopChoice out = *this;
    if (!varies(variant)) {
        return out;
    }
    switch (variant) {
        case Variant::Heading:
            out.direction = turned(direction, step);
            break;
        case Variant::Group:
            if (tool == WorkshopTool::Goal) {
                // Treasures count from 0, unlike groups: one step on from 7 leads to 0.
                out.treasure = wrap(treasure + step, kTreasures);
            } else {
                // Groups 1 to 6 have their pictures and marks.
                out.group = wrap(group - 1 + step, GroupMarks::count) + 1;
            }
            break;
        case Variant::Flip:
            // A flip has two states, so `step` plays no part. Each line changes its flag only for
            // its own tool and keeps the other tool's setting.
            out.raised = tool == WorkshopTool::Gate ? !raised : raised;
            out.turnLeft = tool == WorkshopTool::Arrow ? !turnLeft : turnLeft;
            break;
    }
    return out;
}

bool WorkshopChoice::placesObject(ObjectKind& kind) const {
    for (const ToolKind& t : kPlaced) {
        if (t.tool == tool) {
            kind = t.kind;
            return true;
        }
    }
    return false;
}

levels::LevelObject WorkshopChoice::objectAt(int x, int y) const {
    levels::LevelObject o;
    // The result is not looked at: for a tool without an entry in kPlaced, o.kind keeps its
    // default.
    placesObject(o.kind);
    o.column = x;
    // y counts upwards from the bottom while rows count down from the top, so y = 0 becomes the
    // last row, kRows - 1.
    o.row = levels::kRows - 1 - y;
    o.direction = direction;
    // A level object has no treasure field of its own here: a goal carries its treasure in
    // `group`, and of() takes it out again the same way.
    o.group = tool == WorkshopTool::Goal ? treasure : group;
    o.raised = raised;
    o.turnLeft = turnLeft;
    return o;
}

// Picks up an object's settings as a choice, so that objectAt() can place its like elsewhere;
// column and row are not taken over. A kind missing from kPlaced leaves the default tool.
WorkshopChoice WorkshopChoice::of(const levels::LevelObject& object) {
    WorkshopChoice c;
    for (const ToolKind& t : kPlaced) {
        if (t.kind == object.kind) {
            c.tool = t.tool;
        }
    }
    c.direction = object.direction;
    if (object.kind == ObjectKind::Goal) {
        c.treasure = object.group;
    } else if (object.group >= 1) {
        // A group below 1 is not copied, so the choice keeps its default group.
        c.group = object.group;
    }
    c.raised = object.raised;
    c.turnLeft = object.turnLeft;
    return c;
}

const char* WorkshopChoice::nameOf(WorkshopTool tool) {
    switch (tool) {
        case WorkshopTool::OpenGround:
            return "sand";
        case WorkshopTool::ClosedGround:
            return "sea and rock";
        case WorkshopTool::Start:
            return "start cell";
        case WorkshopTool::Door:
            return "door";
        case WorkshopTool::Goal:
            return "goal";
        case WorkshopTool::Key:
            return "key";
        case WorkshopTool::Saber:
            return "saber";
        case WorkshopTool::Gold:
            return "gold of the level";
        case WorkshopTool::Column:
            return "column of the level";
        case WorkshopTool::Hole:
            return "hole";
        case WorkshopTool::Skeleton:
            return "skeleton";
        case WorkshopTool::Enemy:
            return "enemy";
        case WorkshopTool::Gate:
            return "gate";
        case WorkshopTool::GateButton:
            return "gate button";
        case WorkshopTool::Totem:
            return "totem";
        case WorkshopTool::TotemButton:
            return "totem button";
        case WorkshopTool::Arrow:
            return "arrow cell";
        case WorkshopTool::Erase:
            return "eraser";
    }
    return "";
}

std::string WorkshopChoice::describe() const {
    const std::string heading = levels::LevelSourceWriter::directionName(direction);
    const std::string name = nameOf(tool);
    switch (tool) {
        case WorkshopTool::Enemy:
            return name + " heading " + heading;
        case WorkshopTool::Gate:
            return "gate of group " + std::to_string(group) + (raised ? ", raised" : ", lowered");
        case WorkshopTool::GateButton:
        case WorkshopTool::TotemButton:
            return name + " of group " + std::to_string(group);
        case WorkshopTool::Totem:
            return "totem of group " + std::to_string(group) + " shooting " + heading;
        case WorkshopTool::Arrow:
            return "arrow cell: heading " + heading + " turns " + (turnLeft ? "left" : "right");
        case WorkshopTool::Goal: {
            static const char* const treasures[kTreasures] = {"cup",  "chest", "diamond", "egg",
                                                              "harp", "lamp",  "staff",   "crown"};
            // of() copies a goal's number unchecked, so it is wrapped before it serves as an
            // index: 9 reads entry 1, the chest.
            return std::string("goal with the ") + treasures[wrap(treasure, kTreasures)];
        }
        default:
            return name;
    }
}
