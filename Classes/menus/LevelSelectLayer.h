#pragma once

#include "engine/Layer.h"
#include "engine/Vec2.h"

#include <cstdint>
#include <string>
#include <vector>

class ButtonNextLevel;
class DoorMark;
class LevelOnePreview;
class MenuFocus;
namespace engine {
class Label;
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
    // The pan limits: the all-levels box covers the view (the game area above the buttons' strip) up
    // to edgeRoom() from its edges, or lies in its middle where it is smaller.
    void moveCorrect();
    // One pinch step between two fingers (game-area points), about the point between them.
    void zoomCorrect(engine::Vec2 first, engine::Vec2 second);
    // The pinch rule for a mouse wheel: each notch (positive: in) changes the scale as much as
    // spreading two fingers by kWheelNotch squared units, with the same limits, keeping the map point
    // under `about` (a game-area point; without it the view's centre) where it is.
    void zoomBy(float steps, engine::Vec2 about);
    void zoomBy(float steps);
    // The desktop's mouse wheel: rolling away from the user zooms in, about the pointer.
    void onScroll(float steps, const engine::Vec2& location) override;
    // The buttons' strip along the bottom of the game area, and the view of the map above it, in
    // game-area units.
    static float bandHeight();
    static float viewHeight();
    static engine::Vec2 viewCentre();
    // The sea kept beyond the world's outermost levels, room for the door marks on their edges.
    static float edgeRoom();
    // The scale at which the widest preview is kReadableWidth design units wide (at most 1), and the
    // largest the map makes it by itself, kComfortWidth (the player may zoom on to 1).
    float readableScale() const;
    float comfortScale() const;
    void setScoreLevel(int level, int gold);
    // The level "Next" starts: the first open level, in level order, that lacks stars (a goal, its
    // treasure); when none does, the first with a door not walked through yet; 0 when every open
    // level is done.
    int nextUnsolved() const;
    // Every open level done and every goal's treasure found: the journey is over.
    bool everythingDone() const;
    // Starts the next unsolved level, as a tap on its picture does; the treasure screen once
    // everything is done; nothing while a level is already on its way in.
    void startNextUnsolved();
    // Starts an open level, as a tap on its picture does; nothing while a level is already on its
    // way in.
    void startOpenLevel(int level);
    // Pans the map, as little as it takes, so that the preview is in the view above the buttons'
    // strip with edgeRoom() of sea round it.
    void bringIntoView(const LevelOnePreview* preview);
    // N: the next unsolved level.
    void keyPressed(const engine::KeyPress& key) override;
    // Reads the treasure file and shows each found treasure on its goal's level.
    void showTreasures();
    // Reads which doors have been walked through, and marks on its edge each door of an open level
    // not walked through yet. A level open beyond a door proves it walked, so a progress file from
    // before doors were noted reads right.
    void showDoors();
    // The first open level, in level order, with a door not walked through yet; 0 when none has.
    int wayOnLevel() const;
    // After a goal: the view centred on the level whose door leads on, its mark pulsing; `tell` adds
    // the line that says so. Without such a level, the view centres on `played`.
    void showWayOn(bool tell, int played);
    // Centres the view on a level at a scale where levels read; nothing for a level without a place.
    void focusOn(int level);
    void onExit() override;
    void onEnter() override;
    void keyBackClicked() override;
    std::string getDescription() const override { return "LevelSelectLayer"; }

    static constexpr float kWheelNotch = 10000;
    // The buttons' strip (design units; the art's "MapBand" is drawn as high), where its buttons
    // stand, and its depth over the map.
    static constexpr float kBandHeight = 48;
    static constexpr float kButtonY = 5;
    static constexpr int kBandZ = 10;
    // Design units a preview is at least wide when the map centres on a level: its number and
    // stars read.
    static constexpr float kReadableWidth = 88;
    static constexpr float kComfortWidth = 160;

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
    engine::Sprite* band = nullptr;
    // Held by the container's child list; made again whenever the doors are read.
    std::vector<DoorMark*> doorMarks;
    // The line after a goal that names the level whose door leads on; held by the layer while shown.
    engine::Label* wayOnLine = nullptr;

    // A door mark is never smaller on screen than this (design units), whatever the zoom.
    static constexpr float kDoorMarkMinimum = 20;
    // The keys' and the controller's way over the map: the arrows from open level to open level,
    // the press key starts the one in focus; Tab also reaches the buttons. Held by the child list.
    MenuFocus* focus = nullptr;

  private:
    void addSea();
    // Each door mark and each level's stars at a size that reads at the container's scale.
    void fitMarks();
    engine::Vec2 gamePoint(const engine::Touch* touch) const;
    // The open level a tap at a game-area point starts, or nullptr.
    const LevelOnePreview* previewAt(engine::Vec2 p) const;
    // Scales the container, within its limits, keeping the map point under `fixed` where it is.
    void scaleAbout(engine::Vec2 fixed, float newScale);

  protected:
    LevelSelectLayer();
};
