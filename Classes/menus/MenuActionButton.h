#pragma once

#include "world/ButtonGuiBase.h"

#include <functional>
#include <string>

// A small picture button of the menus that does what it is given, with the press pulse: the main
// menu's settings button and the controls of the settings panel.
class MenuActionButton : public ButtonGuiBase {
  public:
    // At (x, y) of the 480 x 320 layout in its parent, centred there.
    static MenuActionButton* create(float x, float y, const std::string& picture,
                                    std::function<void()> action) {
        return engine::autoreleased(new MenuActionButton(x, y, picture, std::move(action)));
    }

    void actionGo() override;
    std::string getDescription() const override { return "MenuActionButton"; }

  protected:
    MenuActionButton(float x, float y, const std::string& picture, std::function<void()> onPress)
        : ButtonGuiBase(x, y, picture), action(std::move(onPress)) {}

  private:
    std::function<void()> action;
};
