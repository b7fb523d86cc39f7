#pragma once

#include <vector>

namespace engine {

class Ref;

// Holds references handed over by Ref::autorelease() and gives them up when drained; the director
// drains it at the end of every frame.
class AutoreleasePool {
  public:
    static AutoreleasePool& getInstance();

    void addObject(Ref* object);
    // Releases every held reference. Objects autoreleased while draining are kept for the next drain.
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }

  private:
    AutoreleasePool() = default;
    std::vector<Ref*> objects_;
};

}  // namespace engine
