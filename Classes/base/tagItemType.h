#pragma once

// The kind of a map item; the same values name what the player carries and the placement tool.
enum tagItemType {
    ITEM_KEY = 0,
    ITEM_DOOR = 1,
    ITEM_SABER = 2,
    ITEM_SKELETON = 3,
    ITEM_HOLE = 4,
    ITEM_COLUMN = 5,
    ITEM_GOLD = 6,
    ITEM_GATE = 7,
    ITEM_GATE_BUTTON = 8,
    ITEM_TOTEM = 9,
    ITEM_TOTEM_BUTTON = 10,
    ITEM_NONE = 11
};
