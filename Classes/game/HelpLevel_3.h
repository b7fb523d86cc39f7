#pragma once

#include "game/HelpBase.h"

// Level 3: pointers at the column button and the cell for the column, then, once all columns are placed, at
// GO; gone once the run starts. The steps only go forward.
class HelpLevel_3 : public HelpBase {
  public:
    HelpLevel_3();

    void actionGo() override;
    void waitGoldNull(float dt);
    void waitEnd(float dt);

    std::string getDescription() const override { return "HelpLevel_3"; }
};
