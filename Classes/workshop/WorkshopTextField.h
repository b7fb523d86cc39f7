#pragma once

#include "engine/KeypadDelegate.h"
#include "engine/Node.h"
#include "engine/TargetedTouchDelegate.h"

#include <functional>
#include <string>

namespace engine {
class Label;
}
class WorkshopPlate;

// A line of text the player types: a title, a file's path. Touching it (or focus()) makes it take the
// keyboard: typing goes in, Backspace takes the last character out, Return hands the text over and
// Escape gives up; while it has the keyboard no other key of the screen acts.
class WorkshopTextField : public engine::Node,
                          public engine::TargetedTouchDelegate,
                          public engine::KeypadDelegate {
  public:
    // Size in design units; `longest` is the most bytes it takes.
    static WorkshopTextField* create(float width, float height, std::size_t longest);

    void setText(const std::string& text);
    const std::string& getText() const { return text; }
    // What the field says while it is empty and has not the keyboard.
    void setPrompt(const std::string& prompt);
    std::function<void(const std::string&)> onDone;
    std::function<void()> onCancel;

    void focus();
    void blur();
    bool isFocused() const { return focused; }

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch) override;
    engine::Cursor onHover(engine::Touch* pointer) override;
    void keyBackClicked() override;
    void keyPressed(const engine::KeyPress& key) override;
    void textEntered(const std::string& typed) override;
    std::string getDescription() const override { return "WorkshopTextField"; }

  private:
    WorkshopTextField() = default;
    bool contains(engine::Touch* touch) const;
    void show();

    WorkshopPlate* plate = nullptr;
    engine::Label* label = nullptr;
    std::string text;
    std::string prompt;
    std::size_t longest = 0;
    bool focused = false;
};
