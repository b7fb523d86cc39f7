/*
 * Supplies the gold count as the other tool's count for ButtonTool::setCount.
 */
#include "world/ButtonColumn.h"

#include "world/GuiAll.h"

ButtonColumn::ButtonColumn() : ButtonTool(-99, ITEM_COLUMN, "button_column") {}

int ButtonColumn::otherCount() const {
    return GuiAll::getInstance()->getNumGold();
}
