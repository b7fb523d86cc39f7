#pragma once

namespace engine {

// Gives back the reference a single instance keeps of itself. The pointer is cleared first: what the
// release destroys must find no instance to ask for.
template <class T>
void releaseInstance(T*& instance) {
    T* held = instance;
    instance = nullptr;
    if (held != nullptr) {
        held->release();
    }
}

}  // namespace engine
