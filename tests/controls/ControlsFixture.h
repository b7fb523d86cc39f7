#pragma once

#include "engine/Cursor.h"
#include "engine/Vec2.h"

#include <gtest/gtest.h>

#include <functional>

#include <string>

class BaseItem;
class ButtonGuiBase;
class GameManager;
class GuiAll;
class ItemAdd;
class Map;
namespace engine {
class Node;
class RecordingAudioBackend;
}  // namespace engine

namespace controlstest {

// The screen class a test program runs in, chosen once in its main() before anything is built: the
// game's singletons take their layout from it when they are first made.
struct ScreenClass {
    int windowW, windowH, gameW, gameH, cell;
    bool renderTexture;
};
void useScreenClass(const ScreenClass& screen);

// The real game scene running in the director with the fixture levels of this folder, driven by
// touches through the engine's touch dispatcher and by frames of the fixed clock.
class ControlsTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Loads a level as the menus do and shows the game scene; with `toWait`, steps until the pirate
    // has walked in and the wait phase is on.
    void startLevel(int level, bool toWait = true);
    void step(int frames = 1);
    bool stepUntil(const std::function<bool()>& done, int maxFrames);

    // Touches at points of the game area (y up, origin at its lower left corner).
    void down(engine::Vec2 p, int id = 0);
    void move(engine::Vec2 p, int id = 0);
    void up(engine::Vec2 p, int id = 0);
    void cancel(engine::Vec2 p, int id = 0);
    void tap(engine::Vec2 p, int id = 0);
    // The fingertip that aims at the centre of cell (c, r), allowing for the lift above the finger.
    engine::Vec2 aim(int c, int r) const;
    // Lifts a finger that aimed at the cell.
    void tapCell(int c, int r);
    // The mouse: a left click, and the pointer with no button down (the pointer shape it is given).
    void click(engine::Vec2 p);
    engine::Cursor hover(engine::Vec2 p);
    void hoverEnded();
    // The middle of cell (c, r), in the game area.
    engine::Vec2 cellCentre(int c, int r) const;
    // The centre of a HUD button, in the game area.
    engine::Vec2 centreOf(const ButtonGuiBase* button) const;
    void press(const ButtonGuiBase* button);

    // The map item on the cell, or none.
    BaseItem* itemAt(int c, int r) const;
    // The overlay of the level, or none.
    engine::Node* overlay() const;
    // The picture name shown by an atlas holder (TextureManager::getSprite).
    static std::string holderPicture(const engine::Node* holder);
    int musicStarts() const;

    GameManager* game = nullptr;
    GuiAll* gui = nullptr;
    Map* map = nullptr;
    ItemAdd* preview = nullptr;
    engine::RecordingAudioBackend* audio = nullptr;
    std::string dir;
};

}  // namespace controlstest
