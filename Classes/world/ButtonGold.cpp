/*
 * Supplies the column count as the other tool's count for ButtonTool::setCount.
 */
#include "world/ButtonGold.h"

#include "world/GuiAll.h"

ButtonGold::ButtonGold() : ButtonTool(-35, ITEM_GOLD, "button_gold") {}

int ButtonGold::otherCount() const {
    return GuiAll::getInstance()->getNumColumn();
}
