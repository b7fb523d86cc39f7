#include "menus/ButtonMenuTrea.h"

#include "base/Global.h"
#include "engine/Layer.h"

ButtonMenuTrea::ButtonMenuTrea(int x, int y, engine::Layer* ownerLayer)
    : ButtonMenuBase(0, "Menu"), owner(ownerLayer) {
    // Replaces the base's centring: x and y give the lower left corner.
    setPosition(Global::correctW(static_cast<float>(x)), Global::correctH(static_cast<float>(y)));
    setScale(0.6f, 0.8f);
}

void ButtonMenuTrea::actionGo() {
    // The same as the Back key on the layer it stands on: that layer knows where it leads.
    if (owner != nullptr) {
        owner->keyBackClicked();
    }
}
