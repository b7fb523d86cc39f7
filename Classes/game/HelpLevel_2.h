#pragma once

#include "game/HelpBase.h"

// Level 2: pointers at the gold button and the cell for the gold, then, once all gold is placed, at GO; gone
// once the run starts. The steps only go forward.
class HelpLevel_2 : public HelpBase {
  public:
    HelpLevel_2();

    void actionGo() override;
    void waitGoldNull(float dt);
    void waitEnd(float dt);

    std::string getDescription() const override { return "HelpLevel_2"; }
};
