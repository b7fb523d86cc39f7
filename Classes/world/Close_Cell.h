#pragma once

#include "world/BaseCell.h"

// Closed ground (rock, sea): nobody walks on it and nothing is placed on it.
class Close_Cell : public BaseCell {
  public:
    Close_Cell() { type = CELL_CLOSE; }
    bool isGo(EntityBase* entity) override;
    bool isCloseCell() override;
};
