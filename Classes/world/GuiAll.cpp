#include "GuiAll.h"

#include "Global.h"

GuiAll* GuiAll::_GuiAll = nullptr;

GuiAll* GuiAll::getInstance() {
    if (_GuiAll == nullptr) {
        // Lives for the whole run: the creation reference is never given back.
        _GuiAll = new GuiAll();
    }
    return _GuiAll;
}

GuiAll::GuiAll() {
    setKeypadEnabled(true);
    setPosition(static_cast<float>(Global::_widthGame) - Global::correctW(64),
                static_cast<float>(Global::_heightGame));
}

// When a counter reaches 0 the placement tool is chosen again here, and the tool buttons follow the
// counters; both come with the buttons.
void GuiAll::setNumGold(int n) {
    numGold = n;
}

void GuiAll::setNumColumn(int n) {
    numColumn = n;
}
