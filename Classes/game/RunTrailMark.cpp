/*
 * Forwards its own transform and opacity to the trail's drawMark() and keeps no shapes itself.
 */
#include "game/RunTrailMark.h"

#include "game/RunTrail.h"

RunTrailMark* RunTrailMark::create(RunTrail* trail) {
    auto* mark = new RunTrailMark(trail);
    mark->autorelease();
    return mark;
}

void RunTrailMark::draw(engine::Renderer& renderer, const engine::AffineTransform& transform, int opacity) {
    trail->drawMark(renderer, transform, opacity);
}
