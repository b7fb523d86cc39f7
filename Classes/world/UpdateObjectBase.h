#pragma once

class ActiveObjectBase;

// The exchangeable per-tick behaviour of a flying object. Not a node; the object owns it.
class UpdateObjectBase {
  public:
    explicit UpdateObjectBase(ActiveObjectBase* ownerObject) : owner(ownerObject) {}
    virtual ~UpdateObjectBase() = default;
    UpdateObjectBase(const UpdateObjectBase&) = delete;
    UpdateObjectBase& operator=(const UpdateObjectBase&) = delete;

    virtual void update(float dt);

    ActiveObjectBase* owner;
};
