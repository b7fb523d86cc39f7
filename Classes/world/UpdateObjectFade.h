#pragma once

#include "world/UpdateObjectBase.h"

// Fades a stopped object out where it stands, then marks it for removal.
class UpdateObjectFade : public UpdateObjectBase {
  public:
    using UpdateObjectBase::UpdateObjectBase;

    void update(float dt) override;
};
