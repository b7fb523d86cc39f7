#pragma once

#include "engine/Vec2.h"

#include <vector>

namespace engine {

class ScrollDelegate;

// Tells every registered delegate about a turn of the mouse wheel, in the order they registered.
class ScrollDispatcher {
  public:
    void addDelegate(ScrollDelegate* delegate);
    void removeDelegate(ScrollDelegate* delegate);
    void dispatch(float steps, const Vec2& location);
    std::size_t delegateCount() const;

  private:
    struct Entry {
        ScrollDelegate* delegate;
        bool removed;
    };
    std::vector<Entry> entries_;
    int dispatching_ = 0;
};

}  // namespace engine
