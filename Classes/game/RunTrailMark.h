#pragma once

#include "engine/Node.h"

class RunTrail;

// The player's end mark of the last run's trail, drawn above the map: the trail itself lies under
// the items, but a cross under a hole or a door would be hidden. It draws what the trail made.
class RunTrailMark : public engine::Node {
  public:
    // The trail is the scene's and outlives the mark.
    static RunTrailMark* create(RunTrail* trail);

    void draw(engine::Renderer& renderer, const engine::AffineTransform& transform, int opacity) override;
    std::string getDescription() const override { return "RunTrailMark"; }

  private:
    explicit RunTrailMark(RunTrail* of) : trail(of) {}
    RunTrail* trail;
};
