#pragma once

#include "engine/DelegateList.h"

namespace engine {

class KeypadDelegate;

// Tells every registered delegate about the Back key, in the order they registered.
class KeypadDispatcher {
public:
    void addDelegate(KeypadDelegate* delegate) { delegates_.add(delegate); }
    void removeDelegate(KeypadDelegate* delegate) { delegates_.remove(delegate); }
    void dispatchBack();
    std::size_t delegateCount() const { return delegates_.size(); }

private:
    DelegateList<KeypadDelegate> delegates_;
};

}  // namespace engine
