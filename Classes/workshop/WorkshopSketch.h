#pragma once

#include "engine/Node.h"
#include "levelsource/LevelSource.h"

// A small picture of a level for the workshop's list: its ground in sand and sea, each object a dot
// in a colour of its kind, the start cell and the exits marked. Drawn at its content size.
class WorkshopSketch : public engine::Node {
  public:
    static WorkshopSketch* create(const levels::LevelSource& level, const engine::Size& size);

    void draw(engine::Renderer& renderer, const engine::AffineTransform& transform, int opacity) override;
    std::string getDescription() const override { return "WorkshopSketch"; }

  private:
    WorkshopSketch() = default;
    levels::LevelSource level;
};
