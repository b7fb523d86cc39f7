#include "engine/ScrollDispatcher.h"

#include "engine/ScrollDelegate.h"

namespace engine {

void ScrollDispatcher::dispatch(float steps, const Vec2& location) {
    delegates_.forEach([&](ScrollDelegate* d) { d->onScroll(steps, location); });
}

}  // namespace engine
