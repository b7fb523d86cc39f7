#pragma once

#include "engine/Color.h"
#include "engine/Node.h"

// A rounded plate with a dark rim, the ground of the workshop's buttons, fields and panels: drawn at
// its content size (lower left corner at the origin), so it is crisp in every screen class.
class WorkshopPlate : public engine::Node {
  public:
    static WorkshopPlate* create(const engine::Size& size, engine::Color4F fill);

    void setFill(engine::Color4F colour) { fill = colour; }
    // A frame drawn round the plate in a colour of its own (alpha 0: none), to mark a choice.
    void setHighlight(engine::Color4F colour) { highlight = colour; }

    void draw(engine::Renderer& renderer, const engine::AffineTransform& transform, int opacity) override;
    std::string getDescription() const override { return "WorkshopPlate"; }

  private:
    WorkshopPlate() = default;

    engine::Color4F fill{1, 1, 1, 1};
    engine::Color4F highlight{0, 0, 0, 0};
};
