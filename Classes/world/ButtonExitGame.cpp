#include "ButtonExitGame.h"

#include "engine/Director.h"

ButtonExitGame::ButtonExitGame() : ButtonGuiBase(450, 290, "ButtonExit") {}

void ButtonExitGame::actionGo() {
    // Taking the button layer away takes this button with it: it stays alive until the frame ends.
    retain();
    autorelease();
    engine::Node* layer = getParent();
    if (layer != nullptr && layer->getParent() != nullptr) {
        layer->getParent()->removeChild(layer, true);
    }
    // The rating dialog, which ends the game once answered, comes with the menus; until then the way
    // out ends the game at once.
    engine::Director::getInstance().end();
}
