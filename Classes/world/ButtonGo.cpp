#include "world/ButtonGo.h"

#include "world/GuiAll.h"
#include "world/WorldListener.h"

ButtonGo::ButtonGo() : ButtonTextBase(31, -161, "button_go", "GO", 26) {}

void ButtonGo::actionGo() {
    WorldListener* game = WorldListener::get();
    if (game == nullptr || !(game->isPlacing() || game->isGoing()) || !GuiAll::getInstance()->goEnabled) {
        return;
    }
    game->goDown();
    scaleAnim();
}
