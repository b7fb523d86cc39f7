#include "menus/ButtonExitGame.h"

#include "menus/MainMenuPirate.h"

ButtonExitGame::ButtonExitGame() : ButtonGuiBase(450, 290, "ButtonExit") {}

void ButtonExitGame::actionGo() {
    // Taking the button layer away takes this button with it; the touch dispatcher holds the button
    // until this call returns.
    engine::Node* layer = getParent();
    if (layer != nullptr && layer->getParent() != nullptr) {
        layer->getParent()->removeChild(layer, true);
    }
    // The rating prompt ends the game, at once when there is nothing to ask.
    MainMenuPirate::addRateIt();
}
