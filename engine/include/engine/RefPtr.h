#pragma once

#include "engine/Ref.h"

#include <cstddef>
#include <type_traits>
#include <utility>

namespace engine {

// A reference that counts itself: the handle holds one reference of its own to the object it points
// at, from the moment it is given the object until it lets go (reset, another object, or its end).
//
// Made from a pointer, a handle always takes a reference of its own, and that is the only way in.
// It is right for every object there is: what create() returns is autoreleased, so the pool gives up
// the creation reference after the frame and the handle is then the one owner; a child of a node or
// a member of a list is shared. No handle takes over a reference it did not take itself, so none can
// give back one it does not have. Copying a handle takes one more reference; moving passes it on.
//
// Letting go clears the handle before the object hears of it: what the release destroys finds the
// handle empty (or pointing at its new object), never at the dying one.
template <class T>
class RefPtr {
  public:
    constexpr RefPtr() noexcept = default;
    constexpr RefPtr(std::nullptr_t) noexcept {}
    // Not explicit: keeping what create() returns reads as the assignment it is.
    RefPtr(T* object) noexcept : object_(object) {
        if (object_ != nullptr) {
            object_->retain();
        }
    }
    RefPtr(const RefPtr& other) noexcept : RefPtr(other.object_) {}
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> RefPtr(const RefPtr<U>& other)
    noexcept : RefPtr(other.get()) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> RefPtr(RefPtr<U>&& other)
    noexcept : object_(other.handOn()) {}
    ~RefPtr() { reset(); }

    // Takes the new reference before giving back the old one, so a handle given the object it holds,
    // or an object the old one alone keeps alive, stays valid.
    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }

    void reset() noexcept {
        if (T* held = std::exchange(object_, nullptr)) {
            held->release();
        }
    }

    T* get() const noexcept { return object_; }
    T* operator->() const noexcept { return object_; }
    T& operator*() const noexcept { return *object_; }
    explicit operator bool() const noexcept { return object_ != nullptr; }

    friend bool operator==(const RefPtr& a, const RefPtr& b) noexcept { return a.object_ == b.object_; }
    // Against a plain pointer without making a handle of it: the pointer may be to an object that is gone.
    friend bool operator==(const RefPtr& a, const T* b) noexcept { return a.object_ == b; }
    friend bool operator==(const RefPtr& a, std::nullptr_t) noexcept { return a.object_ == nullptr; }

  private:
    template <class U>
    friend class RefPtr;

    // Gives the reference to another handle.
    T* handOn() noexcept { return std::exchange(object_, nullptr); }

    T* object_ = nullptr;
};

}  // namespace engine
