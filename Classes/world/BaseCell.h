#pragma once

#include "base/tagBaseCellType.h"

class EntityBase;

// One ground cell of the grid. Not a node: the map owns its cells (std::unique_ptr).
class BaseCell {
  public:
    BaseCell() = default;
    virtual ~BaseCell() = default;

    // May this entity stand on the cell.
    virtual bool isGo(EntityBase* entity);
    // Is the cell closed for placing.
    virtual bool isCloseCell();

    tagBaseCellType type = CELL_CLOSE;
};
