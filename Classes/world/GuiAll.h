#pragma once

#include "base/tagItemType.h"
#include "engine/Layer.h"
#include "engine/RefPtr.h"

class ButtonColumn;
class ButtonGo;
class ButtonGold;
class ButtonSpeed;
class ExitButton;

// The in-game controls, a strip 64 layout pixels wide at the right edge of the game area: GO, the
// column and gold tools with their counters of units left to place, MAP and the speed switch. It also
// hears the Back key. Its origin is the top of the strip, so the buttons' y count downwards.
class GuiAll : public engine::Layer {
  public:
    static GuiAll* getInstance();
    static void destroyInstance();
    static engine::RefPtr<GuiAll> _GuiAll;

    void setNumGold(int n);
    int getNumGold() const;
    void setNumColumn(int n);
    int getNumColumn() const;
    // Shows the current tool, and the tools with nothing left, on the two tool buttons.
    void updateAcive(tagItemType tool);
    // While the next level slides in, the tool buttons go on showing the old level's numbers; they
    // show the new ones when it has taken the screen, or as soon as the player places or takes back
    // a unit in it.
    void holdCounters();
    void showCounters();

    void keyBackClicked() override;
    // The desktop's keys and a controller's buttons for the HUD's buttons, each doing what its button
    // does when pressed, and for the map's cell cursor.
    void keyPressed(const engine::KeyPress& key) override;
    void deleteAndstop(float dt);
    void onEnter() override;

    // Leaving the level for the menus (MAP button and Back key): the menus come in and the game stands
    // still at once; deleteAndstop empties the level a second later, when the menus cover it (a level
    // started sooner cancels it, since loading cleans the HUD up).
    void leaveToMenus();
    static void afterLeaving();

    std::string getDescription() const override { return "GuiAll"; }

    bool goEnabled = false;
    ButtonGo* buttonGo = nullptr;
    ButtonColumn* buttonColumn = nullptr;
    ButtonGold* buttonGold = nullptr;
    ExitButton* exitButton = nullptr;
    ButtonSpeed* buttonSpeed = nullptr;
    // From a press of MAP or Back until the game scene is shown again; a second press meanwhile would
    // start a second hand-over and skip a track of music.
    bool leaving = false;

  private:
    GuiAll();
};
