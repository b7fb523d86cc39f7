#pragma once

#include "world/TextureItem.h"

// A saber: its bearer beats skeletons and enemy pirates.
class SaberItem : public TextureItem {
  public:
    static SaberItem* create(bool deletable, int x, int y) {
        return engine::autoreleased(new SaberItem(deletable, x, y));
    }

    void activate(EntityBase* entity) override;
    void restart() override;
    void updateZOrder() override { setDepthZOrder(); }
    std::string getDescription() const override { return "SaberItem"; }

  protected:
    SaberItem(bool deletable, int x, int y);
};
