#pragma once

#include "world/ButtonGuiBase.h"

// Switches the logical step between 1/60 s and 1/30 s; the choice lasts from level to level. It
// works only while everything stands (the wait phase), and plainly shows when it does not.
class ButtonSpeed : public ButtonGuiBase {
  public:
    static ButtonSpeed* create() { return engine::autoreleased(new ButtonSpeed()); }

    void actionGo() override;
    void onEnter() override;
    // Looks inactive whenever a press would do nothing (outside the wait phase), and active again
    // the frame the wait phase begins.
    void update(float dt) override;
    engine::Cursor onHover(engine::Touch* pointer) override;
    bool looksUsable() const { return usable; }

    std::string getDescription() const override { return "ButtonSpeed"; }

    bool normalSpeed = true;

  private:
    void showUsable(bool on);
    bool usable = true;

  protected:
    ButtonSpeed();
};
