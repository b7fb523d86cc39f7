#pragma once

#include "world/BaseCell.h"

// Open ground: everybody walks on it and items may be placed on it.
class OpenCell : public BaseCell {
  public:
    OpenCell() { type = CELL_OPEN; }
    bool isGo(EntityBase* entity) override;
    bool isCloseCell() override;
};
