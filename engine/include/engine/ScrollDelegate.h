#pragma once

#include "engine/Vec2.h"

namespace engine {

// The mouse wheel (desktop only). Positive steps roll away from the user.
class ScrollDelegate {
  public:
    virtual ~ScrollDelegate() = default;
    // `location` is in drawing coordinates (y up), where the pointer was.
    virtual void onScroll(float steps, const Vec2& location) = 0;
};

}  // namespace engine
