#pragma once

#include "menus/ButtonMenuBase.h"

#include <string>

// Opens the treasure screen.
class TreasureButton : public ButtonMenuBase {
  public:
    static TreasureButton* create(float y) { return engine::autoreleased(new TreasureButton(y)); }

    void actionGo() override;
    std::string getDescription() const override { return "TreasureButton"; }

  protected:
    explicit TreasureButton(float y);
};
