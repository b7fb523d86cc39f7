#pragma once

#include "menus/ButtonMenuBase.h"

#include <string>

namespace engine {
class Layer;
}

// The "Menu" button in the lower left corner of a full-screen menu layer: does what the Back key does
// there, which closes that layer and brings back the main menu (or, after a goal's reveal, goes on to
// the level map).
class ButtonMenuTrea : public ButtonMenuBase {
  public:
    static ButtonMenuTrea* create(int x, int y, engine::Layer* owner) {
        return engine::autoreleased(new ButtonMenuTrea(x, y, owner));
    }

    void actionGo() override;
    std::string getDescription() const override { return "ButtonMenuTrea"; }

    // Not owned: the owner holds this button.
    engine::Layer* owner;

  protected:
    ButtonMenuTrea(int x, int y, engine::Layer* owner);
};
