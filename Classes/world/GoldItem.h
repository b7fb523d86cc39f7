#pragma once

#include "world/TextureItem.h"

// Gold lures every pirate that sees it; the first to arrive takes it, friend or foe.
class GoldItem : public TextureItem {
  public:
    GoldItem(bool deletable, int x, int y);

    void activate(EntityBase* entity) override;
    void restart() override;
    void deleteItem() override;
    void updateZOrder() override { setDepthZOrder(); }
    std::string getDescription() const override { return "GoldItem"; }
};
