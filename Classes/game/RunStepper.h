#pragma once

#include "engine/Layer.h"
#include "engine/Vec2.h"

#include <map>

namespace engine {
class Label;
}

// Stepping through a run: in the go phase P (or a two-finger tap away from the HUD) pauses it; while
// paused, Right runs one logical step and Left goes one step back, and P goes on. A step back replays
// the run from its start without drawing (GameManager::replayGo). The paused step's number shows in a
// small badge at the top left of the map. The world's own fades stand still while paused and move one
// step with each step, so a paused picture is the picture of that step.
class RunStepper : public engine::Layer {
  public:
    static RunStepper* create();

    bool isPaused() const { return paused; }
    void togglePause();
    void stepForward();
    void stepBack();
    // The run is over (death, reset, door, goal, leaving): the pause and its badge go.
    void end();

    void keyPressed(const engine::KeyPress& key) override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    void onTouchesCancelled(const std::vector<engine::Touch*>& touches) override;

    void draw(engine::Renderer& renderer, const engine::AffineTransform& transform, int opacity) override;
    std::string getDescription() const override { return "RunStepper"; }

    // The badge's text, for the tree dump and the tests.
    engine::Label* stepLabel = nullptr;
    engine::Label* hintLabel = nullptr;

  private:
    RunStepper();
    void showStep();
    void fingersUp(const std::vector<engine::Touch*>& touches);

    bool paused = false;
    // The two-finger tap: the fingers down now (id → where it went down), how many were down at
    // once, and whether one of them went on the HUD or moved too far.
    std::map<int, engine::Vec2> fingers;
    std::size_t mostFingers = 0;
    bool spoiled = false;
    unsigned long tapStartStep = 0;
};
