#pragma once

#include "menus/ButtonMenuBase.h"

#include <string>

namespace engine {
class Layer;
}

// The "Menu" button in the lower left corner of a full-screen menu layer: closes that layer and
// brings back the main menu.
class ButtonMenuTrea : public ButtonMenuBase {
  public:
    ButtonMenuTrea(int x, int y, engine::Layer* owner);

    void actionGo() override;
    std::string getDescription() const override { return "ButtonMenuTrea"; }

    // Not owned: the owner holds this button.
    engine::Layer* owner;
};
