#pragma once

#include "engine/DelegateList.h"
#include "engine/Vec2.h"

namespace engine {

class ScrollDelegate;

// Tells every registered delegate about a turn of the mouse wheel, in the order they registered.
class ScrollDispatcher {
  public:
    void addDelegate(ScrollDelegate* delegate) { delegates_.add(delegate); }
    void removeDelegate(ScrollDelegate* delegate) { delegates_.remove(delegate); }
    void dispatch(float steps, const Vec2& location);
    std::size_t delegateCount() const { return delegates_.size(); }

  private:
    DelegateList<ScrollDelegate> delegates_;
};

}  // namespace engine
