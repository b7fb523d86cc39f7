/*
 * Passes each draw call on to the trail, adding only this node's own transform and opacity.
 */
#include "game/RunTrailMark.h"

#include "game/RunTrail.h"

RunTrailMark* RunTrailMark::create(RunTrail* trail) {
    return engine::autoreleased(new RunTrailMark(trail));
}

void RunTrailMark::draw(engine::Renderer& renderer, const engine::AffineTransform& transform, int opacity) {
    trail->drawMark(renderer, transform, opacity);
}
