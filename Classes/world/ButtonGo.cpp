#include "world/ButtonGo.h"

#include "game/GameManager.h"
#include "world/GuiAll.h"

ButtonGo::ButtonGo() : ButtonTextBase(31, -161, "button_go", "GO", 26) {}

void ButtonGo::actionGo() {
    GameManager* game = GameManager::getInstance();
    if (!(game->stateGoldAndColumnWait || game->stateGo) || !GuiAll::getInstance()->goEnabled) {
        return;
    }
    game->goDown();
    scaleAnim();
}
