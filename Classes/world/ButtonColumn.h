#pragma once

#include "ButtonTextBase.h"

// The column tool and its counter of columns left to place.
class ButtonColumn : public ButtonTextBase {
  public:
    ButtonColumn();

    void actionGo() override;
    void setNumColumn(int n);
    int getNumColumn() const { return numColumn; }
    void setActive();
    void setNo();
    void setNormal();

    std::string getDescription() const override { return "ButtonColumn"; }

    int numColumn = 0;
};
