#pragma once

#include "world/ButtonGuiBase.h"

namespace engine {
class Label;
}

// A button with a caption centred on its picture.
class ButtonTextBase : public ButtonGuiBase {
  public:
    ButtonTextBase(float x, float y, const std::string& pictureName, const std::string& text, int fontSize);

    std::string getDescription() const override { return "ButtonTextBase"; }

    engine::Label* label = nullptr;
};
