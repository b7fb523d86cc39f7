#pragma once

#include "ButtonTextBase.h"

// The gold tool and its counter of gold pieces left to place.
class ButtonGold : public ButtonTextBase {
  public:
    ButtonGold();

    void actionGo() override;
    void setNum(int n);
    int getNum() const { return num; }
    void setActive();
    void setNo();
    void setNormal();

    std::string getDescription() const override { return "ButtonGold"; }

    int num = 0;
};
