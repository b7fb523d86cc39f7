#pragma once

#include <vector>

namespace engine {

class KeypadDelegate;

// Tells every registered delegate about the Back key, in the order they registered.
class KeypadDispatcher {
  public:
    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    void dispatchBack();
    std::size_t delegateCount() const;

  private:
    struct Entry {
        KeypadDelegate* delegate;
        bool removed;
    };
    std::vector<Entry> entries_;
    int dispatching_ = 0;
};

}  // namespace engine
