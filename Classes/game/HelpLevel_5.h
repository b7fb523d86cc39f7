#pragma once

#include "game/HelpBase.h"

// Level 4: a fixed hint about the gold count, shown for the whole visit of the level.
class HelpLevel_5 : public HelpBase {
  public:
    HelpLevel_5();

    std::string getDescription() const override { return "HelpLevel_5"; }
};
