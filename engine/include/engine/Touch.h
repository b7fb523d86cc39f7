#pragma once

#include "engine/Vec2.h"

namespace engine {

// One finger (or the mouse, id 0). View points are in design units with y down, as a window reports
// them after the design-resolution mapping; locations are in drawing coordinates (y up).
class Touch {
  public:
    Touch(int id, Vec2 viewPoint, bool mouse = false, bool secondary = false)
        : id_(id),
          mouse_(mouse),
          secondary_(secondary),
          start_(viewPoint),
          previous_(viewPoint),
          current_(viewPoint) {}

    int getID() const { return id_; }
    // A mouse pointer rather than a finger: it hides nothing of what it points at.
    bool isMouse() const { return mouse_; }
    // The mouse's other button (the right one): only handlers that ask for it hear of it.
    bool isSecondary() const { return secondary_; }
    Vec2 getLocationInView() const { return current_; }
    Vec2 getPreviousLocationInView() const { return previous_; }
    Vec2 getStartLocationInView() const { return start_; }
    Vec2 getLocation() const;
    Vec2 getPreviousLocation() const;
    Vec2 getStartLocation() const;

    void moveTo(Vec2 viewPoint) {
        previous_ = current_;
        current_ = viewPoint;
    }

  private:
    int id_;
    bool mouse_;
    bool secondary_;
    Vec2 start_, previous_, current_;
};

}  // namespace engine
