#pragma once

#include "world/ButtonTool.h"

// The column tool and its counter of columns left to place.
class ButtonColumn : public ButtonTool {
  public:
    ButtonColumn();

    void setNumColumn(int n) { setCount(numColumn, n); }
    int getNumColumn() const { return numColumn; }

    std::string getDescription() const override { return "ButtonColumn"; }

    int numColumn = 0;

  protected:
    int getCount() const override { return numColumn; }
    int otherCount() const override;
};
