#pragma once

#include "engine/Node.h"

// Half-dark veil over the whole game area, behind a treasure being revealed; fading its opacity lifts
// it.
class RevealShade : public engine::Node {
  public:
    static RevealShade* create();

    void draw(engine::Renderer& renderer, const engine::AffineTransform& transform, int opacity) override;
    std::string getDescription() const override { return "RevealShade"; }

  private:
    RevealShade() = default;
};
