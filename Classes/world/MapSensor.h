#pragma once

#include "base/tagItemType.h"
#include "engine/Sprite.h"
#include "engine/TargetedTouchDelegate.h"

class HintView;
class ItemAdd;

// Takes the touches on the map while the player builds his plan (the wait phase), shows the preview
// under the finger and places or takes back a unit when the finger is lifted. It sits at the map's
// origin, so its coordinates are the map's; the HUD's buttons see every touch before it.
class MapSensor : public engine::Sprite, public engine::TargetedTouchDelegate {
  public:
    static MapSensor* getInstance();
    static void destroyInstance();
    static MapSensor* _MapSensor;

    void setActiveItem(tagItemType tool);
    void initItemAdd();
    // The next graded hint, in the wait phase only (the H key).
    void showNextHint();
    // The row line a touch at (x, y) of the game area aims at: the first cell of its column, from the
    // touched one upwards, that can take a unit or holds one the player may take back.
    float correctY(float x, float y);

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
    // The mouse over the map with no button down shows, in the wait phase, what a click would do on
    // the cell under the pointer; off the map, or outside the wait phase, nothing.
    engine::Cursor onHover(engine::Touch* pointer) override;
    void onHoverEnded() override;

    std::string getDescription() const override { return "MapSensor"; }

    ItemAdd* itemAdd = nullptr;
    // Under the finger's preview; the child list holds it.
    HintView* hintView = nullptr;
    engine::Vec2 touchOffset;
    // The part of touchOffset that lifts a finger's target above the fingertip, in pixels.
    static constexpr float kFingerLift = 27.2f;

  private:
    MapSensor();
    ~MapSensor() override;
    engine::Vec2 touchPoint(engine::Touch* touch);
    void hideHoverPreview();

    // The preview is on show for the hovering mouse, not for a touch.
    bool hoverPreview = false;
};
