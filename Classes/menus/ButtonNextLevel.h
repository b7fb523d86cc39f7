#pragma once

#include "menus/ButtonMenuBase.h"

#include <string>

class LevelSelectLayer;

// "Next" on the level map, beside its "Menu" button: starts the first open level that still has
// fewer than three stars (a goal level counts as done once its treasure is found). With nothing left
// to do it stands greyed out and a touch does nothing.
class ButtonNextLevel : public ButtonMenuBase {
  public:
    // Not owned: the map holds this button and its "Menu" button, which it stands to the right of.
    static ButtonNextLevel* create(LevelSelectLayer* map, engine::Node* menuButton) {
        return engine::autoreleased(new ButtonNextLevel(map, menuButton));
    }

    void actionGo() override;
    // Its place and its state, from the map as it is whenever it is shown.
    void onEnter() override;
    engine::Cursor onHover(engine::Touch* pointer) override;
    bool isEnabled() const { return enabled; }
    std::string getDescription() const override { return "ButtonNextLevel"; }

    // Design units between the two buttons.
    static constexpr float kGap = 8;

  protected:
    ButtonNextLevel(LevelSelectLayer* map, engine::Node* menuButton);

  private:
    void refresh();

    LevelSelectLayer* map;
    engine::Node* menuButton;
    bool enabled = true;
};
