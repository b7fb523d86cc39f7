#pragma once

#include "world/AnimItem.h"

// Fires every totem of its group when a pirate arrives.
class TotemButton : public AnimItem {
  public:
    TotemButton(bool deletable, int index, int x, int y);

    void activate(EntityBase* entity) override;
    void updateZOrder() override { setFlatZOrder(); }
    std::string getDescription() const override { return "TotemButton"; }

    int index;
};
