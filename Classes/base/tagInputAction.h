#pragma once

// What a key or a controller button can mean; KeyBindings says which keys mean which. One key may
// mean several actions where they never meet: the arrows move the map's cursor while the player
// plans and step a paused run, and the same names serve the menus.
enum tagInputAction {
    ACTION_GO = 0,
    ACTION_GOLD,
    ACTION_COLUMN,
    ACTION_SPEED,
    ACTION_MAP,
    ACTION_HINT,
    ACTION_PLACE,
    ACTION_PAUSE,
    ACTION_STEP_BACK,
    ACTION_STEP_ON,
    ACTION_LEFT,
    ACTION_RIGHT,
    ACTION_UP,
    ACTION_DOWN,
    ACTION_PRESS,
    ACTION_FOCUS_NEXT,
    ACTION_FOCUS_PREVIOUS,
    ACTION_NEXT,
    ACTION_BACK,
    ACTION_FULLSCREEN,
    ACTION_QUIT,
    ACTION_COUNT
};
