#include "menus/MenuActionButton.h"

void MenuActionButton::actionGo() {
    scaleAnim();
    // The action may take the button's layer away; the caller holds the button until it returns.
    const std::function<void()> act = action;
    if (act) {
        act();
    }
}
