#pragma once

#include "game/HelpBase.h"

// Level 1: a pointer at GO, gone once the run starts.
class HelpLevel_1 : public HelpBase {
  public:
    HelpLevel_1();

    void actionGo() override;
    void waitEnd(float dt);

    std::string getDescription() const override { return "HelpLevel_1"; }
};
