/*
 * Declares a menu button whose action replaces its own layer with the treasure screen.
 */
#pragma once

#include "menus/ButtonMenuBase.h"

#include <string>

// Opens the treasure screen.
class TreasureButton : public ButtonMenuBase {
  public:
    explicit TreasureButton(float y);

    void actionGo() override;
    std::string getDescription() const override { return "TreasureButton"; }
};
