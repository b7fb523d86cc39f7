#pragma once

#include "engine/Layer.h"

// The in-game controls at the right of the game area. For now it holds the two counters of units
// left to place and whether GO may be pressed; its buttons join with the placement controls.
class GuiAll : public engine::Layer {
  public:
    static GuiAll* getInstance();
    static GuiAll* _GuiAll;

    void setNumGold(int n);
    int getNumGold() const { return numGold; }
    void setNumColumn(int n);
    int getNumColumn() const { return numColumn; }

    std::string getDescription() const override { return "GuiAll"; }

    bool goEnabled = false;

  private:
    GuiAll();

    int numGold = 0;
    int numColumn = 0;
};
