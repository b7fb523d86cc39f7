#pragma once

#include "world/TextureItem.h"

// A key: the player who carries one walks through doors.
class KeyItem : public TextureItem {
  public:
    KeyItem(bool deletable, int x, int y);

    void activate(EntityBase* entity) override;
    void restart() override;
    void updateZOrder() override { setDepthZOrder(); }
    std::string getDescription() const override { return "KeyItem"; }
};
