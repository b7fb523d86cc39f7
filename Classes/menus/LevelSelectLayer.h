#pragma once

#include "engine/Layer.h"
#include "engine/Vec2.h"

#include <cstdint>
#include <string>
#include <vector>

class ButtonNextLevel;
class LevelOnePreview;
class MenuFocus;
namespace engine {
class Sprite;
class Touch;
}  // namespace engine

// The level map: every level's preview on a grid, panned with one finger and zoomed with two; a
// tap on an open level starts it. Built once for the whole run and shown again where it was left.
class LevelSelectLayer : public engine::Layer {
  public:
    static LevelSelectLayer* create() { return engine::autoreleased(new LevelSelectLayer()); }

    // width and height report the preview picture's size in map units.
    LevelOnePreview* loadOnePreview(int level, bool open, int score, int& width, int& height);
    // Forgets any gesture in progress; `fingers` is the number of fingers still down.
    void restart(int fingers);
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    void onTouchesCancelled(const std::vector<engine::Touch*>& touches) override;
    // The hand over an open preview, where a click starts a level.
    engine::Cursor onHover(engine::Touch* pointer) override;
    // Keeps the centre of the game area over the all-levels box.
    void moveCorrect();
    // One pinch step between two fingers (game-area points).
    void zoomCorrect(engine::Vec2 first, engine::Vec2 second);
    // The pinch rule for a mouse wheel: each notch (positive: in) changes the scale as much as
    // spreading two fingers by kWheelNotch squared units, with the same limits and the centre fixed.
    void zoomBy(float steps);
    // The desktop's mouse wheel: rolling away from the user zooms in.
    void onScroll(float steps, const engine::Vec2& location) override;
    void setScoreLevel(int level, int gold);
    // The first open level, in level order, with fewer than three stars whose goal (if it has one)
    // has not given up its treasure yet; 0 when every open level is done.
    int nextUnsolved() const;
    // Starts it, as a tap on its picture does; nothing when there is none, or while a level is
    // already on its way in.
    void startNextUnsolved();
    // Starts an open level, as a tap on its picture does; nothing while a level is already on its
    // way in.
    void startOpenLevel(int level);
    // Pans the map so that the preview is on screen, as little as it takes.
    void bringIntoView(const LevelOnePreview* preview);
    // N: the next unsolved level.
    void keyPressed(const engine::KeyPress& key) override;
    // Reads the treasure file and shows each found treasure on its goal's level.
    void showTreasures();
    void onEnter() override;
    void keyBackClicked() override;
    std::string getDescription() const override { return "LevelSelectLayer"; }

    static constexpr float kWheelNotch = 10000;

    // Map units.
    int32_t allMinX = 99999, allMaxX = -99999, allMinY = 99999, allMaxY = -99999;
    float pinchBaseline = -99;
    float dragThreshold = 900;
    engine::Vec2 touchStart;
    bool pinchActive = false;
    bool dragging = false;
    int32_t fingersDown = 0;
    bool tapCandidate = false;
    std::vector<LevelOnePreview*> previews;
    float minScale = 1;
    engine::Vec2 windowOffset;
    engine::Sprite* container = nullptr;
    // Held by the layer's child list.
    ButtonNextLevel* nextButton = nullptr;
    // The keys' and the controller's way over the map: the arrows from open level to open level,
    // the press key starts the one in focus; Tab also reaches the buttons. Held by the child list.
    MenuFocus* focus = nullptr;

  private:
    void addSea();
    engine::Vec2 gamePoint(const engine::Touch* touch) const;
    // Scales the container about the centre of the game area.
    void scaleAboutCentre(float newScale);

  protected:
    LevelSelectLayer();
};
