#pragma once

#include "engine/Node.h"

// The first hint: a block of cells tinted and framed, somewhere in which the first unit of the
// solution goes. Its content size is the block, its position the block's lower left corner.
class HintRegion : public engine::Node {
  public:
    static HintRegion* create();

    void draw(engine::Renderer& renderer, const engine::AffineTransform& transform, int opacity) override;
    std::string getDescription() const override { return "HintRegion"; }

  private:
    HintRegion() = default;
};
