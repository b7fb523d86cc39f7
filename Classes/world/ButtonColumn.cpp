#include "ButtonColumn.h"

#include "GameManager.h"
#include "Global.h"
#include "GuiAll.h"
#include "MapSensor.h"
#include "engine/Label.h"

ButtonColumn::ButtonColumn() : ButtonTextBase(31, -99, "button_column", "0", 25) {
    label->setPosition(label->getPositionX() + Global::correctW(14), label->getPositionY());
}

void ButtonColumn::actionGo() {
    if (!GameManager::getInstance()->stateGoldAndColumnWait || numColumn <= 0) {
        return;
    }
    MapSensor::getInstance()->setActiveItem(ITEM_COLUMN);
    scaleAnim();
}

void ButtonColumn::setNumColumn(int n) {
    const bool wasZero = numColumn == 0;
    numColumn = n;
    label->setString(Global::Format("%d", numColumn));
    if (numColumn == 0) {
        MapSensor::getInstance()->initItemAdd();
    }
    if (wasZero && numColumn >= 1) {
        // A column is back in hand: with gold left the tool stays; with none it is the only tool.
        if (GuiAll::getInstance()->getNumGold() != 0) {
            setNormal();
        } else {
            actionGo();
        }
    }
}

void ButtonColumn::setActive() {
    updateTexture("button_column_Active");
}

void ButtonColumn::setNo() {
    updateTexture("button_column_No");
}

void ButtonColumn::setNormal() {
    updateTexture("button_column");
}
