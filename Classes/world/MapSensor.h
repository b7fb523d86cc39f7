#pragma once

#include "base/tagItemType.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "engine/TargetedTouchDelegate.h"

class HintView;
class ItemAdd;

// Takes the touches on the map while the player builds his plan (the wait phase), shows the preview
// under the finger and places or takes back a unit when the finger is lifted. It sits at the map's
// origin, so its coordinates are the map's; the HUD's buttons see every touch before it. Without a
// mouse, a cell cursor moved by the arrow keys or a controller does the same: the preview shows on
// its cell, and a key places or takes back there. Whichever the player used last, the pointer or
// the cursor, owns the preview.
class MapSensor : public engine::Sprite, public engine::TargetedTouchDelegate {
  public:
    static MapSensor* getInstance();
    static void destroyInstance();
    static engine::RefPtr<MapSensor> _MapSensor;

    void setActiveItem(tagItemType tool);
    void initItemAdd();
    // The next graded hint, in the wait phase only (the H key).
    void showNextHint();
    // The cell cursor, in the wait phase only. The first move shows it where it is (where it was
    // last, or the middle of the map); later ones move it one cell, no further than the grid's edge.
    void moveCursor(int dx, int dy);
    // Places the tool on the cursor's cell, or takes the player's unit there back, as a tap there
    // would; shows the cursor first if it is hidden.
    void placeAtCursor();
    bool isCursorShown() const;
    // A new level: the cursor goes back to the middle of the map, hidden until a key moves it.
    void resetCursor();
    int cursorColumn() const { return cursorCell[0]; }
    int cursorRow() const { return cursorCell[1]; }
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

    engine::RefPtr<ItemAdd> itemAdd;
    // Under the finger's preview; the child list holds it.
    HintView* hintView = nullptr;
    // Over the preview on the cursor's cell; the child list holds it.
    engine::Node* cursor = nullptr;
    engine::Vec2 touchOffset;
    // The part of touchOffset that lifts a finger's target above the fingertip, in pixels.
    static constexpr float kFingerLift = 27.2f;

  private:
    // Who the preview is on show for.
    enum class Preview { None, Finger, Pointer, Cursor };

    MapSensor();
    ~MapSensor() override;
    engine::Vec2 touchPoint(engine::Touch* touch);
    void hideHoverPreview();
    void showPreview(Preview owner, const engine::Vec2& at);
    void hidePreview();
    // Placing or taking back on the cell under p; the hint goes when the plan changed.
    void placeAt(const engine::Vec2& p);
    // Once a frame: the cursor shows while the player plans with it, and goes while a run is on.
    void followPhase(float dt);
    void showCursor();
    engine::Vec2 cursorPoint() const;

    Preview preview = Preview::None;
    // The player moved the cursor last (rather than the mouse or a finger).
    bool cursorActive = false;
    int cursorCell[2] = {0, 0};
    // Where the hovering mouse was last seen; a pointer that stands still does not take the preview
    // back from the cursor.
    engine::Vec2 lastPointer{-1e9f, -1e9f};
};
