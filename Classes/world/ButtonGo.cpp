#include "world/ButtonGo.h"

#include "world/GuiAll.h"
#include "world/WorldListener.h"

ButtonGo::ButtonGo() : ButtonTextBase(31, -161, "button_go", "GO", 26) {
    // The picture is a white face shared with MAP; each button gives it its own colour.
    setColor(engine::Color3B{60, 191, 69});
}

void ButtonGo::actionGo() {
    WorldListener* game = WorldListener::get();
    if (game == nullptr || !(game->isPlacing() || game->isGoing()) || !GuiAll::getInstance()->goEnabled) {
        return;
    }
    game->goDown();
    scaleAnim();
}
