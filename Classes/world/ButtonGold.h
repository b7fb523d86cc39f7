#pragma once

#include "world/ButtonTool.h"

// The gold tool and its counter of gold pieces left to place.
class ButtonGold : public ButtonTool {
  public:
    ButtonGold();

    void setNum(int n) { setCount(num, n); }
    int getNum() const { return num; }

    std::string getDescription() const override { return "ButtonGold"; }

    int num = 0;

  protected:
    int getCount() const override { return num; }
    int otherCount() const override;
};
