#pragma once

#include "engine/Node.h"
#include "engine/TargetedTouchDelegate.h"

#include <functional>
#include <string>

namespace engine {
class Label;
}
class WorkshopPlate;

// A button of the workshop: a plate with a caption that acts the moment it is touched, as the game's
// menu buttons do, and swallows that touch. A button that is off is greyed and does nothing.
class WorkshopButton : public engine::Node, public engine::TargetedTouchDelegate {
  public:
    // Size and caption height in design units; the lower left corner is its position.
    static WorkshopButton* create(const std::string& caption, float width, float height,
                                  std::function<void()> action);

    void setCaption(const std::string& caption);
    void setOn(bool on);
    bool isOn() const { return on; }
    // Marks the button as the current choice.
    void setChosen(bool chosen);
    // Does what a touch does, when the button is on.
    void press();

    bool contains(engine::Touch* touch) const;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch) override;
    engine::Cursor onHover(engine::Touch* pointer) override;
    std::string getDescription() const override { return "WorkshopButton"; }

  private:
    WorkshopButton() = default;
    void fitCaption();

    WorkshopPlate* plate = nullptr;
    engine::Label* label = nullptr;
    std::function<void()> action;
    bool on = true;
};
