#pragma once

#include "levelsource/LevelSource.h"

// What the workshop's palette holds: every element a level source has, and the eraser.
enum class WorkshopTool {
    OpenGround,
    ClosedGround,
    Start,
    Door,
    Goal,
    Key,
    Saber,
    Gold,
    Column,
    Hole,
    Skeleton,
    Enemy,
    Gate,
    GateButton,
    Totem,
    TotemButton,
    Arrow,
    Erase,
};

// A tool and the variant of its element that a placement makes: heading, group, raised or lowered,
// treasure, turn. Each kind reads only what it has.
struct WorkshopChoice {
    // What a cycle changes: the heading (or a corner door's side), the group (or a goal's treasure),
    // or the other half of the element (a gate raised or lowered, an arrow cell's turn).
    enum class Variant { Heading, Group, Flip };

    WorkshopTool tool = WorkshopTool::OpenGround;
    levels::Direction direction = levels::Direction::Right;
    int group = 1;
    bool raised = true;
    int treasure = 0;
    bool turnLeft = false;

    // The choice with one variant moved by `step` (1 or -1); unchanged when the kind has none of it.
    WorkshopChoice cycled(Variant variant, int step) const;
    // Whether the kind has anything that `variant` changes.
    bool varies(Variant variant) const;
    // The kind of object the tool places, for the tools that place one.
    bool placesObject(levels::ObjectKind& kind) const;
    // The object the tool makes on a cell (x from the left, y from the bottom).
    levels::LevelObject objectAt(int x, int y) const;
    // The choice that makes `object` (its tool and variants).
    static WorkshopChoice of(const levels::LevelObject& object);
    // "enemy heading left", "gate of group 2, raised": what the palette's entry says it places.
    std::string describe() const;
    static const char* nameOf(WorkshopTool tool);
};
