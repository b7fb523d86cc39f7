/*
 * Numbers the animations from 0 to 18 without gaps, the characters and map objects around one
 * unbroken run of treasures from 5 to 12.
 */
#pragma once

// The flip-book animations built at start-up, one prototype each.
enum tagAnimType {
    ANIM_PLAYER = 0,
    ANIM_ENEMY_PIRATE = 1,
    ANIM_COLUMN = 2,
    ANIM_GATE_BUTTON = 3,
    ANIM_GATE = 4,
    ANIM_TREA_CUP = 5,
    ANIM_TREA_CHEST = 6,
    ANIM_TREA_DIAMOND = 7,
    ANIM_TREA_EGG = 8,
    ANIM_TREA_HARP = 9,
    ANIM_TREA_LAMP = 10,
    ANIM_TREA_STAFF = 11,
    ANIM_TREA_CROWN = 12,
    ANIM_STAR = 13,
    ANIM_HOLE = 14,
    ANIM_DOOR = 15,
    ANIM_SKELETON = 16,
    ANIM_TOTEM = 17,
    ANIM_TOTEM_BUTTON = 18
};
