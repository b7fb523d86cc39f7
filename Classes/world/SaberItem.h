#pragma once

#include "world/TextureItem.h"

// A saber: its bearer beats skeletons and enemy pirates.
class SaberItem : public TextureItem {
  public:
    SaberItem(bool deletable, int x, int y);

    void activate(EntityBase* entity) override;
    void restart() override;
    void updateZOrder() override { setDepthZOrder(); }
    std::string getDescription() const override { return "SaberItem"; }
};
