#pragma once

#include "world/TextureItem.h"

// Gold lures every pirate that sees it; the first to arrive takes it, friend or foe.
class GoldItem : public TextureItem {
  public:
    static GoldItem* create(bool deletable, int x, int y) {
        return engine::autoreleased(new GoldItem(deletable, x, y));
    }

    void activate(EntityBase* entity) override;
    void restart() override;
    void deleteItem() override;
    void updateZOrder() override { setDepthZOrder(); }
    std::string getDescription() const override { return "GoldItem"; }

  protected:
    GoldItem(bool deletable, int x, int y);
};
