#pragma once

namespace engine {

// Intrusive reference count shared by every engine object that may sit in a child list or in a
// cache. A new object starts with one reference owned by its creator; autorelease() hands that
// reference to the pool, which gives it up after the current frame.
class Ref {
  public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain();
    // Drops one reference; the object deletes itself when the last one goes.
    void release();
    // Hands one reference to the autorelease pool; returns this for chaining.
    Ref* autorelease();
    int getReferenceCount() const { return referenceCount_; }

  protected:
    Ref() = default;
    virtual ~Ref();

  private:
    int referenceCount_ = 1;
};

// Hands a new object's creation reference to the autorelease pool: the body of every create().
template <class T>
T* autoreleased(T* object) {
    object->autorelease();
    return object;
}

}  // namespace engine
