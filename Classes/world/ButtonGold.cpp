#include "ButtonGold.h"

#include "GameManager.h"
#include "Global.h"
#include "GuiAll.h"
#include "MapSensor.h"
#include "engine/Label.h"

ButtonGold::ButtonGold() : ButtonTextBase(31, -35, "button_gold", "0", 25) {
    label->setPosition(label->getPositionX() + Global::correctW(14), label->getPositionY());
}

void ButtonGold::actionGo() {
    if (!GameManager::getInstance()->stateGoldAndColumnWait || num <= 0) {
        return;
    }
    MapSensor::getInstance()->setActiveItem(ITEM_GOLD);
    scaleAnim();
}

void ButtonGold::setNum(int n) {
    const bool wasZero = num == 0;
    num = n;
    label->setString(Global::Format("%d", num));
    if (num == 0) {
        MapSensor::getInstance()->initItemAdd();
    }
    if (wasZero && num >= 1) {
        // Gold is back in hand: with columns left the tool stays; with none it is the only tool.
        if (GuiAll::getInstance()->getNumColumn() != 0) {
            setNormal();
        } else {
            actionGo();
        }
    }
}

void ButtonGold::setActive() {
    updateTexture("button_gold_Active");
}

void ButtonGold::setNo() {
    updateTexture("button_gold_No");
}

void ButtonGold::setNormal() {
    updateTexture("button_gold");
}
