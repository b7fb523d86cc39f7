#pragma once

#include "engine/Layer.h"

#include <string>

// The main menu proper: the title and the play, treasure, sound and exit buttons.
class ButtonsLayer : public engine::Layer {
  public:
    static ButtonsLayer* create() { return engine::autoreleased(new ButtonsLayer()); }

    // Back on the main menu is the way out, through the rating prompt.
    void keyBackClicked() override;
    std::string getDescription() const override { return "ButtonsLayer"; }

  protected:
    ButtonsLayer();
};
