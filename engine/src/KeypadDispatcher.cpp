#include "engine/KeypadDispatcher.h"

#include "engine/KeypadDelegate.h"

namespace engine {

void KeypadDispatcher::dispatchBack() {
    delegates_.forEach([](KeypadDelegate* d) { d->keyBackClicked(); });
}

}  // namespace engine
