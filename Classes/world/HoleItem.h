#pragma once

#include "world/AnimItem.h"

// Swallows whoever arrives on it.
class HoleItem : public AnimItem {
  public:
    static HoleItem* create(bool deletable, int x, int y) {
        return engine::autoreleased(new HoleItem(deletable, x, y));
    }

    void activate(EntityBase* entity) override;
    void restart() override;
    void updateZOrder() override { setFlatZOrder(); }
    std::string getDescription() const override { return "HoleItem"; }

  protected:
    HoleItem(bool deletable, int x, int y);
};
