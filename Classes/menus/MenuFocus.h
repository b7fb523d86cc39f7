#pragma once

#include "engine/Layer.h"
#include "engine/Rect.h"

#include <functional>
#include <string>
#include <vector>

class ButtonGuiBase;
class ButtonMenuBase;
namespace engine {
class Sprite;
}

// The keyboard's and the controller's way through a menu: one of its controls has the focus, shown by
// four corners round it. The arrows move the focus to the nearest control that way, Tab and Shift+Tab
// to the next and the one before in the order they were added, and the press key presses it. A
// control may take Left and Right for itself (a volume). The focus shows from the first key that
// moves it, on the first control; the press key presses the control in focus even before. The
// controls are the menu layer's own, beside the focus in it, which keeps plain pointers to them.
class MenuFocus : public engine::Layer {
  public:
    static MenuFocus* create() { return engine::autoreleased(new MenuFocus()); }

    struct Control {
        engine::Node* node;
        std::function<void()> press;
        // -1 or 1 for Left or Right; true when the control took it.
        std::function<bool(int)> adjust;
        // Whether it can have the focus now (a closed level cannot); none: always.
        std::function<bool()> available;
    };
    void add(ButtonMenuBase* button);
    void add(ButtonGuiBase* button);
    void add(engine::Node* node, std::function<void()> press, std::function<bool(int)> adjust = {},
             std::function<bool()> available = {});
    // Heard whenever a key moves the focus, with the control it went to (the level map brings the
    // level into view).
    std::function<void(engine::Node*)> onFocus;

    void keyPressed(const engine::KeyPress& key) override;
    void onEnter() override;
    // Where a key takes the focus: the index of the control, or -1.
    int focused() const { return current; }
    bool isShown() const { return shown; }
    engine::Node* focusedNode() const;
    // Shows the focus on a control.
    void focus(int index);
    // Where the focus will show: on the control of that node, hidden until a key shows it.
    void select(const engine::Node* node);

    std::string getDescription() const override { return "MenuFocus"; }

  protected:
    MenuFocus();

  private:
    // The control's box in this layer's coordinates.
    engine::Rect boxOf(const engine::Node* node) const;
    // The control nearest the focus towards (dx, dy), or -1 when there is none that way.
    int nearest(int dx, int dy) const;
    bool canFocus(std::size_t index) const;
    void placeCorners();
    void update(float dt) override;

    std::vector<Control> controls;
    int current = 0;
    bool shown = false;
    // Top left, top right, bottom left, bottom right; held by the child list.
    engine::Sprite* corners[4] = {};
};
